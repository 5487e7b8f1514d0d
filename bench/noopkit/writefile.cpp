// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "writefile.h"

#include <cstdio>

int writeoutput(const char *path, unsigned size) {
  std::FILE *file = std::fopen(path, "wb");
  if (file == nullptr)
    return 1;
  // The bytes run 3, 10, 17 and repeat every 256.
  for (unsigned i = 0; i < size; i++)
    std::fputc(static_cast<int>(i * 7u + 3u) & 0xff, file);
  // Buffered bytes may be written only here, so a failed close counts as failure.
  return std::fclose(file) == 0 ? 0 : 1;
}
