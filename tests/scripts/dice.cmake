# Driver scripts of the dice race: two players from a fresh start to a win, replay and home; a
# race against the robot on the robot's clock; a locked tray opened by a rewarded house ad; and
# the share button, whose picture the runner then finds in the data folder's cache. Screenshots
# go under the build folder's shots/. Each run starts from an empty data folder with a fixed
# seed, so the throws are the ones the scripts expect.
set(_dice_dir ${CMAKE_CURRENT_LIST_DIR})
function(kelvaro_dice_script name script after)
  set(_data ${CMAKE_CURRENT_BINARY_DIR}/script-data/${name})
  string(REPLACE ";" " " _extra "${ARGN}")
  string(REPLACE "@DATA@" "${_data}" _after "${after}")
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf '${_data}' && mkdir -p '${_data}' shots && '$<TARGET_FILE:kelvaro>' --headless --data-dir '${_data}' ${_extra} --script '${_dice_dir}/${script}' ${_after}"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_dice_script(script_dice_two_players dice_two_players.kvs "" --seed 5)
kelvaro_dice_script(script_dice_vs_robot dice_vs_robot.kvs "" --scene DiceRace --seed 2)
kelvaro_dice_script(script_dice_locked_tray dice_locked_tray.kvs "" --seed 3)
kelvaro_dice_script(script_dice_share dice_share.kvs
  "&& test -s '@DATA@/cache/shared img.png' && test \"$(head -c 4 '@DATA@/cache/shared img.png' | tail -c 3)\" = PNG"
  --scene DiceRace --seed 1)

# The share button in a real window (under Xvfb when it is installed), where the link goes on the
# clipboard. The window's system libraries keep a few blocks to the end, as in the runtime's own
# window run.
find_program(KELVARO_XVFB_RUN xvfb-run)
if(KELVARO_XVFB_RUN)
  set(_share_win ${CMAKE_CURRENT_BINARY_DIR}/script-data/script_dice_share_window)
  add_test(NAME script_dice_share_window
    COMMAND sh -c "rm -rf '${_share_win}' && '${KELVARO_XVFB_RUN}' -a -s '-screen 0 720x1280x24' '$<TARGET_FILE:kelvaro>' --data-dir '${_share_win}' --scene DiceRace --seed 1 --script '${_dice_dir}/dice_share_window.kvs'"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(script_dice_share_window PROPERTIES ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 120)
endif()
