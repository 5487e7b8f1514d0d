// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A minimal job-control shell for terminal tests: runs one program as a foreground job on
// its controlling terminal. When the job stops, it takes the terminal back, says
// "[jobshell: stopped]", waits for a line typed in the terminal's own mode and continues
// the job in the foreground, as `fg` does. Ends with the job's exit status.
// Usage: jobshell PROGRAM [ARGUMENT...]
#include <csignal>
#include <initializer_list>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char *argv[]) {
  if (argc < 2)
    return 2;
  for (int ignored : {SIGTSTP, SIGTTIN, SIGTTOU})
    signal(ignored, SIG_IGN);

  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    for (int ignored : {SIGTSTP, SIGTTIN, SIGTTOU})
      signal(ignored, SIG_DFL);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);

  for (;;) {
    int status;
    if (waitpid(job, &status, WUNTRACED) != job)
      return 1;
    if (WIFEXITED(status))
      return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
      return 128 + WTERMSIG(status);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    std::fputs("\r\n[jobshell: stopped]\r\n", stdout);
    std::fflush(stdout);
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
      return 1;
    tcsetpgrp(STDIN_FILENO, job);
    kill(-job, SIGCONT);
  }
}
