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

# Whole roads from a fresh start that check what the player saw in the game log afterwards:
# kelvaro_ads_road(NAME script.kvs [SEED folder] [COUNTS "file|text|n" ...]); SEED's files
# (tests/scripts/data/...) start the data folder.
function(kelvaro_ads_road name script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SEED" "COUNTS")
  list(JOIN arg_COUNTS "," _counts)
  set(_seed "")
  if(arg_SEED)
    set(_seed ${_ads_dir}/data/${arg_SEED})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/${name}
            -DSCRIPTS=${_ads_dir}/${script} -DCOUNTS=${_counts} -DSEED=${_seed} -DEXTRA=--seed|3
            -P ${_ads_dir}/runner/RunScripts.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_ads_road(script_ads_no_accidental_click ads_no_accidental_click.kvs
  COUNTS "kelvaro.log|Interstitial ad was clicked|1")
kelvaro_ads_road(script_ads_consent_first ads_consent_first.kvs SEED consent_required
  COUNTS "kelvaro.log|House ad shown: app_open|1")
kelvaro_ads_road(script_ads_real_return ads_real_return.kvs
  COUNTS "kelvaro.log|House ad shown: app_open|2")
kelvaro_ads_road(script_ads_remote_switch_off ads_remote_switch_off.kvs SEED remote_ads_off
  COUNTS "kelvaro.log|House ad shown|0")
