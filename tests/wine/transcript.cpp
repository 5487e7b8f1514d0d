// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The bare line end written after the last stage is not flushed: with standard output
// in a file it lands at exit, after the pause prompt cmd.exe wrote meanwhile.
#include "transcript.h"

namespace {

const std::string lineend = "\r\n";
const std::string pauseprompt = "Press any key to continue... ";

const char *const progresslines[] = {
    "The ROM source code is being checked. Please wait a moment...",
    "Making an .elf file from the .o file...",
    "Making GBA ROM file from the .elf file...",
};
const char *const successlines[] = {
    "No errors were found. In the process, an .O file was created.",
    "ELF Built! \x02",
    "ROM Built! \x02",
};

// The banner, three blank lines, then every stage before the given one, succeeding.
std::string upto(int stage) {
  std::string text = line("VelmoraGBA v1.9c - the GBA ROM builder for DevKit Advance projects") +
                     line("For this tool to work properly, your GBA Projects must all be organized in folders.") +
                     line("The source file MUST be named 'main.cpp.'") + lineend + lineend + lineend;
  for (int i = 0; i < stage; ++i)
    text += lineend + line(progresslines[i]) + line(successlines[i]);
  return text;
}

}  // namespace

std::string line(const std::string &text) {
  return text + lineend;
}

std::string failedstagetranscript(buildstage failed, const std::string &tooloutput,
                                  const std::string &diagnosis) {
  return upto(failed) + lineend + line(progresslines[failed]) + tooloutput + line(diagnosis) +
         pauseprompt;
}

std::string failedpackagingtranscript(const std::string &message) {
  return upto(3) + lineend + line(message) + pauseprompt;
}

std::string successtranscript() {
  return upto(3) + pauseprompt + lineend;
}

std::string warnedtranscript(const std::string &warning) {
  return upto(3) + lineend + line(warning) + pauseprompt;
}
