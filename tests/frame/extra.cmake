# The frame's start-up failures end the process, so tests watch them from a
# child: a small program that builds a SYSTEM from the folders it is given.
add_executable(frame_probe ${CMAKE_CURRENT_SOURCE_DIR}/frame/probe/frame_probe.cpp)
target_link_libraries(frame_probe PRIVATE frame)
add_dependencies(${name} frame_probe)
target_compile_definitions(${name} PRIVATE LDZ_FRAME_PROBE="$<TARGET_FILE:frame_probe>")
