# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Debian's hardening flags for what we ship (the tool, gbafix, the kit's
# compiler plugin): dpkg-buildflags with every hardening feature asked for, so
# stack protector, _FORTIFY_SOURCE, RELRO and immediate binding, on top of the
# position-independent executables Debian's compiler makes by default. Only in
# optimised builds (_FORTIFY_SOURCE needs the optimiser), only where
# dpkg-buildflags exists, and never in the Windows build. -g and -O are left
# to the build type. -DVELMORA_HARDENING=OFF builds without them (to measure
# what they cost: velmorabench --against).
option(VELMORA_HARDENING "Build the tool, gbafix and the kit's checks with Debian's hardening flags" ON)
set(VELMORA_HARDENING_COMPILE "")
set(VELMORA_HARDENING_LINK "")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(VELMORA_HARDENING AND DPKG_BUILDFLAGS AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND VELMORA_HARDENING_LINK ${flags})
    else()
      list(APPEND VELMORA_HARDENING_COMPILE ${flags})
    endif()
  endforeach()
  message(STATUS "Hardening (dpkg-buildflags): ${VELMORA_HARDENING_COMPILE} ${VELMORA_HARDENING_LINK}")
endif()

# Builds the targets with the hardening flags, in optimised builds.
function(velmora_harden)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE "$<${optimised}:${VELMORA_HARDENING_COMPILE}>")
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE "$<${optimised}:${VELMORA_HARDENING_LINK}>")
    endif()
  endforeach()
endfunction()
