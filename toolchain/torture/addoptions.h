// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What dg-add-options adds on the kit's target.
#pragma once

#include <string>
#include <vector>

// The options one dg-add-options feature adds, and whether the table knows it.
struct addedoptions {
  bool known = false;
  std::vector<std::string> flags;
};

// The options dg-add-options name adds for arm-none-eabi, as GCC's
// add_options_for_<name> gives them.
addedoptions addoptions(const std::string &name);
