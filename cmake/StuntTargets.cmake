# stunt_library(<folder> [DEPS ...]): one static library per source folder, named stunt_<folder>,
# built from every .cpp below it. Includes are spelled from src/, e.g. "engine/GameObject.h".
function(stunt_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT _sources)
    add_library(stunt_${folder} INTERFACE)
    target_include_directories(stunt_${folder} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(stunt_${folder} INTERFACE stunt_flags ${ARG_DEPS})
    return()
  endif()
  add_library(stunt_${folder} STATIC ${_sources})
  target_include_directories(stunt_${folder} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(stunt_${folder} PUBLIC stunt_flags ${ARG_DEPS})
endfunction()

# Component types register themselves from static tables, so executables take the game's
# libraries whole: otherwise the linker drops files nothing names and their types vanish.
set(STUNT_GAME_LIBRARIES stunt_engine stunt_physics stunt_platform stunt_state stunt_services
    stunt_ads stunt_camera stunt_track stunt_gameplay stunt_frontend)

function(stunt_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${lib})
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      # One option per library: CMake drops repeats of an identical option, which would leave
      # every library after the first outside --whole-archive.
      target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    endif()
  endforeach()
endfunction()

# stunt_test(<folder> [DEPS ...]): one GoogleTest executable per tests/ folder.
function(stunt_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(test_${folder} ${_sources})
  stunt_link_whole(test_${folder} ${ARG_DEPS})
  target_link_libraries(test_${folder} PRIVATE stunt_testkit GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${folder} PRIVATE
    STUNT_CONTENT_DIR="${STUNT_CONTENT_DIR}"
    STUNT_BINARY="$<TARGET_FILE:stuntgame>")
  gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
