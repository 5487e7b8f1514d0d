// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/toolpath.h"

#include <cctype>

namespace {

// Finds the toolchain folder and maps Windows program paths onto it by swapping the c:\devkitadv
// prefix for the root. Other paths with a drive letter give an empty string, and the rest only
// have their backslashes turned. The root comes without a final slash because the part appended to
// it is empty or brings its own separator.
constexpr const char windowsroot[] = "c:\\devkitadv";

// Only text is lowered, so prefix has to be in lower case already.
bool startswithnocase(const std::string &text, const char *prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; i++)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
      return false;
  return true;
}

}  // namespace

std::string toolchainroot(const char *devkitadv) {
  std::string root = devkitadv != nullptr && *devkitadv != '\0' ? devkitadv : defaultkitdir();
  // A root of "/" alone is kept.
  while (root.size() > 1 && root.back() == '/')
    root.pop_back();
  return root;
}

std::string maptoolpath(const std::string &program, const std::string &root) {
  constexpr size_t rootlength = sizeof windowsroot - 1;
  std::string path;
  // The character after the prefix has to be a separator, so C:\devkitadv2\bin is not taken for
  // the kit and ends in the drive branch.
  if (startswithnocase(program, windowsroot) &&
      (program.size() == rootlength || program[rootlength] == '\\' || program[rootlength] == '/'))
    path = root + program.substr(rootlength);
  else if (program.size() >= 2 && std::isalpha(static_cast<unsigned char>(program[0])) && program[1] == ':')
    return "";
  else
    path = program;
  for (char &c : path)
    if (c == '\\')
      c = '/';
  return path;
}
