// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Wine is started with the shared prefix (see prefix.sh) and stdin from /dev/null:
// cmd.exe's pause reads one byte and goes on at end of input. WINEPATH, which Wine puts in
// front of PATH, is removed: PATH is the prefix's own, without C:\devkitadv\bin.
#include "winerun.h"

#include "files.h"

#include <stdexcept>
#include <sys/stat.h>

std::string makeprojectfolder(const std::string &name) {
  std::string folder = std::string(WINEPREFIXDIR) + "/drive_c/proj-" + name;
  removetree(folder);
  if (mkdir(folder.c_str(), 0755) != 0)
    throw std::runtime_error("cannot make " + folder);
  return folder;
}

runresult runwindowsprogram(const std::string &folder, const std::string &program,
                            const std::vector<std::string> &arguments, const std::vector<std::string> &environment) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> changes = {std::string("WINEPREFIX=") + WINEPREFIXDIR, "WINEDEBUG=-all", "WINEPATH"};
  changes.insert(changes.end(), environment.begin(), environment.end());
  return runprogram(WINEPROGRAM, words, folder, changes);
}

runresult runvelmora(const std::string &folder, const std::vector<std::string> &arguments,
                     const std::vector<std::string> &environment) {
  return runwindowsprogram(folder, VELMORAEXE, arguments, environment);
}
