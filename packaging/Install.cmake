# cmake --install: the program, its assets, the desktop entry, the icons, the AppStream
# metainfo and the manual page, under any prefix and DESTDIR. Stockfish is not installed here: packages depend on it.
if(TARGET chess)
  install(TARGETS chess RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY assets/ DESTINATION ${CHESS_ASSETS_INSTALL_DIR}
  PATTERN "LICENSES.md" EXCLUDE)
install(FILES assets/LICENSES.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/chess.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

configure_file(packaging/chess.desktop.in ${CMAKE_BINARY_DIR}/packaging/${CHESS_APP_ID}.desktop
  @ONLY)
configure_file(packaging/chess.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${CHESS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CHESS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CHESS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 32 48 64 128 256 512)
  install(FILES assets/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${CHESS_APP_ID}.png)
endforeach()
install(FILES assets/icons/chess.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${CHESS_APP_ID}.svg)
