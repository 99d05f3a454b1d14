# What `cmake --install` (and `make install`) puts where: the command-line tool, the MIME types of
# the drawing kinds, the file manager's thumbnailer, the application icon and the window program
# with its desktop entry.
include(GNUInstallDirs)

install(TARGETS zumira6-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/mime/zumira6.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/resources/zumira6.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The desktop entry is installed only with the window program, so that no menu entry starts a
# program that is not there.
if(TARGET zumira6)
  install(TARGETS zumira6 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/resources/zumira6.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

# Completion of the commands and their options for bash (bash-completion loads it on first use).
install(FILES ${CMAKE_SOURCE_DIR}/cli/zumira6-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zumira6-cli)

# The manual, where the help commands look for it beside the program, and the licence.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zumira6/manual
        PATTERN tests EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zumira6)
