// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "xdisplay.h"

#include "files.h"
#include "xwd.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Gives tests an X display of their own and works its windows through outside programs.
// virtualdisplay starts Xvfb and learns from a pipe which display number it took; callers pass the
// resulting name on to runonx, which sets DISPLAY for xdotool and xwd. findwindow yields the id
// that windowtitle, presskey and capturewindow take. Check name before using the display, since a
// server that did not start leaves it empty and sets error.
const char *const xdotoolprogram = XDOTOOL_PROGRAM;
const char *const xwdprogram = XWD_PROGRAM;
const char *const xtermprogram = XTERM_PROGRAM;

namespace {

// An X program the tests use and the Debian package that brings it.
struct xprogram {
  const char *path;
  const char *package;
};

const xprogram xprograms[] = {
    {XVFB_PROGRAM, "xvfb"},
    {XDOTOOL_PROGRAM, "xdotool"},
    {XWD_PROGRAM, "x11-apps"},
    {XTERM_PROGRAM, "xterm"},
};

// Reads the display number Xvfb writes to the pipe once it takes clients; "" when it ended first.
std::string readdisplaynumber(int pipe) {
  std::string number;
  char c;
  while (read(pipe, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

}  // namespace

virtualdisplay::virtualdisplay() {
  if (access(XVFB_PROGRAM, X_OK) != 0) {
    error = std::string("Xvfb is missing (") + XVFB_PROGRAM + "): install the Debian package xvfb";
    return;
  }
  logfolder = maketempfolder("xvfb");
  std::string log = logfolder + "/xvfb.log";
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = "no pipe for Xvfb's display number";
    return;
  }
  server = fork();
  if (server == 0) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // pipe2 marked both ends close-on-exec; Xvfb has to inherit this one, so the child clears the
    // mark.
    fcntl(ends[1], F_SETFD, 0);
    std::string fd = std::to_string(ends[1]);
    execl(XVFB_PROGRAM, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
          static_cast<char *>(nullptr));
    _exit(127);
  }
  // The parent's write end must go before the reading starts, or a server that ended early would
  // leave read waiting instead of giving end of file.
  close(ends[1]);
  std::string number = server > 0 ? readdisplaynumber(ends[0]) : "";
  close(ends[0]);
  if (number.empty()) {
    error = "Xvfb did not start: " + readfile(log);
    return;
  }
  name = ":" + number;
}

virtualdisplay::~virtualdisplay() {
  if (server > 0) {
    // The check for a positive server matters: kill with -1 would signal every process we may
    // signal.
    kill(server, SIGTERM);
    waitprogram(server);
  }
  if (!logfolder.empty()) removetree(logfolder);
}

std::string missingxprograms() {
  std::string missing;
  for (const xprogram &program : xprograms)
    if (access(program.path, X_OK) != 0)
      missing += std::string(missing.empty() ? "" : ", ") + program.path + " (Debian package " + program.package + ")";
  return missing;
}

runresult runonx(const std::string &display, const std::string &program, const std::vector<std::string> &args) {
  return runprogram(program, args, ".", {"DISPLAY=" + display});
}

bool waitwhilerunning(pid_t program, const std::function<bool()> &done) {
  for (;;) {
    if (done()) return true;
    // Zero means still running. Once the program has ended, this call collects its exit status, so
    // a later waitprogram on it returns -1.
    if (waitpid(program, nullptr, WNOHANG) != 0) return false;
    usleep(50000);
  }
}

std::string findwindow(const std::string &display, const std::string &windowclass, pid_t owner) {
  std::string window;
  waitwhilerunning(owner, [&] {
    runresult search = runonx(display, xdotoolprogram, {"search", "--class", windowclass});
    // Of several ids, a line each, the first is kept: "101\n102\n" gives "101". Empty output stays
    // empty and the search is repeated.
    window = search.out.substr(0, search.out.find('\n'));
    return !window.empty();
  });
  return window;
}

std::string windowtitle(const std::string &display, const std::string &window) {
  std::string title = runonx(display, xdotoolprogram, {"getwindowname", window}).out;
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

bool presskey(const std::string &display, const std::string &window, const std::string &key) {
  // The key command names no window and reaches whichever has the focus, so --sync waits for the
  // focus to move first; if that fails, no key is sent.
  return runonx(display, xdotoolprogram, {"windowfocus", "--sync", window}).status == 0 &&
         runonx(display, xdotoolprogram, {"key", key}).status == 0;
}

bool capturewindow(const std::string &display, const std::string &window, picture &shot, std::string &error) {
  runresult dump = runonx(display, xwdprogram, {"-id", window, "-silent"});
  if (dump.status != 0) {
    error = "xwd failed: " + dump.err;
    return false;
  }
  return readxwd(dump.out, shot, error);
}
