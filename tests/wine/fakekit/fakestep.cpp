// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Control files and call log of the fake DevKit Advance programs. Their messages go
// to standard output, so a transcript of the build run shows where they came.
#include "fakestep.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

void recordcall(const char *tool, int argc, char **argv) {
  std::ofstream log("toolcalls.log", std::ios::binary | std::ios::app);
  log << tool;
  for (int i = 1; i < argc; ++i) log << ' ' << argv[i];
  log << '\n';
}

bool readfile(const std::string &path, std::string &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

bool writefile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// The status held in fail-<step>.txt, or -1 when the file is absent.
static int askedfailure(const char *step) {
  std::string status;
  if (!readfile(std::string("fail-") + step + ".txt", status)) return -1;
  return std::atoi(status.c_str());
}

// Whether nooutput-<step>.txt is present.
static bool askednooutput(const char *step) {
  std::string ignored;
  return readfile(std::string("nooutput-") + step + ".txt", ignored);
}

// Control files first, then the input; the output is made from the input by the caller.
static int runstep(const char *step, const std::string &input, const std::string &output,
                   std::string (*make)(const std::string &, const std::string &),
                   const std::string &given) {
  int failure = askedfailure(step);
  if (failure >= 0) {
    std::printf("fake %s: failing with status %d\n", step, failure);
    return failure;
  }
  std::string bytes;
  if (!readfile(input, bytes)) {
    std::printf("fake %s: %s: No such file or directory\n", step, input.c_str());
    return 1;
  }
  if (askednooutput(step)) return 0;
  if (!writefile(output, make(given, bytes))) {
    std::printf("fake %s: cannot write %s\n", step, output.c_str());
    return 1;
  }
  return 0;
}

int fakestep(const char *step, const std::string &input, const std::string &output,
             const std::string &prefix) {
  return runstep(step, input, output,
                 [](const std::string &given, const std::string &in) { return given + in; },
                 prefix);
}

int fakestepfixed(const char *step, const std::string &input, const std::string &output,
                  const std::string &bytes) {
  return runstep(step, input, output,
                 [](const std::string &given, const std::string &) { return given; }, bytes);
}
