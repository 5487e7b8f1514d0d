// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "shell/spawn.h"

#include "process/endingsignals.h"
#include "shell/toolpath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

namespace {

// Says which file was looked for and how the toolchain folder is chosen.
void complainnotrun(const std::string &program, const std::string &path, int error) {
  const char *devkitadv = std::getenv("DEVKITADV");
  std::string where = devkitadv != nullptr && *devkitadv != '\0'
                          ? std::string("DEVKITADV is set to ") + devkitadv
                          : std::string("DEVKITADV is not set, so ") + defaultkitdir() + " is used";
  std::fprintf(stderr,
               "velmoragba: cannot run %s: %s: %s\n"
               "velmoragba: the DEVKITADV environment variable selects the toolchain folder (%s)\n",
               program.c_str(), path.c_str(), std::strerror(error), where.c_str());
}

// Exit code of a finished child; a signal gives 128 plus its number, as shells report it.
int exitstatus(int waitstatus) {
  if (WIFEXITED(waitstatus))
    return WEXITSTATUS(waitstatus);
  if (WIFSIGNALED(waitstatus))
    return 128 + WTERMSIG(waitstatus);
  return 1;
}

}  // namespace

int runprogram(const std::vector<std::string> &words, bool discardoutput) {
  const std::string &program = words[0];
  std::string path = maptoolpath(program, toolchainroot(std::getenv("DEVKITADV")));
  if (path.empty()) {
    std::fprintf(stderr, "velmoragba: cannot run %s: only programs under C:\\devkitadv are known here\n",
                 program.c_str());
    return 1;
  }

  std::vector<char *> argv;
  argv.reserve(words.size() + 1);
  for (const std::string &word : words)
    argv.push_back(const_cast<char *>(word.c_str()));
  argv[0] = const_cast<char *>(path.c_str());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (discardoutput)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  // From its start, the program goes wherever an ending signal takes the tool; the signals
  // wait until it is in place, and the program itself starts with the tool's usual mask.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  int error;
  std::optional<endingsignalchild> takenalong;
  {
    endingsignalsblocked quiet;
    posix_spawnattr_setsigmask(&attributes, &quiet.previous);
    error = posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
    if (error == 0)
      takenalong.emplace(child);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    complainnotrun(program, path, error);
    return 127;
  }

  int waitstatus;
  while (waitpid(child, &waitstatus, 0) < 0) {
    if (errno != EINTR)
      return 1;
  }
  return exitstatus(waitstatus);
}
