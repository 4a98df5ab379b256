# The resource checks read the committed files of this source tree; the
# environment from test discovery may name it too, but this always holds.
target_compile_definitions(${name} PRIVATE LDZ_ASSETS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
