# Starting without a display and closing the window both change the process
# for good, so tests watch them from a child: a small program that runs one
# such scene and reports through its exit status and standard error.
add_executable(platform_probe ${CMAKE_CURRENT_SOURCE_DIR}/platform/probe/platform_probe.cpp)
target_link_libraries(platform_probe PRIVATE platform)
add_dependencies(${name} platform_probe)
target_compile_definitions(${name} PRIVATE LDZ_PLATFORM_PROBE="$<TARGET_FILE:platform_probe>")

# The whole platform program as one test as well, so that `ctest -R platform`
# runs the layer's tests (the discovered tests are named by suite only).
if(NOT CMAKE_CROSSCOMPILING)   # there it is the program's only test already
  add_test(NAME platform_tests COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()

# An Ogg Vorbis file that claims to play for hours is made in the test with
# libvorbis's encoder where it is installed (libvorbis-dev); without it, and in
# a cross build, whose target has none, that test skips.
if(NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(VORBISENC IMPORTED_TARGET vorbisenc vorbis ogg)
endif()
if(VORBISENC_FOUND)
  target_link_libraries(${name} PRIVATE PkgConfig::VORBISENC)
  target_compile_definitions(${name} PRIVATE LDZ_HAVE_VORBISENC=1)
endif()

# What only Windows has: its hidden attribute and wide-string names.
if(WIN32)
  target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/listing_test.cpp)
endif()
