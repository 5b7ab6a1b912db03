# Run by CPack on the staged files: strips the executables as Debian's
# dh_strip does, which also drops the compilers' notes in .comment.
file(GLOB executables "${CPACK_TEMPORARY_DIRECTORY}/usr/games/*")
if(NOT executables)
    message(FATAL_ERROR "No executable in the staged package under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(executable IN LISTS executables)
    execute_process(
        COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${executable}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
