// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The tool's three stage command lines and its packaging, run directly.
#include "kitbuild.h"

#include "files.h"

// Builds and packages a GBA image by running the kit's programs one after another in the project
// folder. buildwithkit passes main.o to the link and main.elf to objcopy, and returns at the first
// nonzero status. packagewithkit needs the main.gba that objcopy leaves there.
kitbuildresult buildwithkit(const std::string &kit, const std::string &folder,
                            const std::vector<std::string> &compileextra, const std::string &source) {
  kitbuildresult result;
  std::vector<std::string> compile = {"-c", "-O3", "-mthumb-interwork", source};
  // These come after the fixed switches, so an extra -O0 overrides -O3, as gcc takes the last
  // level given.
  compile.insert(compile.end(), compileextra.begin(), compileextra.end());
  result.compile = runprogram(kit + "/bin/gcc", compile, folder);
  if (result.compile.status != 0) return result;
  result.link =
      runprogram(kit + "/bin/gcc", {"-marm", "-mthumb-interwork", "-o", "main.elf", "main.o"}, folder);
  if (result.link.status != 0) return result;
  result.image = runprogram(kit + "/bin/objcopy", {"-O", "binary", "main.elf", "main.gba"}, folder);
  return result;
}

runresult packagewithkit(const std::string &kit, const std::string &folder, const std::string &rom,
                         const std::string &extra) {
  bytes joined = readbytes(folder + "/main.gba");
  joined.insert(joined.end(), extra.begin(), extra.end());
  writebytes(folder + "/" + rom, joined);
  return runprogram(kit + "/tools/gbafix", {rom, "-tKWT_Advance", "-cKWTA", "-v1"}, folder);
}
