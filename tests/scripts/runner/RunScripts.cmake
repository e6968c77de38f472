# Plays driver scripts one after another against one data folder, as restarts of the game:
#   cmake -DKELVARO=<exe> -DDATA=<folder> -DSCRIPTS="a.kvs;b.kvs" [-DEXTRA="--seed;3"] -P RunScripts.cmake
# The folder starts empty. Fails at the first script that does not pass.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
foreach(script IN LISTS SCRIPTS)
  execute_process(
    COMMAND "${KELVARO}" --headless --data-dir "${DATA}" --script "${script}" ${EXTRA}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed (status ${status}):\n${err}\n${out}")
  endif()
  message(STATUS "${script}: passed")
endforeach()
