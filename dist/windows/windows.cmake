# The Windows exe's own icon, shown by Explorer and the taskbar (the window
# sets the same picture itself once it opens): the committed PNG icons packed
# into one .ico and compiled in as a resource.
enable_language(RC)
set(ldz_icon_pngs "")
foreach(size 32 64 128 256)
  list(APPEND ldz_icon_pngs ${CMAKE_SOURCE_DIR}/resource/icon/lumen-drift-zero-${size}.png)
endforeach()
set(ldz_ico ${CMAKE_BINARY_DIR}/windows/lumen-drift-zero.ico)
add_custom_command(OUTPUT ${ldz_ico}
                   COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/windows/make-ico ${ldz_ico} ${ldz_icon_pngs}
                   DEPENDS ${ldz_icon_pngs} ${CMAKE_SOURCE_DIR}/scripts/windows/make-ico)
# Beside it the file properties Explorer shows (Details): the version is the project's.
set(LDZ_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumen-drift-zero.rc.in ${CMAKE_BINARY_DIR}/windows/lumen-drift-zero.rc @ONLY)
target_sources(lumen-drift-zero PRIVATE ${CMAKE_BINARY_DIR}/windows/lumen-drift-zero.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/lumen-drift-zero.rc PROPERTIES OBJECT_DEPENDS ${ldz_ico})
