cmake_minimum_required(VERSION 3.20)
# cmake -DROOT=<source tree> -P CheckNamespaces.cmake
# Every header of a source folder declares what it holds in the folder's namespace (src/track:
# `namespace track` or a namespace inside it), so a name tells where it lives and two folders'
# names never meet. Fails listing each header that opens no namespace of its folder.
file(GLOB _folders LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
set(_faults)
set(_count 0)
foreach(_folder IN LISTS _folders)
  if(NOT IS_DIRECTORY "${ROOT}/src/${_folder}")
    continue()
  endif()
  file(GLOB_RECURSE _headers "${ROOT}/src/${_folder}/*.h")
  foreach(_header IN LISTS _headers)
    math(EXPR _count "${_count} + 1")
    file(STRINGS "${_header}" _opens REGEX "^namespace ${_folder}( |::|{|$)")
    if(NOT _opens)
      file(RELATIVE_PATH _rel "${ROOT}" "${_header}")
      list(APPEND _faults "${_rel}: no `namespace ${_folder}`")
    endif()
  endforeach()
endforeach()

if(_faults)
  list(LENGTH _faults _n)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "${_n} headers outside their folder's namespace:\n  ${_text}")
endif()
message(STATUS "all ${_count} headers of src/ open their folder's namespace")
