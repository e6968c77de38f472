# Driver scripts of the adverts: a rewarded unlock on the ad test panel with the house ads, the
# same with no network, and the screenshots of the house ads and the consent form (written under
# the build folder's screenshots/).
set(_ads_dir ${CMAKE_CURRENT_LIST_DIR})
function(kelvaro_ads_script name script settings)
  string(REPLACE ";" "|" _extra "${ARGN}")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/${name}
            -DSCRIPT=${_ads_dir}/${script} "-DSETTINGS=${settings}" "-DEXTRA=--scene|GMAdsmanagerDemo|${_extra}"
            -P ${_ads_dir}/runner/WithAdsSettings.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_ads_script(script_ads_rewarded_unlock ads_rewarded_unlock.kvs "# house defaults" --seed 3)
kelvaro_ads_script(script_ads_rewarded_unlock_offline ads_rewarded_unlock_offline.kvs "# house defaults" --offline)
kelvaro_ads_script(script_ads_screenshots ads_screenshots.kvs "consent.required = true" --seed 3)
