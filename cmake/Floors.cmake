# The floors of src/, lowest first; a file includes only from its own floor or below.
#   0 chess     the position model
#   1 stage     the 2-D layer (only its backend sees SDL) and its clock's date stamps
#   2 services  engine bridge and robot, the match with its players, clock and options, user
#               model and record, puzzle database, look constants and sounds, the review model
#               and service (analysis), the host's calls (host)
#   3 board     the board view and input
#   4 screens   scenes and pop-ups
#   5 app       the app, the desktop host and main, the web host (src/web)
# Each floor is compiled against a folder of links to the headers it may see (build/floors/N),
# so an include of a higher floor's header does not compile: "No such file or directory".
# A file's floor is its folder's; FLOOR_OF_FILE could name one (path below src/ without the
# extension), and is kept empty: each folder stands on one floor.
set(FLOOR_OF_FOLDER
  chess 0  stage 1  engine 2  user 2  analysis 2  match 2  host 2  look 2  puzzledb 2  training 2  board 3
  analysisboard 4
  game 4  puzzle 4  editor 4  shell 4  review 4  platform 5  web 5)
set(FLOOR_OF_FILE)
# Folders of one floor below a folder of another: path below src/ and floor.
set(FLOOR_OF_SUBFOLDER)

function(floor_table list prefix)
  set(pairs ${${list}})
  list(LENGTH pairs count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} key)
    list(GET pairs ${j} value)
    string(REPLACE "/" "__" key "${key}")
    set(${prefix}_${key} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
floor_table(FLOOR_OF_FOLDER FLOOR_FOLDER)
floor_table(FLOOR_OF_FILE FLOOR_FILE)
floor_table(FLOOR_OF_SUBFOLDER FLOOR_SUBFOLDER)

# The floor of a file given by its path below src/; FATAL_ERROR for a folder without one.
function(floor_of rel out)
  string(REGEX REPLACE "\\.[^./]*$" "" stem "${rel}")
  string(REPLACE "/" "__" key "${stem}")
  if(DEFINED FLOOR_FILE_${key})
    set(${out} ${FLOOR_FILE_${key}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(folder "${rel}" DIRECTORY)
  string(REPLACE "/" "__" folderKey "${folder}")
  if(DEFINED FLOOR_SUBFOLDER_${folderKey})
    set(${out} ${FLOOR_SUBFOLDER_${folderKey}} PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(rel STREQUAL "main.cpp")
    set(${out} 5 PARENT_SCOPE)
  elseif(DEFINED FLOOR_FOLDER_${top})
    set(${out} ${FLOOR_FOLDER_${top}} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "src/${rel}: no floor for its folder (cmake/Floors.cmake)")
  endif()
endfunction()

# Sorts src/ into FLOOR_SOURCES_0..5 and makes the header views build/floors/0..5. The stage
# floor sees only its own headers (stage knows no chess); the backend's headers are stage's own.
function(sort_floors)
  set(views "${CMAKE_BINARY_DIR}/floors")
  file(REMOVE_RECURSE "${views}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/src"
    "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  foreach(n RANGE 0 5)
    set(sources_${n} "")
    file(MAKE_DIRECTORY "${views}/${n}")
  endforeach()
  foreach(rel ${files})
    floor_of("${rel}" floor)
    if(rel MATCHES "\\.cpp$")
      list(APPEND sources_${floor} "${CMAKE_SOURCE_DIR}/src/${rel}")
      continue()
    endif()
    foreach(n RANGE ${floor} 5)
      if(floor EQUAL 0 AND n EQUAL 1)
        continue()
      endif()
      if(rel MATCHES "^stage/backend/" AND NOT n EQUAL 1)
        continue()
      endif()
      get_filename_component(dir "${views}/${n}/${rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${rel}" "${views}/${n}/${rel}" SYMBOLIC)
    endforeach()
  endforeach()
  foreach(n RANGE 0 5)
    set(FLOOR_SOURCES_${n} ${sources_${n}} PARENT_SCOPE)
    set(FLOOR_VIEW_${n} "${views}/${n}" PARENT_SCOPE)
  endforeach()
endfunction()
