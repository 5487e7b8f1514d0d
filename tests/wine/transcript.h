// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What velmoragba writes to a redirected standard output on Windows: its message lines
// with CRLF ends (the C runtime's text mode), and cmd.exe's pause prompt among them.
#pragma once

#include <string>

// The build stages, in the order they run.
enum buildstage { compilestage, linkstage, imagestage };

// A message line as written: the text, then CRLF.
std::string line(const std::string &text);

// The transcript of a run stopped by a failing stage: the stages before it, the
// failing stage's progress line, the tool's own output, the diagnosis, the prompt.
std::string failedstagetranscript(buildstage failed, const std::string &tooloutput,
                                  const std::string &diagnosis);

// The transcript of a run whose stages all succeeded and whose packaging failed.
std::string failedpackagingtranscript(const std::string &message);

// The transcript of a successful run.
std::string successtranscript();

// The transcript of a successful run whose packaging warned in one line.
std::string warnedtranscript(const std::string &warning);
