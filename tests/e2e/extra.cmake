# The end-to-end tests run the real program; build it before them.
add_dependencies(${name} lumen-drift-zero)
