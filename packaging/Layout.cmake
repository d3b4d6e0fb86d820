# The installed tree: the program in bin/, its assets in share/chess/assets. The program finds
# them from its own folder, so the tree works wherever it is installed or unpacked.
include(GNUInstallDirs)
set(CHESS_VERSION "1.0.0")
set(CHESS_APP_ID "com.example.chess" CACHE STRING "Desktop and AppStream id of the application")
# For the metainfo: who makes the game (a reverse-DNS id) and where it lives; its screenshots are
# under screenshots/ there (packaging/make-screenshots.sh makes them).
set(CHESS_DEVELOPER_ID "com.example" CACHE STRING "AppStream id of the developer")
set(CHESS_HOMEPAGE "https://example.com/chess" CACHE STRING "The game's homepage")
set(CHESS_ASSETS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/chess/assets")
file(RELATIVE_PATH CHESS_INSTALLED_ASSETS "/${CMAKE_INSTALL_BINDIR}" "/${CHESS_ASSETS_INSTALL_DIR}")
# The program's own licence (LICENSE), as an SPDX id for the metainfo and the packages.
set(CHESS_LICENSE "MIT")
