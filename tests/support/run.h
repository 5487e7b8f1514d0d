// Running a real program from a test and collecting what it did.
#pragma once

#include <string>
#include <vector>

// How a finished program ended and what it wrote.
struct runresult {
  int status = -1;  // exit status, 128 + the signal's number when killed by one
  std::string out;
  std::string err;
};

// Runs program with args in folder, stdin from /dev/null, with the extra
// NAME=value pairs added to the environment; waits for it to end.
runresult runprogram(const std::string &program, const std::vector<std::string> &args,
                     const std::string &folder = ".", const std::vector<std::string> &extraenv = {});
