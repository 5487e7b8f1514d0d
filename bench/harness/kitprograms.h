// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Our GBA programs built with a kit for the kit's comparisons, and what
// they show when booted in mGBA.
#pragma once

#include <string>
#include <vector>

// A program of ours, the lines put before it (choosing a variant) and the
// headers it includes from its own folder.
struct benchprogram {
  std::string name;
  std::string source;
  std::string prelude;
  std::vector<std::string> headers;
};

// Builds a program with the kit in kit in a fresh folder, with extra at the
// end of the compile command line; the folder holds main.o, main.elf and
// main.gba after. Throws when it does not build.
std::string buildprogram(const std::string &kit, const benchprogram &program,
                         const std::vector<std::string> &extra = {});

// The cycle count bench/gba/cpuwork.cpp shows on its top line, after
// joining and stamping the image in folder with kit's tools and booting it.
unsigned long cyclesshown(const std::string &kit, const std::string &folder);
