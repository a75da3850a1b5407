# `cmake --install` lays out the game as a desktop program: the binary in bin/, the content in
# share/stuntgame/content (found relative to the binary), a menu entry, an icon and a man page.
include(GNUInstallDirs)

install(TARGETS stuntgame RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${STUNT_CONTENT_DIR}/" DESTINATION "${STUNT_RELATIVE_CONTENT_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/dist/stuntgame.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/dist/stuntgame.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${PROJECT_SOURCE_DIR}/dist/stuntgame.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
