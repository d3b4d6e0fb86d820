# Each host's own files: the desktop's (a window on X11 or Wayland, a child process for the
# engine, a command line) or the web's (a canvas, a Web Worker, the page's storage). Removes the
# other host's files from the floors' sources.
set(WEB_ONLY "/src/web/|/src/stage/backend/web/|/src/engine/web/")
set(DESKTOP_ONLY "/src/main\\.cpp$|/src/engine/ChildSpawner\\.cpp$|/src/platform/(DesktopHost|DisplayProbe|QuitSignals)\\.cpp$|/src/stage/backend/(RendererChoice|Clipboard|UrlLauncher|RenameNoReplace|PortalFileChooser)\\.cpp$")
if(EMSCRIPTEN)
  set(OTHER_HOST "${DESKTOP_ONLY}")
else()
  set(OTHER_HOST "${WEB_ONLY}")
endif()
foreach(n RANGE 0 5)
  list(FILTER FLOOR_SOURCES_${n} EXCLUDE REGEX "${OTHER_HOST}")
endforeach()
# The web program's entry is its own target's source, as main.cpp is the desktop's.
list(FILTER FLOOR_SOURCES_5 EXCLUDE REGEX "/src/web/WebMain\\.cpp$")
