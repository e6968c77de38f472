# Runs one driver script over a fresh data folder whose ads.cfg holds SETTINGS (lines joined by "|"):
#   cmake -DKELVARO=<exe> -DDATA=<folder> -DSCRIPT=a.kvs -DSETTINGS="consent.required = true" [-DEXTRA="--scene|X"] -P WithAdsSettings.cmake
string(REPLACE "|" ";" EXTRA "${EXTRA}")
string(REPLACE "|" "\n" SETTINGS "${SETTINGS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
file(WRITE "${DATA}/ads.cfg" "${SETTINGS}\n")
execute_process(
  COMMAND "${KELVARO}" --headless --data-dir "${DATA}" --script "${SCRIPT}" ${EXTRA}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected 0:\n${err}\n${out}")
endif()
message(STATUS "${SCRIPT}: passed")
