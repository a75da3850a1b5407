cmake_minimum_required(VERSION 3.20)
# cmake -DROOT=<source tree> -DGRAPH=<link graph> -P CheckIncludes.cmake
# The graph has a line per folder: "src/track=track,camera,ads,...". Every #include "X/..." in
# that folder's sources where X is a source folder must name one of the listed folders; inside the
# engine, an include must also follow the order of its subfolders (below). Fails listing each
# include that crosses the link graph or that order.
file(STRINGS "${GRAPH}" _entries)
file(GLOB _known LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")

set(_faults)
foreach(_entry IN LISTS _entries)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${_entry}")
  set(_folder "${CMAKE_MATCH_1}")
  set(_links "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" _allowed "${_links}")
  file(GLOB_RECURSE _files "${ROOT}/${_folder}/*.h" "${ROOT}/${_folder}/*.cpp")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX MATCH "\"([A-Za-z_]+)/[^\"]*\"" _ "${_line}")
      set(_target "${CMAKE_MATCH_1}")
      if(_target IN_LIST _known AND NOT _target IN_LIST _allowed)
        file(RELATIVE_PATH _rel "${ROOT}" "${_file}")
        list(APPEND _faults "${_rel}: ${_line} (${_folder} links ${_links})")
      endif()
    endforeach()
  endforeach()
endforeach()

# Inside the engine the subfolders stand in layers, lowest first: the object model and its frame,
# then what stands on it alone (the settings store, content files, application services), then
# the audio, animation and camera models, then the UI, whose canvases can draw through a camera.
# Each engine file includes only its own subfolder and those before it, so no two parts of the
# engine depend on each other.
set(_engine_order core store content app media ui)
list(JOIN _engine_order " < " _order_text)
file(GLOB _engine_parts LIST_DIRECTORIES true RELATIVE "${ROOT}/src/engine" "${ROOT}/src/engine/*")
foreach(_part IN LISTS _engine_parts)
  if(NOT IS_DIRECTORY "${ROOT}/src/engine/${_part}")
    continue()
  endif()
  list(FIND _engine_order "${_part}" _rank)
  if(_rank EQUAL -1)
    list(APPEND _faults "src/engine/${_part}: a subfolder outside the engine's order (${_order_text})")
    continue()
  endif()
  file(GLOB_RECURSE _files "${ROOT}/src/engine/${_part}/*.h" "${ROOT}/src/engine/${_part}/*.cpp")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/[A-Za-z_]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX MATCH "\"engine/([A-Za-z_]+)/" _ "${_line}")
      list(FIND _engine_order "${CMAKE_MATCH_1}" _used)
      if(_used GREATER _rank OR _used EQUAL -1)
        file(RELATIVE_PATH _rel "${ROOT}" "${_file}")
        list(APPEND _faults "${_rel}: ${_line} (engine/${_part} stands below engine/${CMAKE_MATCH_1}: ${_order_text})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(LENGTH _faults _count)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "${_count} includes cross the link graph or the engine's order:\n  ${_text}")
endif()
list(LENGTH _entries _count)
message(STATUS "every include of ${_count} folders names a folder its target links; the engine's follow its order")
