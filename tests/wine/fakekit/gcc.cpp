// Fake bin/gcc.exe: `-c ... x.cpp` compiles x.cpp into x.o, `-o out ... in.o` links.
#include "fakestep.h"

#include <cstring>
#include <string>

// Whether the argument ends with the given suffix.
static bool endswith(const std::string &argument, const char *suffix) {
  std::size_t length = std::strlen(suffix);
  return argument.size() >= length && argument.compare(argument.size() - length, length, suffix) == 0;
}

int main(int argc, char **argv) {
  recordcall("gcc", argc, argv);
  bool compile = false;
  std::string source, object, output;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "-c") compile = true;
    else if (argument == "-o" && i + 1 < argc) output = argv[++i];
    else if (endswith(argument, ".cpp")) source = argument;
    else if (endswith(argument, ".o")) object = argument;
  }
  if (compile) return fakestep("gcc-c", source, source.substr(0, source.size() - 4) + ".o", "fake object\n");
  return fakestep("gcc-link", object, output, "fake elf\n");
}
