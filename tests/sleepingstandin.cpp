// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A toolchain program that takes its time: it notes its process number and
// its parent's (the tool's), sleeps, and only then writes its output file,
// as a compiler still at work would. With "ignoreterm" it ignores SIGTERM,
// as some programs do. With "countinterrupts" it notes each SIGINT in
// PIDFILE.signals, a line each, and ends by SIGINT a moment after the first,
// so that a second one sent after it is noted too.
// Usage: sleepingstandin PIDFILE OUTPUT [ignoreterm|countinterrupts]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int signalsfile = -1;
volatile sig_atomic_t interrupted = 0;

void noteinterrupt(int) {
  const char line[] = "SIGINT\n";
  if (write(signalsfile, line, sizeof line - 1) < 0) {
  }
  interrupted = 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3)
    return 2;
  std::string mode = argc > 3 ? argv[3] : "";
  if (mode == "ignoreterm")
    std::signal(SIGTERM, SIG_IGN);
  if (mode == "countinterrupts") {
    signalsfile = open((std::string(argv[1]) + ".signals").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::signal(SIGINT, noteinterrupt);
  }
  // The numbers first, then the line end: a reader waits for the whole line.
  if (FILE *pidfile = std::fopen(argv[1], "w")) {
    std::fprintf(pidfile, "%ld %ld\n", static_cast<long>(getpid()), static_cast<long>(getppid()));
    std::fclose(pidfile);
  }
  struct timespec left = {20, 0};
  while (nanosleep(&left, &left) != 0) {
    if (interrupted) {
      struct timespec moment = {0, 300 * 1000 * 1000};
      while (nanosleep(&moment, &moment) != 0) {
      }
      std::signal(SIGINT, SIG_DFL);
      std::raise(SIGINT);
    }
  }
  FILE *output = std::fopen(argv[2], "w");
  if (output == nullptr)
    return 1;
  std::fputs("written after the tool was told to stop\n", output);
  std::fclose(output);
  return 0;
}
