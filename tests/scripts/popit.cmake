# Driver scripts of the pop-it mode: the whole road through the memory mini-game and back, two
# fingers at once, an E-pop round replayed from its dialog, a memory game left part-way and
# entered again, the roads through the shape, shadow and pair games and back, and the screenshots
# (under the build folder's shots/). Each run starts from an empty data folder with a fixed seed,
# so the mini-game drawn after a board, its deals and layouts and the E-pop targets are the ones
# the scripts expect.
set(_popit_dir ${CMAKE_CURRENT_LIST_DIR})
function(kelvaro_popit_script name script)
  set(_data ${CMAKE_CURRENT_BINARY_DIR}/script-data/${name})
  string(REPLACE ";" " " _extra "${ARGN}")
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf '${_data}' && mkdir -p '${_data}' shots && '$<TARGET_FILE:kelvaro>' --headless --data-dir '${_data}' ${_extra} --script '${_popit_dir}/${script}'"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
# The road also prints `dump` at the menu, in the mini-game and at its end: the stored text is what
# every build (Release, Debug, under the sanitizers) must print, so a stand-in whose timing
# depended on the machine or the build would show here.
add_test(NAME script_popit_road
  COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/script_popit_road
          -DSCRIPT=${_popit_dir}/popit_road.kvs -DSTATUS=0 -DEXPECTED=${_popit_dir}/expected/popit_road.dump
          "-DEXTRA=--seed|7" -P ${_popit_dir}/runner/ExpectStatus.cmake
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
set_tests_properties(script_popit_road PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
kelvaro_popit_script(script_popit_two_fingers popit_two_fingers.kvs --scene Popit --seed 4)
kelvaro_popit_script(script_popit_screenshots shots/popit_screens.kvs --scene Popit --seed 4)
kelvaro_popit_script(script_popit_offline popit_offline.kvs --scene Popit --offline)
kelvaro_popit_script(script_popit_settings_panel popit_settings_panel.kvs --scene Popit --seed 3)
kelvaro_popit_script(script_popit_details shots/popit_details.kvs --scene Popit --seed 3)
kelvaro_popit_script(script_pop_strip shots/pop_strip.kvs --scene Popit --seed 3 --size 1080x1920)
kelvaro_popit_script(script_popit_epop_replay popit_epop_replay.kvs --scene Popit --seed 9)
kelvaro_popit_script(script_memory_fresh_each_visit memory_fresh_each_visit.kvs --scene Memory --seed 16)
kelvaro_popit_script(script_shape_connect_road shape_connect_road.kvs --scene Popit --seed 2)
kelvaro_popit_script(script_shape_connect_fresh_each_visit shape_connect_fresh_each_visit.kvs --scene ShapeConnect --seed 8)
kelvaro_popit_script(script_shadow_match_road shadow_match_road.kvs --scene Popit --seed 3)
kelvaro_popit_script(script_pair_clear_road pair_clear_road.kvs --scene Popit --seed 1)
