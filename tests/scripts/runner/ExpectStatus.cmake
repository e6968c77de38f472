# Runs one driver script and checks its exit status (and, if given, a pattern in what it printed):
#   cmake -DKELVARO=<exe> -DDATA=<folder> -DSCRIPT=a.kvs -DSTATUS=1 [-DPATTERN=regex] [-DEXTRA="--scene|X"] -P ExpectStatus.cmake
string(REPLACE "|" ";" EXTRA "${EXTRA}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${KELVARO}" --headless --data-dir "${DATA}" --script "${SCRIPT}" ${EXTRA}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${STATUS}:\n${err}\n${out}")
endif()
if(DEFINED PATTERN AND NOT "${err}${out}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "${SCRIPT}: the output does not match \"${PATTERN}\":\n${err}\n${out}")
endif()
message(STATUS "${SCRIPT}: exit status ${status} as expected")
