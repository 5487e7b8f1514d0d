# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# The manual page as installed: doc/velmoragba.1 with the kit's folder where
# this install puts it, compressed as Debian wants it (gzip -9n).
#   cmake -DSOURCE=doc/velmoragba.1 -DKITDIR=/opt/devkitadv -DOUTPUT=velmoragba.1.gz
#         -DGZIP=/usr/bin/gzip -P manpage.cmake
file(READ ${SOURCE} page)
string(REPLACE "/opt/devkitadv" "${KITDIR}" page "${page}")
get_filename_component(folder ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${page}")
execute_process(COMMAND ${GZIP} -9nf ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} failed")
endif()
