# The end-to-end tests run the real program and the launcher's message
# program; build them before them.
add_dependencies(${name} lumen-drift-zero lumen-drift-zero-message)
# The install test installs this very build into a scratch prefix.
target_compile_definitions(${name} PRIVATE LDZ_BUILD_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
