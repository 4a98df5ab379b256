# cmake --install BUILD --prefix P puts the game under the XDG layout:
#   P/bin/lumen-drift-zero                       the launcher the player runs
#   P/libexec/lumen-drift-zero/lumen-drift-zero  the game itself
#   P/libexec/lumen-drift-zero/lumen-drift-zero-message
#                                                what the launcher tells the player with
#   P/share/lumen-drift-zero/                    image/, music/, stage/, icon/
#   P/share/applications, P/share/metainfo, P/share/icons/hicolor
include(GNUInstallDirs)

set(LDZ_APP_ID io.github.lumendriftzero.LumenDriftZero)
set(LDZ_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/lumen-drift-zero)
set(LDZ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lumen-drift-zero)

# The launcher finds the game and its data relative to itself, so that a
# prefix moved elsewhere still runs; that needs the folders inside the prefix.
foreach(dir BINDIR LIBEXECDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix: the launcher finds the game from its own place")
  endif()
endforeach()
file(RELATIVE_PATH LDZ_BIN_TO_GAME /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LDZ_GAME_DIR}/lumen-drift-zero)
file(RELATIVE_PATH LDZ_BIN_TO_MESSAGE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LDZ_GAME_DIR}/lumen-drift-zero-message)
file(RELATIVE_PATH LDZ_BIN_TO_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LDZ_DATA_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumen-drift-zero.in ${CMAKE_BINARY_DIR}/launcher/lumen-drift-zero @ONLY)

# A data folder the launcher cannot make is shown to the player in the game's
# own message box, by a program that does only that.
add_executable(lumen-drift-zero-message ${CMAKE_CURRENT_LIST_DIR}/launcher_message.cpp)
target_link_libraries(lumen-drift-zero-message PRIVATE platform)
set_target_properties(lumen-drift-zero-message PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

install(TARGETS lumen-drift-zero lumen-drift-zero-message RUNTIME DESTINATION ${LDZ_GAME_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/lumen-drift-zero DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(part image music stage icon)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resource/${part} DESTINATION ${LDZ_DATA_DIR})
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lumen-drift-zero.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release in the metadata is this version's.
configure_file(${CMAKE_CURRENT_LIST_DIR}/${LDZ_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${LDZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LDZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resource/icon/lumen-drift-zero-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lumen-drift-zero.png)
endforeach()
