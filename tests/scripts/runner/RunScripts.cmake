# Plays driver scripts one after another against one data folder, as restarts of the game:
#   cmake -DKELVARO=<exe> -DDATA=<folder> -DSCRIPTS=a.kvs,b.kvs [-DCOUNTS=file|text|n,...] [-DSEED=<folder>] [-DEXTRA=a|b] -P RunScripts.cmake
# The folder starts empty, or with a copy of the files in SEED (ads.cfg, remote_config.json);
# EXTRA holds further options for every run. Fails at the first script that does not pass. Each COUNTS entry then
# asks that exactly n lines of <data>/<file> contain text (the game log, the analytics log).
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
string(REPLACE "," ";" COUNTS "${COUNTS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
if(DEFINED SEED AND NOT SEED STREQUAL "")
  file(GLOB _seed_files "${SEED}/*")
  file(COPY ${_seed_files} DESTINATION "${DATA}")
endif()
string(REPLACE "|" ";" EXTRA "${EXTRA}")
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
foreach(check IN LISTS COUNTS)
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  list(GET parts 2 want)
  set(seen 0)
  if(EXISTS "${DATA}/${name}")
    file(STRINGS "${DATA}/${name}" lines)
    foreach(line IN LISTS lines)
      string(FIND "${line}" "${text}" at)
      if(NOT at EQUAL -1)
        math(EXPR seen "${seen} + 1")
      endif()
    endforeach()
  endif()
  if(NOT seen EQUAL want)
    message(FATAL_ERROR "${name}: ${seen} lines contain \"${text}\", expected ${want}")
  endif()
  message(STATUS "${name}: ${seen} lines contain \"${text}\"")
endforeach()
