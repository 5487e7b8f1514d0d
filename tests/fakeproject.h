// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A project folder beside a stand-in toolchain folder, for running the real binary.
#pragma once

#include <gtest/gtest.h>
#include <string>

// The raw image a stand-in object copier copies from kit/raw.bin: bytes a text-mode join would spoil.
extern const std::string rawimage;

// The project's ee.dat: bytes a text-mode join would spoil.
extern const std::string eedata;

// Creates base/project (with main.cpp and ee.dat) and base/kit/{bin,tools} (with raw.bin);
// removes all afterwards.
class fakeproject : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes an executable stand-in program into the kit, e.g. "bin/gcc".
  void script(const std::string &name, const char *text);

  // Writes the kit's three stand-in programs: bin/gcc, bin/objcopy, tools/gbafix.
  void installkit(const char *gcc, const char *objcopy, const char *gbafix);

  std::string base, project, kit;
};
