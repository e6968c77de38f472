# Driver scripts of the start-up spine and the main menu, each a run of restarts over one data folder.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
# kelvaro_script_sequence(NAME a.kvs b.kvs ... [COUNTS "file|text|n" ...])
function(kelvaro_script_sequence name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COUNTS")
  # Lists travel to the runner joined by commas.
  list(JOIN arg_COUNTS "," _counts)
  list(JOIN arg_UNPARSED_ARGUMENTS "," _scripts)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/script-data/${name}
            -DSCRIPTS=${_scripts} -DCOUNTS=${_counts} -P ${_dir}/runner/RunScripts.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_script_sequence(script_privacy_accept_then_return ${_dir}/shell_first_start.kvs ${_dir}/shell_second_start.kvs)
kelvaro_script_sequence(script_privacy_reject_then_ask ${_dir}/shell_reject.kvs ${_dir}/shell_asks_again.kvs)
kelvaro_script_sequence(script_menu_to_popit ${_dir}/menu_to_popit.kvs
  COUNTS "analytics.log|Popit_SELECTED|1" "kelvaro.log|House ad shown: app_open|1")
kelvaro_script_sequence(script_settings_everywhere ${_dir}/settings_everywhere.kvs)
kelvaro_script_sequence(script_main_menu_privacy ${_dir}/shell_privacy_control.kvs)
# The scene table as `kelvaro --list-scenes` prints it.
add_test(NAME list_scenes COMMAND ${CMAKE_COMMAND} -DKELVARO=$<TARGET_FILE:kelvaro> -P ${_dir}/runner/ListScenes.cmake)
set_tests_properties(list_scenes PROPERTIES ENVIRONMENT "KELVARO_QUIET=1")
