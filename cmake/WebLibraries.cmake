# The libraries of the web build (emscripten): built from Debian's sources by
# tools/web/build-libs.sh into CHESS_WEB_PREFIX and linked by full path, since emcc reads
# -lSDL2 and its kin as its own ports, which download from the internet.
set(CHESS_WEB_PREFIX "" CACHE PATH "Where tools/web/build-libs.sh installed the web libraries")
if(NOT EXISTS "${CHESS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in '${CHESS_WEB_PREFIX}': run ./web.sh")
endif()
set(WEB_LIB "${CHESS_WEB_PREFIX}/lib")
set(SDL2_LINK_LIBRARIES
  ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libharfbuzz.a ${WEB_LIB}/libfreetype.a
  ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2.a)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CHESS_WEB_PREFIX}/include/SDL2;${CHESS_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${SDL2_LINK_LIBRARIES}")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CHESS_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${WEB_LIB}/libsqlite3.a")
# RapidJSON is headers only: the host's copy, seen alone (never the host's other headers).
set(RAPIDJSON_INCLUDE_DIR "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${RAPIDJSON_INCLUDE_DIR}")
if(NOT EXISTS "${RAPIDJSON_INCLUDE_DIR}/rapidjson")
  file(CREATE_LINK /usr/include/rapidjson "${RAPIDJSON_INCLUDE_DIR}/rapidjson" SYMBOLIC)
endif()
