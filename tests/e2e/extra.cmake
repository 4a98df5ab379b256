# The end-to-end tests run the real program; build it before them.
add_dependencies(${name} lumen-drift-zero)
# The install test installs this very build into a scratch prefix.
target_compile_definitions(${name} PRIVATE LDZ_BUILD_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
