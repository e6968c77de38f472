# Driver scripts of the desktop runtime: the demo scenes (with their screenshots, written under
# the build folder's screenshots/), a failing expectation (status 1) and an unreadable line (status 2).
set(_rt_dir ${CMAKE_CURRENT_LIST_DIR})
function(kelvaro_script_status name script status)
  cmake_parse_arguments(ARG "" "PATTERN" "EXTRA" ${ARGN})
  string(REPLACE ";" "|" _extra "${ARG_EXTRA}")  # a list would split into separate test arguments
  set(_args -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/${name}
            -DSCRIPT=${_rt_dir}/${script} -DSTATUS=${status} "-DEXTRA=${_extra}")
  if(ARG_PATTERN)
    list(APPEND _args "-DPATTERN=${ARG_PATTERN}")
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${_args} -P ${_rt_dir}/runner/ExpectStatus.cmake
           WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_script_status(script_runtime_demo runtime_demo.kvs 0 EXTRA --scene RuntimeDemo --seed 5)
kelvaro_script_status(script_runtime_tray runtime_tray.kvs 0 EXTRA --scene RuntimeDemoTray --seed 5)
kelvaro_script_status(script_driver_failing_expect driver_failing_expect.kvs 1
  PATTERN "driver_failing_expect.kvs:6: expect text Title Level 8: the text is \"Level 7\""
  EXTRA --scene RuntimeDemo)
kelvaro_script_status(script_driver_bad_line driver_bad_line.kvs 2
  PATTERN "driver_bad_line.kvs:4: tap takes 2 arguments, got 1: \"tap 100\""
  EXTRA --scene RuntimeDemo)

# The same game in a real window (under Xvfb when it is installed): SDL's window, the renderer it
# picks, the mixer on the dummy sound driver, a script played at 60 frames a second.
find_program(KELVARO_XVFB_RUN xvfb-run)
if(KELVARO_XVFB_RUN)
  set(_win_data ${CMAKE_CURRENT_BINARY_DIR}/script-data/script_runtime_window)
  add_test(NAME script_runtime_window
    COMMAND sh -c "rm -rf '${_win_data}' && '${KELVARO_XVFB_RUN}' -a -s '-screen 0 720x1280x24' '$<TARGET_FILE:kelvaro>' --data-dir '${_win_data}' --seed 3 --script '${_rt_dir}/runtime_window.kvs'"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # The system's D-Bus and X11 libraries that SDL loads for a real window keep a few blocks to the
  # end of the process. SDL unloads the X11 ones when it quits, before the leak checker runs, so
  # their frames have no module name a suppression could match: this one run goes unchecked.
  set_tests_properties(script_runtime_window PROPERTIES ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" TIMEOUT 120)
endif()
