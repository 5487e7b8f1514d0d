// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "diagnose.h"

#include "failurereport.h"

#include <fstream>

namespace {

// What one diagnosis routine probes and says.
struct diagnosis {
  const char *input;    // the failed stage's input file
  const char *missing;  // when it cannot be opened for reading
  const char *problem;  // when it opens: the toolchain found fault with it
};

constexpr diagnosis compilediagnosis = {
    "main.cpp", "The main.cpp file doesn't exist. Compilation failed.",
    "Errors were found. The list is above."};
constexpr diagnosis linkdiagnosis = {
    "main.o", "The main.o file doesn't exist. Failed to make the main.elf file.",
    "There are problems with main.o. Please fix your source code."};
constexpr diagnosis imagediagnosis = {
    "main.elf", "The main.elf file doesn't exist. Failed to make the main.gba file.",
    "There are problems with main.elf. Please fix your source code."};

// Probes the stage input and reports; the probe stays open until the pause is over.
void diagnose(const diagnosis &row) {
  std::ifstream probe(row.input, std::ios::in);
  reportfailure(probe.fail() ? row.missing : row.problem);
}

}  // namespace

void codeerrorcheck() { diagnose(compilediagnosis); }
void elferrorcheck() { diagnose(linkdiagnosis); }
void gbaerrorcheck() { diagnose(imagediagnosis); }
