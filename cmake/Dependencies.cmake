# Every library comes from Debian's packages; nothing is vendored or downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)

# Bullet's own CMake files are broken on Debian and CMake's FindBullet clashes with the BULLET
# prefix, so pkg-config it is, under another prefix. `bullet` is the single-precision build.
pkg_check_modules(BULLETPHYS REQUIRED IMPORTED_TARGET bullet)

if(STUNT_BUILD_RENDER)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
endif()

if(STUNT_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(STUNT_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
