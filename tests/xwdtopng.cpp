// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// xwdtopng DUMP PNG: turns a window dump written by xwd into a PNG picture, for
// make screenshots.
#include "files.h"
#include "picture.h"
#include "xwd.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: xwdtopng DUMP PNG\n");
    return 2;
  }
  picture image;
  std::string error;
  if (!readxwd(readfile(argv[1]), image, error) || !writepng(argv[2], image, error)) {
    std::fprintf(stderr, "xwdtopng: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
