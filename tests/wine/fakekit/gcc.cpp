// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Fake bin/gcc.exe: `-c ... x.cpp` has the compiler proper (cc1plus.exe, in
// ..\lib\gcc-lib\arm-agb-elf\3.2.2) compile x.cpp into x.o and ends as it ended;
// `-o out ... in.o` links.
#include "fakestep.h"

#include <cstdio>
#include <cstring>
#include <process.h>
#include <string>
#include <windows.h>

// Whether the argument ends with the given suffix.
static bool endswith(const std::string &argument, const char *suffix) {
  std::size_t length = std::strlen(suffix);
  return argument.size() >= length && argument.compare(argument.size() - length, length, suffix) == 0;
}

// The compiler proper, found from this program's own folder as gcc finds it.
static std::string compilerproper() {
  char path[MAX_PATH];
  std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  return self.substr(0, self.find_last_of('\\')) + "\\..\\lib\\gcc-lib\\arm-agb-elf\\3.2.2\\cc1plus.exe";
}

// Runs the compiler proper on source and waits for it: its exit status, which is
// Windows' status when it could not start (a DLL it imports was not found).
static int compile(const std::string &source) {
  std::string program = compilerproper();
  std::string object = source.substr(0, source.size() - 4) + ".o";
  const char *arguments[] = {program.c_str(), source.c_str(), "-o", object.c_str(), nullptr};
  std::fflush(nullptr);
  return static_cast<int>(_spawnv(_P_WAIT, program.c_str(), arguments));
}

int main(int argc, char **argv) {
  recordcall("gcc", argc, argv);
  bool compiling = false;
  std::string source, object, output;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "-c") compiling = true;
    else if (argument == "-o" && i + 1 < argc) output = argv[++i];
    else if (endswith(argument, ".cpp")) source = argument;
    else if (endswith(argument, ".o")) object = argument;
  }
  if (compiling) return compile(source);
  return fakestep("gcc-link", object, output, "fake elf\n");
}
