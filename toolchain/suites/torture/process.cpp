// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "process.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

commandresult runcommand(const std::vector<std::string> &args, const std::string &folder) {
  commandresult result;
  if (args.empty()) return result;
  // Everything the child needs is made before fork: between fork and exec
  // it only calls what is safe in a child of a threaded process. The pipe
  // is closed on exec, so programs other threads start do not hold it open.
  std::vector<char *> argv;
  argv.reserve(args.size() + 1);
  for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeends[2];
  if (pipe2(pipeends, O_CLOEXEC) != 0) {
    result.output = "cannot make a pipe";
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || dup2(input, 0) < 0 || dup2(pipeends[1], 1) < 0 || dup2(pipeends[1], 2) < 0 ||
        chdir(folder.c_str()) != 0)
      _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeends[1]);
  if (child < 0) {
    close(pipeends[0]);
    result.output = "cannot start " + args[0];
    return result;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeends[0], buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
