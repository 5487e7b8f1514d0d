// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// GCC's own C sources as a net for the kit's checks: which files there are,
// one compile of one with the kit's gcc, and the warnings of the checks
// in what the compiler wrote.
#pragma once

#include <string>
#include <vector>

// The language a file is compiled as.
enum class language { c, cplusplus };

// The kinds of the checks' warnings, by the start of their text.
enum class warningkind { registeraccess, emptyloop, linkswitch, format, packedmember };

// Every kind, in the order the report shows them.
const std::vector<warningkind> &allkinds();

// A word for a kind, as the report and expected.txt spell it.
std::string kindword(warningkind kind);

// One warning of the checks: where, of which kind, and its text.
struct checkwarning {
  std::string file;  // as the compiler names it
  int line = 0;
  warningkind kind = warningkind::registeraccess;
  std::string text;
};

// The warnings of the checks in a compiler's output; its other messages are left out.
std::vector<checkwarning> checkwarnings(const std::string &output);

// Whether a compile ran out of its time (two minutes) and was stopped.
bool compiletimedout(int status);

// Whether a compiler's output tells of a crash of the compiler itself.
bool compilercrashed(const std::string &output, int status);

// The C sources of GCC's gcc.c-torture/compile and gcc.c-torture/execute
// (and the folders below them) under the gcc/testsuite folder root, as
// paths under root, sorted; with every > 0, only every nth of each folder.
std::vector<std::string> corpusfiles(const std::string &root, int every);

// The kit's gcc at kitgcc compiles the file at path (under root) at the
// tool's options, as C or, through a main.cpp that includes it, as C++,
// in folder; its exit status and output.
struct compileresult {
  int status = -1;
  std::string output;
};
compileresult compilefile(const std::string &kitgcc, const std::string &root, const std::string &path, language as,
                          const std::string &folder);

// Makes, in folder, a copy of the kit's gcc that does not load the checks
// (its lib is the kit's); returns its path, or "" when the kit's gcc has
// no line that loads them.
std::string gccwithoutchecks(const std::string &kit, const std::string &folder);
