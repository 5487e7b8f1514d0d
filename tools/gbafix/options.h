// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the command line asks the header fixer to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One run's requests: the file and every header field to set.
struct fixoptions {
  std::string path;
  std::optional<std::string> title;
  std::optional<std::string> code;
  std::optional<std::string> maker;
  std::optional<unsigned char> version;
  bool pad = false;
};

// Reads the arguments after the program name into options; on a bad argument
// returns false and says why in error.
bool parseoptions(const std::vector<std::string> &args, fixoptions &options, std::string &error);

// The usage line shown with an argument error.
const char *usageline();
