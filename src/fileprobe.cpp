// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "fileprobe.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

// Each probe reports failure through its return value, never by changing the file.
bool canopen(const char *name) {
  std::ifstream probe(name, std::ios::in);
  return !probe.fail();
}

bool isfile(const char *name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// The error_code overload does not throw for a missing file, which gives -1 here.
long long filesize(const char *name) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  return error ? -1 : static_cast<long long>(size);
}
