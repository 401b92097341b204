# Replays every file of FOLDER through the replay program REPLAY; a missing
# folder is reported as skipped (the test's skip pattern), not as a pass.
if(NOT IS_DIRECTORY "${FOLDER}")
  message("no corpus folder ${FOLDER}: skipped")
  return()
endif()
execute_process(COMMAND "${REPLAY}" "${FOLDER}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replaying ${FOLDER} failed: ${rc}")
endif()
