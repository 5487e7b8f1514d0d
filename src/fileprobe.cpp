// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "fileprobe.h"

#include <filesystem>
#include <fstream>
#include <system_error>

bool canopen(const char *name) {
  std::ifstream probe(name, std::ios::in);
  return !probe.fail();
}

bool isfile(const char *name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}
