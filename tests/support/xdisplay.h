// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A display of our own for programs with windows: Xvfb, and the X programs that find,
// name, press keys into and photograph windows on it (xdotool, xwd).
#pragma once

#include "picture.h"
#include "run.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Xvfb started on a display number it picks itself (-displayfd), so that runs side by
// side never share one; ended with the object.
struct virtualdisplay {
  virtualdisplay();
  ~virtualdisplay();
  virtualdisplay(const virtualdisplay &) = delete;
  virtualdisplay &operator=(const virtualdisplay &) = delete;
  std::string name;   // ":N", or "" when Xvfb did not start
  std::string error;  // why it did not
  pid_t server = -1;
  std::string logfolder;
};

// The X programs the tests need that are not installed, each with the Debian
// package that brings it; "" when all are there.
std::string missingxprograms();

// Runs an X program (e.g. XDOTOOL) on the display and waits for it.
runresult runonx(const std::string &display, const std::string &program, const std::vector<std::string> &args);

// Checks done every 50 ms until done() holds or the program ends; false when it ended first.
bool waitwhilerunning(pid_t program, const std::function<bool()> &done);

// The id of the first window of the given class on the display, waiting while owner
// runs for one to appear; "" when owner ended first.
std::string findwindow(const std::string &display, const std::string &windowclass, pid_t owner);

// The window's title as its WM_NAME holds it.
std::string windowtitle(const std::string &display, const std::string &window);

// Gives the window the keyboard focus and presses and releases a key (an X keysym name such
// as "space") through the XTEST extension, as a person at the keyboard would.
bool presskey(const std::string &display, const std::string &window, const std::string &key);

// What the window shows now; on failure returns false and says why.
bool capturewindow(const std::string &display, const std::string &window, picture &shot, std::string &error);

// Where the X programs are.
extern const char *const xdotoolprogram;
extern const char *const xwdprogram;
extern const char *const xtermprogram;
