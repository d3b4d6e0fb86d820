# The web program and its page (included from CMakeLists.txt when building with emscripten):
# chess.js/.wasm/.worker.js with the packed assets in chess.data, the page, the engine, icons,
# manifest and the service worker, all in the build folder, ready to serve.
set(WEB_PAGE_SOURCE "${CMAKE_SOURCE_DIR}/src/web/page")
set(WEB_TOOLS "${CMAKE_SOURCE_DIR}/tools/web")
set(WEB_ASSETS "${CMAKE_BINARY_DIR}/packed-assets")
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS "${CHESS_ASSETS_DIR}/*")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packed-assets.stamp"
  COMMAND "${WEB_TOOLS}/pack-assets.sh" "${CHESS_ASSETS_DIR}" "${WEB_ASSETS}"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/packed-assets.stamp"
  DEPENDS ${ASSET_FILES} "${WEB_TOOLS}/pack-assets.sh"
  COMMENT "Packing the assets for the web")
add_custom_target(web_assets DEPENDS "${CMAKE_BINARY_DIR}/packed-assets.stamp")

# Names with a dollar sign would reach the shell: they go through a response file.
# autoResumeAudioContext starts the page's audio at the first tap (SDL_mixer asks for it).
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/web-link.rsp" CONTENT
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n" @ONLY)
add_executable(chess src/web/WebMain.cpp)
target_include_directories(chess PRIVATE ${FLOOR_VIEW_5})
target_link_libraries(chess PRIVATE chessapp)
add_dependencies(chess web_assets)
set(WEB_EXPORTS _main,_malloc,_free,_chess_engine_line,_chess_engine_failed,_chess_page_hidden,_chess_page_shown,_chess_back_key,_chess_probe)
set(WEB_RUNTIME FS,addRunDependency,removeRunDependency,lengthBytesUTF8,stringToUTF8,UTF8ToString,ccall)
# A thread beyond the pool gets its worker only once the main thread yields to the browser, so
# a frame that waits for it would freeze the page: the pool holds the most the game runs at once
# (eleven: four picture loaders, the store's and the files' writers, the computer's and a
# review's engine with a reader each, the closer of an engine kept between uses) and one to
# spare. The browser tests fail when it grows.
target_link_options(chess PRIVATE
  -pthread -sPTHREAD_POOL_SIZE=12 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=${WEB_EXPORTS}" "-sEXPORTED_RUNTIME_METHODS=${WEB_RUNTIME}"
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  "--preload-file" "${WEB_ASSETS}@/assets")
set_target_properties(chess PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/packed-assets.stamp")

# The page beside the program: its own files, the engine, the icons, the versioned worker; done at
# every build (a copy and a hash), so that a change to any page file is in.
add_custom_target(web_page ALL
  COMMAND "${WEB_TOOLS}/finish-page.sh" "${CMAKE_BINARY_DIR}" "${WEB_PAGE_SOURCE}"
    "${CHESS_ASSETS_DIR}/icons" "${WEB_TOOLS}/node_modules/stockfish"
  COMMENT "Writing the page, the engine and the service worker")
add_dependencies(web_page chess)
