// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The command interpreter on POSIX: our own, for the tool's fixed command lines.
// Nothing is handed to a shell.
#include "shell/builtins.h"
#include "shell/commandline.h"
#include "shell/shell.h"
#include "shell/spawn.h"
#include "shell/toolpath.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// Parses one command line, picks a built-in by its lower-cased first word or else starts a
// program, and hands back the status that one returned. A line the parser rejects ends with status
// 1 before anything runs, and a line without words succeeds at once. The parser's discard flag
// reaches cls, pause and programs, but not del and copy.
std::string lowercase(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int runcommand(const char *line) {
  // A child program writes straight to the shared descriptor, so text still buffered here has to
  // go out first or it would appear after the child's output.
  std::fflush(stdout);
  commandline command = parsecommandline(line);
  if (!command.error.empty()) {
    std::fprintf(stderr, "velmoragba: %s: %s\n", line, command.error.c_str());
    return 1;
  }
  if (command.words.empty())
    return 0;

  // Only this copy is lowered for the comparison; runprogram gets the words as typed, since file
  // names on POSIX depend on letter case.
  std::string name = lowercase(command.words[0]);
  std::vector<std::string> args(command.words.begin() + 1, command.words.end());
  int status;
  if (name == "del")
    status = deletefiles(args);
  else if (name == "copy")
    status = copyfiles(args);
  else if (name == "cls")
    status = clearscreen(command.discardoutput);
  else if (name == "pause")
    status = waitforkey(command.discardoutput);
  else
    status = runprogram(command.words, command.discardoutput);
  std::fflush(stdout);
  return status;
}

const char *toolchainlocation() {
  // Static, so the pointer returned from c_str() stays valid after the call.
  static const std::string location = std::string("the folder named by DEVKITADV, else ") + defaultkitdir();
  return location.c_str();
}
