# velmo_add_man_page(<name>.<section>): the page man/<name>.<section>, written
# in roff, with @PROJECT_VERSION@ filled in, compressed as Debian wants it and
# installed into the manual's section.
include(GNUInstallDirs)

function(velmo_add_man_page page)
    string(REGEX MATCH "[^.]+$" section ${page})
    set(written ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${page} ${written} @ONLY)
    add_custom_command(
        OUTPUT ${written}.gz
        COMMAND gzip -9nkf ${written}
        DEPENDS ${written}
        COMMENT "Compressing the manual page ${page}"
        VERBATIM
    )
    add_custom_target(man_${page} ALL DEPENDS ${written}.gz)
    install(FILES ${written}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
