// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// velmoragba: builds kwt.gba from main.cpp and ee.dat in the working directory.
// --help and --version answer without building; other arguments are ignored.
#include "buildrun.h"
#include "usage.h"

int main(int argc, char *argv[]) {
  switch (readrequest(argc, argv)) {
  case request::help:
    showusage();
    return 0;
  case request::version:
    showversion();
    return 0;
  case request::build:
    break;
  }
  return buildrun();
}
