// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The standard streams on the GBA: what C's and C++'s output functions
// write reaches the program's _write (debugout.h) on the right file, line
// by line on stdout and as it comes on stderr, in the order written; stdin
// reads what the program's _read gives. With NOWRITE defined the program
// has no _write: what it writes goes to mGBA's log, the same lines. The
// program ends with a line left unfinished on stdout, which exit writes
// out, or, with ASSERTION defined, with a failed assert, which stops it.

#ifndef NOWRITE
#include "debugout.h"
#endif

#include <assert.h>
#include <stdio.h>
#include <string.h>

#include <iostream>
#include <string>

// The program's input: one line, then the end.
extern "C" int _read(int file, char *data, int size) {
  static const char input[] = "42 gba\n";
  static int at = 0;
  if (file != 0) return -1;
  int count = 0;
  while (count < size && input[at] != '\0') data[count++] = input[at++];
  return count;
}

int main() {
  printf("printf %d %s\n", 1, "two");
  puts("puts");
  fputs("stderr ", stderr);
  fputs("as it comes\n", stderr);
  printf("held until ");
  fputs("stderr first\n", stderr);
  printf("the line ends\n");
  std::cout << "cout " << 1.5 << ' ' << 42 << std::endl;
  std::cerr << "cerr " << -7 << '\n';
  std::string word;
  int number = 0;
  if (scanf("%d", &number) == 1 && std::cin >> word) printf("read %d %s\n", number, word.c_str());
  printf("flushed by fflush(NULL)");
  fflush(nullptr);
  fputs("after it\n", stderr);
  setvbuf(stdout, nullptr, _IONBF, 0);
  printf("unbuffered ");
  fputs("stderr after it\n", stderr);
  printf("stdout\n");
  setvbuf(stdout, nullptr, _IOLBF, 0);
#ifdef ASSERTION
  assert(strlen("four") == 5);
#endif
  printf("kept until exit");
  return 0;
}
