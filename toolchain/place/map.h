// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The linker's map of a linked program (-Map): each input section, where
// the link put it, its size and the file it came from, as the linker
// names it (an object's path, or an archive's path and a member in
// parentheses).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An input section as the map lists it.
struct inputsection {
  std::string output;  // the output section it went to
  std::string name;
  std::string file;
  uint32_t address = 0;
  uint32_t size = 0;
};

// Reads the map at path; false with the reason in error when it cannot.
bool readmap(const std::string &path, std::vector<inputsection> &sections, std::string &error);
