# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staging folder before the
# package is made: strips the programs as Debian's dh_strip does, debugging
# symbols and the compiler's .comment and .note sections too.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/libexec/quillo/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_QUILLO_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
