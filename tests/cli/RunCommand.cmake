# Runs a command-line program once and checks how it ends and what it prints.
#   PROGRAM the executable
#   ARGS    its arguments, joined with "@" (box names hold spaces)
#   EXIT    the exit code it must end with
#   OUTPUT  a regular expression its standard output must match (optional)
#   ERROR   a regular expression its standard error must match (optional)
string(REPLACE "@" ";" arguments "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${arguments}
    RESULT_VARIABLE exitCode OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT exitCode EQUAL EXIT)
    message(FATAL_ERROR "exit code ${exitCode}, expected ${EXIT}\nstdout:\n${output}\nstderr:\n${error}")
endif()
if(DEFINED OUTPUT AND NOT output MATCHES "${OUTPUT}")
    message(FATAL_ERROR "stdout does not match \"${OUTPUT}\":\n${output}")
endif()
if(DEFINED ERROR AND NOT error MATCHES "${ERROR}")
    message(FATAL_ERROR "stderr does not match \"${ERROR}\":\n${error}")
endif()
