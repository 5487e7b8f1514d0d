# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Install rules and packages.
#   POSIX:   the tool into bin/, its manual page into share/man/man1/ (component
#            tool) and the kit into VELMORA_KITDIR (component kit); `make install`
#            runs cmake --install, `make package` a Debian package through CPack.
#   Windows: the exe, a text on installing DevKit Advance and our header fixer as
#            devkitadv/tools/gbafix.exe (copied over C:\devkitadv it lands where
#            the tool calls it), zipped by CPack.
# `make install` and cpack install what the make targets built; they build nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME velmoragba)
set(CPACK_PACKAGE_VERSION ${VELMORA_VERSION})
set(CPACK_PACKAGE_VENDOR "VelmoraGBA")
set(CPACK_PACKAGE_CONTACT "VelmoraGBA developers <dev@velmoragba.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Game Boy Advance ROM builder with a DevKit Advance-shaped kit")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  configure_file(doc/windows-install.txt ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS velmoragba RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION .)
  install(TARGETS gbafix RUNTIME DESTINATION devkitadv/tools)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME velmoragba-${VELMORA_VERSION}-windows)
else()
  include(GNUInstallDirs)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(manpage ${CMAKE_BINARY_DIR}/velmoragba.1.gz)
  add_custom_command(
    OUTPUT ${manpage}
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/doc/velmoragba.1 > ${manpage}
    DEPENDS doc/velmoragba.1
    COMMENT "Compressing the manual page")
  add_custom_target(velmoragba-man ALL DEPENDS ${manpage})

  install(TARGETS velmoragba RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
  # The kit as assembled in the build tree; its header fixer and its compiler checks as
  # targets, so that they can be stripped.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/devkitadv/ DESTINATION ${VELMORA_KITDIR} USE_SOURCE_PERMISSIONS
          COMPONENT kit PATTERN tools EXCLUDE PATTERN gbacheck.so EXCLUDE)
  install(TARGETS gbafix RUNTIME DESTINATION ${VELMORA_KITDIR}/tools COMPONENT kit)
  install(TARGETS gbacheck LIBRARY DESTINATION ${VELMORA_KITDIR}/lib COMPONENT kit)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The programs the kit's gcc and objcopy call, and the C and C++ libraries it compiles
  # and links against (picolibc, the C++ library built on it and libstdc++'s headers).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "gcc-arm-none-eabi, binutils-arm-none-eabi, picolibc-arm-none-eabi, libstdc++-arm-none-eabi-picolibc, libstdc++-arm-none-eabi-dev")
  set(CPACK_PACKAGE_DESCRIPTION
      "velmoragba turns a Game Boy Advance project folder (main.cpp and ee.dat) into a\n"
      "finished cartridge ROM, kwt.gba: it compiles, links and converts the program,\n"
      "joins ee.dat to the end of the image and stamps the cartridge header. The\n"
      "package brings a DevKit Advance-shaped kit in /opt/devkitadv, built on\n"
      "Debian's ARM cross toolchain, where the tool looks by default.")
  string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
endif()

include(CPack)
