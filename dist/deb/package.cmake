# The Debian package, lumen-drift-zero_<version>_<arch>.deb, made by CPack's
# DEB generator from the ordinary install rules under /usr (scripts/linux
# configures the build with -DLDZ_PACKAGE_DEB=ON, CMAKE_INSTALL_PREFIX=/usr
# and CMAKE_INSTALL_BINDIR=games). Its dependencies are computed from every
# installed program by dpkg-shlibdeps, so a program added to the install
# rules needs nothing here. This file adds what Debian asks of a package
# beyond the install rules: the copyright file, the changelog and the manual
# page, each under the name lintian looks for.
set(ldz_deb_doc ${CMAKE_INSTALL_DATADIR}/doc/lumen-drift-zero)
set(ldz_deb_out ${CMAKE_BINARY_DIR}/deb)

# Debian's changelog wants an RFC 5322 date, the day of the week included.
execute_process(COMMAND date -u -R -d "${LDZ_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE LDZ_RELEASE_DATE_RFC5322 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(LDZ_MAINTAINER "The Lumen Drift Zero developers <lumendriftzero@users.noreply.github.com>")
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${ldz_deb_out}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumen-drift-zero.6.in ${ldz_deb_out}/lumen-drift-zero.6 @ONLY)
# Compressed the way Debian does (-9, no name or time stamp inside), so that
# the same sources give the same package.
foreach(doc changelog lumen-drift-zero.6)
  add_custom_command(OUTPUT ${ldz_deb_out}/${doc}.gz
                     COMMAND gzip -9nf -k ${ldz_deb_out}/${doc}
                     DEPENDS ${ldz_deb_out}/${doc})
  list(APPEND ldz_deb_docs ${ldz_deb_out}/${doc}.gz)
endforeach()
add_custom_target(deb_docs ALL DEPENDS ${ldz_deb_docs})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${ldz_deb_out}/changelog.gz DESTINATION ${ldz_deb_doc})
install(FILES ${ldz_deb_out}/lumen-drift-zero.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's name for the target's architecture: a cross build to aarch64 makes arm64.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(ldz_deb_arch arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(ldz_deb_arch amd64)
else()
  message(FATAL_ERROR "no Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumen-drift-zero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LDZ_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME lumen-drift-zero_${PROJECT_VERSION}_${ldz_deb_arch})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ldz_deb_arch})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LDZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Programs the game starts or files it opens, which no library link shows:
# a font with Japanese (the menus are Japanese), found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic | fonts-japanese-gothic")
# SDL's X11 message box asks for the X core fonts; without them the game
# shows its messages in its own window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D shooting game where you bend time to survive")
# The long description, after the summary CPack puts on its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fly a ship through waves of enemies that fire aimed bullets at you, and
bend time to survive: stop it for five seconds, slow it down or speed it
up, paid from a time gauge that every destroyed enemy refills. A logo, a
title menu, a ranking and a closing screen stand around the stage, and the
menus are in Japanese. Plays with a keyboard or a gamepad.")
include(CPack)
