// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "process.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program in a forked child and takes its wall time and peak memory when it is reaped. A
// failed fork throws, but a failed setup or exec shows only as status 126 or 127, so callers have
// to check the status.
finished runmeasured(const launch &what) {
  std::vector<std::string> words = what.argv;
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0)
    throw std::runtime_error("fork failed");
  if (child == 0) {
    int in = open("/dev/null", O_RDONLY);
    // Opened before the chdir below, so a relative output path counts from the parent's folder,
    // not from the launch's.
    int out = open(what.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(what.folder.c_str()) != 0)
      _exit(126);
    for (const std::string &entry : what.environment)
      putenv(const_cast<char *>(entry.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  int waitstatus = 0;
  rusage usage = {};
  // A signal can interrupt the wait; waiting again ensures that the status and usage are filled in
  // before they are read.
  while (wait4(child, &waitstatus, 0, &usage) < 0) {
  }
  auto end = std::chrono::steady_clock::now();

  finished result;
  result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : 128 + WTERMSIG(waitstatus);
  result.seconds = std::chrono::duration<double>(end - start).count();
  result.peakkib = usage.ru_maxrss;
  return result;
}
