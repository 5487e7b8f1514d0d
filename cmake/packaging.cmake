# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Install rules and packages.
#   POSIX:   the tool into bin/, its manual page into share/man/man1/ (component
#            tool) and the kit into VELMORA_KITDIR (component kit); `make install`
#            runs cmake --install. `make package` makes a Debian package through
#            CPack from component deb: the same under /usr, with the kit in
#            VELMORA_DEB_KITDIR and the Debian files of cmake/debian/.
#   Windows: the exe, a text on installing DevKit Advance, the licence and our header fixer as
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
  configure_file(LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS velmoragba RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  install(TARGETS gbafix RUNTIME DESTINATION devkitadv/tools)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME velmoragba-${VELMORA_VERSION}-windows)
else()
  include(GNUInstallDirs)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  # The manual page for make install and for the package, each naming its kit folder.
  set(manpage ${CMAKE_BINARY_DIR}/velmoragba.1.gz)
  set(debmanpage ${CMAKE_BINARY_DIR}/deb/velmoragba.1.gz)
  add_custom_command(
    OUTPUT ${manpage} ${debmanpage}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/doc/velmoragba.1 -DKITDIR=${VELMORA_KITDIR}
            -DOUTPUT=${manpage} -DGZIP=${GZIP_PROGRAM} -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/doc/velmoragba.1 -DKITDIR=${VELMORA_DEB_KITDIR}
            -DOUTPUT=${debmanpage} -DGZIP=${GZIP_PROGRAM} -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    DEPENDS doc/velmoragba.1 cmake/manpage.cmake
    COMMENT "Compressing the manual page")
  add_custom_target(velmoragba-man ALL DEPENDS ${manpage} ${debmanpage})
  set(changelog ${CMAKE_BINARY_DIR}/deb/changelog.gz)
  add_custom_command(
    OUTPUT ${changelog}
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${changelog}
    DEPENDS cmake/debian/changelog
    COMMENT "Compressing the package's changelog")
  add_custom_target(velmoragba-changelog ALL DEPENDS ${changelog})

  # The kit as assembled in the build tree into a folder; its header fixer,
  # its compiler checks, its stack analysis and its placement of hot code as
  # targets, so that they can be stripped.
  function(velmora_install_kit destination component)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/devkitadv/ DESTINATION ${destination} USE_SOURCE_PERMISSIONS
            COMPONENT ${component} ${ARGN} PATTERN tools EXCLUDE PATTERN gbacheck.so EXCLUDE PATTERN gbastack EXCLUDE
            PATTERN gbaplace EXCLUDE)
    install(TARGETS gbafix RUNTIME DESTINATION ${destination}/tools COMPONENT ${component} ${ARGN})
    install(TARGETS gbacheck LIBRARY DESTINATION ${destination}/lib COMPONENT ${component} ${ARGN})
    install(TARGETS gbastack gbaplace RUNTIME DESTINATION ${destination}/lib COMPONENT ${component} ${ARGN})
  endfunction()

  # make install: the tool and its manual page under the prefix, the kit in VELMORA_KITDIR.
  install(TARGETS velmoragba RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
  velmora_install_kit(${VELMORA_KITDIR} kit)

  # The Debian package (component deb, which make install leaves out): the
  # same files under /usr with the kit in VELMORA_DEB_KITDIR and the tool
  # built to look there, the copyright file, the changelog and lintian's
  # overrides.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")
  install(TARGETS velmoragba-deb RUNTIME DESTINATION bin COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES ${debmanpage} DESTINATION share/man/man1 COMPONENT deb EXCLUDE_FROM_ALL)
  velmora_install_kit(${VELMORA_DEB_KITDIR} deb EXCLUDE_FROM_ALL)
  install(FILES cmake/debian/copyright ${changelog} DESTINATION share/doc/velmoragba
          COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES cmake/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME velmoragba
          COMPONENT deb EXCLUDE_FROM_ALL)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The programs the kit's gcc and objcopy call, the C and C++ libraries it compiles
  # and links against (picolibc, the C++ library built on it and libstdc++'s headers),
  # and mGBA's library, which the kit's placement opens by its soname when it runs
  # (hidden from dpkg-shlibdeps; Debian names a library's package after its soname:
  # libmgba.so.0.10, libmgba0.10).
  string(REGEX REPLACE "^(lib[a-z]+)\\.so\\.(.+)$" "\\1\\2" mgbapackage "${MGBA_SONAME}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "gcc-arm-none-eabi, binutils-arm-none-eabi, picolibc-arm-none-eabi, libstdc++-arm-none-eabi-picolibc, libstdc++-arm-none-eabi-dev, ${mgbapackage}")
  set(CPACK_PACKAGE_DESCRIPTION
      "velmoragba turns a Game Boy Advance project folder (main.cpp and ee.dat) into a\n"
      "finished cartridge ROM, kwt.gba: it compiles, links and converts the program,\n"
      "joins ee.dat to the end of the image and stamps the cartridge header. The\n"
      "package brings a DevKit Advance-shaped kit built on Debian's ARM cross\n"
      "toolchain, in ${VELMORA_DEB_KITDIR}, where the tool looks by default.")
  string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
endif()

include(CPack)
