// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A program that prints one line with printf: what the C library's
// formatted output costs an image.

#include <stdio.h>

int main() {
  printf("Hello, %s! %d + %d = %d\n", "GBA", 40, 2, 42);
  return 0;
}
