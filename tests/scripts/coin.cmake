# Driver scripts of the three coin modes (Varnel, dinosaurs, phone cases): each a road from a fresh
# data folder through the main menu, a level played clear, home, a locked level opened by a
# rewarded house advert and back to the menu, then a restart over the same folder that finds the
# coins and the unlock kept. Screenshots land in the build folder's shots/.
set(_coin_dir ${CMAKE_CURRENT_LIST_DIR}/coin)
function(kelvaro_coin_road name first again)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/${name}
            -DSCRIPTS=${_coin_dir}/${first},${_coin_dir}/${again} -P ${CMAKE_CURRENT_LIST_DIR}/runner/RunScripts.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_coin_road(script_dino_road dino_road.kvs dino_again.kvs)
kelvaro_coin_road(script_varnel_road varnel_road.kvs varnel_again.kvs)
kelvaro_coin_road(script_case_road case_road.kvs case_again.kvs)
