# Runs one driver script and checks its exit status (and, if given, a pattern in what it printed,
# or the whole of what it printed against a stored text, e.g. its `dump` lines):
#   cmake -DKELVARO=<exe> -DDATA=<folder> -DSCRIPT=a.kvs -DSTATUS=1 [-DPATTERN=regex]
#         [-DEXPECTED=a.dump] [-DEXTRA="--scene|X"] -P ExpectStatus.cmake
# A run that prints something else keeps its text in <DATA>.dump, to compare or to store anew.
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
if(DEFINED EXPECTED)
  file(READ "${EXPECTED}" want)
  if(NOT out STREQUAL want)
    file(WRITE "${DATA}.dump" "${out}")
    # Name the first line that differs (lists of lines; brackets and semicolons kept out of the way).
    string(REPLACE ";" "," out_l "${out}")
    string(REPLACE ";" "," want_l "${want}")
    string(REPLACE "\n" ";" out_l "${out_l}")
    string(REPLACE "\n" ";" want_l "${want_l}")
    list(LENGTH out_l n_out)
    list(LENGTH want_l n_want)
    set(at 0)
    while(at LESS n_out AND at LESS n_want)
      list(GET out_l ${at} a)
      list(GET want_l ${at} b)
      if(NOT a STREQUAL b)
        break()
      endif()
      math(EXPR at "${at} + 1")
    endwhile()
    math(EXPR line "${at} + 1")
    set(a "(end)")
    set(b "(end)")
    if(at LESS n_out)
      list(GET out_l ${at} a)
    endif()
    if(at LESS n_want)
      list(GET want_l ${at} b)
    endif()
    message(FATAL_ERROR "${SCRIPT}: the output differs from ${EXPECTED} at line ${line}:\n"
                        "  expected: ${b}\n  printed:  ${a}\nThe whole output is in ${DATA}.dump "
                        "(when the game was meant to change, copy it over ${EXPECTED})")
  endif()
endif()
message(STATUS "${SCRIPT}: exit status ${status} as expected")
