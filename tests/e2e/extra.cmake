# The end-to-end tests run the real program and the launcher's message
# program; build them before them.
add_dependencies(${name} lumen-drift-zero lumen-drift-zero-message)
# The install test installs this very build into a scratch prefix.
target_compile_definitions(${name} PRIVATE LDZ_BUILD_DIR_DEFAULT="${CMAKE_BINARY_DIR}")

# The present tests' child: the platform on a test's own X server, the
# window's pixels read back from the server (Xlib, which SDL's X11 build
# brings along) and held against the back screen.
find_package(X11 REQUIRED)
add_executable(present_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/probe/present_probe.cpp)
target_link_libraries(present_probe PRIVATE platform X11::X11)
target_include_directories(present_probe PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(${name} present_probe)
target_compile_definitions(${name} PRIVATE LDZ_PRESENT_PROBE="$<TARGET_FILE:present_probe>")

# The forged-file table written into the Windows zip's folders for its run
# under wine (scripts/windows/zip-e2e).
add_executable(write_forged_files ${CMAKE_CURRENT_SOURCE_DIR}/e2e/probe/write_forged_files.cpp)
target_include_directories(write_forged_files PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# The decode-ahead start test's child: main's first steps in a fresh process.
add_executable(decode_ahead_probe ${CMAKE_CURRENT_SOURCE_DIR}/e2e/probe/decode_ahead_probe.cpp)
target_link_libraries(decode_ahead_probe PRIVATE platform)
target_include_directories(decode_ahead_probe PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(${name} decode_ahead_probe)
target_compile_definitions(${name} PRIVATE LDZ_DECODE_AHEAD_PROBE="$<TARGET_FILE:decode_ahead_probe>")
