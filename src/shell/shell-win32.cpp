// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Command lines on Windows: handed to cmd.exe through the C runtime.
#include "shell/shell.h"

#include "shell/searchpath.h"

#include <cstdlib>
#include <string>

namespace {

// DevKit Advance's programs, and the DLLs its compiler imports: cc1plus.exe, which lies in
// lib\gcc-lib\arm-agb-elf\3.2.2, finds libiconv-2.dll here only through PATH.
constexpr const char kitbinfolder[] = "C:\\devkitadv\\bin";

// Puts the kit's bin folder at the end of PATH, as DevKit Advance's own command prompt
// does, unless PATH names it already. system() starts cmd.exe with the process's
// environment block, which _putenv changes along with the C runtime's own copy.
void putkitonpath() {
  const char *path = std::getenv("PATH");
  // kept for the whole run: the C runtime may keep pointing at the string it was given
  static const std::string setting = "PATH=" + pathwithfolder(path != nullptr ? path : "", kitbinfolder);
  (void)_putenv(setting.c_str());  // failing, it leaves the commands the PATH they had
}

}  // namespace

int runcommand(const char *line) {
  static bool kitonpath = false;
  if (!kitonpath) {
    putkitonpath();
    kitonpath = true;
  }
  return std::system(line);  // NOLINT(cert-env33-c): handing the line to cmd.exe is the job
}

const char *toolchainlocation() {
  return "DevKit Advance, in C:\\devkitadv";
}
