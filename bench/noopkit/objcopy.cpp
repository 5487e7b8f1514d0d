// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// An object copier that does no work: leaves a 1 KiB raw image under its last argument's name.
#include "writefile.h"

int main(int argc, char **argv) {
  return argc > 1 ? writeoutput(argv[argc - 1], 1024) : 1;
}
