// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Reading GNU ld's map. Under "Linker script and memory map", an output
// section's line starts in the first column; each input section's line
// starts with one space and its name, then its address, its size and its
// file, on the same line or, when the name is long, on the next.
#include "map.h"

#include <fstream>
#include <sstream>

namespace {

// Reads "0xADDRESS 0xSIZE FILE" from words; false when they are not there.
bool placement(std::istringstream &words, inputsection &section) {
  std::string address, size;
  if (!(words >> address >> size) || address.rfind("0x", 0) != 0 || size.rfind("0x", 0) != 0) return false;
  std::getline(words >> std::ws, section.file);
  if (section.file.empty()) return false;
  section.address = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
  section.size = static_cast<uint32_t>(std::stoul(size, nullptr, 16));
  return true;
}

}  // namespace

bool readmap(const std::string &path, std::vector<inputsection> &sections, std::string &error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line, output;
  bool inmap = false;
  inputsection pending;
  bool waiting = false;  // a long name's line was read; its placement is on the next
  while (std::getline(in, line)) {
    if (!inmap) {
      inmap = line.rfind("Linker script and memory map", 0) == 0;
      continue;
    }
    if (line.empty()) continue;
    if (line[0] == '.') {  // an output section
      std::istringstream words(line);
      words >> output;
      waiting = false;
      continue;
    }
    if (waiting) {
      waiting = false;
      std::istringstream words(line);
      if (placement(words, pending)) sections.push_back(pending);
      continue;
    }
    if (line.size() < 2 || line[0] != ' ' || line[1] != '.') continue;
    std::istringstream words(line);
    pending = inputsection{};
    pending.output = output;
    words >> pending.name;
    std::istringstream rest(line.substr(line.find(pending.name) + pending.name.size()));
    if (placement(rest, pending))
      sections.push_back(pending);
    else
      waiting = rest.str().find_first_not_of(' ') == std::string::npos;
  }
  return true;
}
