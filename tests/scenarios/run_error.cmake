# Runs the sandbox with ARGS (its arguments separated by |) and checks that it
# fails with exit status STATUS and a message on standard error matching
# STDERR_REGEX.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${SANDBOX} ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT "${rc}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${rc}, expected ${STATUS}\n${out}\n${err}")
endif()
if(NOT "${err}" MATCHES "${STDERR_REGEX}")
  message(FATAL_ERROR "standard error does not match \"${STDERR_REGEX}\":\n${err}")
endif()
