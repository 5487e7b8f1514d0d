// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A linked 32-bit little-endian ARM ELF program, as the kit's link leaves
// main.elf: the bytes of its loaded sections by address, its symbols, and
// the ARM ELF mapping symbols ($a, $t, $d) that tell ARM code, Thumb code
// and data apart.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A symbol of the program: its name, value (for a Thumb function, its
// address with bit 0 set), size and whether it is a function, global.
struct elfsymbol {
  std::string name;
  uint32_t value = 0;
  uint32_t size = 0;
  bool function = false;
  bool global = false;
  bool defined = false;
};

// What the bytes at an address hold, by the mapping symbols.
enum class codekind { arm, thumb, data };

// A section of the program that takes memory (code or data): where it
// runs, where its bytes are in the file, how many and whether it has any
// in the file (not .bss).
struct elfsection {
  std::string name;
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
  bool bits = false;
  bool executable = false;
};

// The program.
struct elfprogram {
  std::vector<uint8_t> file;
  std::vector<elfsection> sections;
  std::vector<elfsymbol> symbols;
  // The mapping symbols, by address: what starts there.
  std::map<uint32_t, codekind> mapping;
};

// Reads the program at path; false with the reason in error when it is not
// a 32-bit little-endian ARM ELF file or cannot be read.
bool readelf(const std::string &path, elfprogram &program, std::string &error);

// The section whose bytes hold address, or null.
const elfsection *sectionat(const elfprogram &program, uint32_t address);

// Whether the word (or halfword) at address is in the file; if so, its value.
bool readword(const elfprogram &program, uint32_t address, uint32_t &value);
bool readhalf(const elfprogram &program, uint32_t address, uint32_t &value);

// What the mapping symbols say is at address (ARM code when none precedes it).
codekind kindat(const elfprogram &program, uint32_t address);

// The first symbol of the name that is defined, or null.
const elfsymbol *findsymbol(const elfprogram &program, const std::string &name);

// Writes bytes at address into the program's file image (its section must
// have bits there); false when they do not fit one section.
bool writebytes(elfprogram &program, uint32_t address, const std::vector<uint8_t> &bytes);

// Writes the program's file image back to path; false with the reason in error.
bool writeelf(const elfprogram &program, const std::string &path, std::string &error);
