// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "recorder.h"

#include "console/console.h"
#include "shell/shell.h"
#include "sleep.h"

#include <cstdio>

// The log is created on the first call and shared by all the functions below; entries stay until
// the caller clears them.
std::vector<std::string> &recorded() {
  static std::vector<std::string> events;
  return events;
}

std::map<std::string, int> &commandstatus() {
  static std::map<std::string, int> statuses;
  return statuses;
}

// At least two hex digits: 10 is logged as "color 0x0A". The longest entry, "color 0xFFFF", fits
// the buffer.
void setcolor(unsigned short attribute) {
  char text[16];
  std::snprintf(text, sizeof text, "color 0x%02X", attribute);
  recorded().push_back(text);
}

void writeline(const char *text) { recorded().push_back(std::string("line ") + text); }
void writelineend() { recorded().push_back("lineend"); }
void settitle(const char *title) { recorded().push_back(std::string("title ") + title); }
void restoreconsole() { recorded().push_back("restore"); }

// Logged before the lookup, so failing commands are recorded too. find adds no entry for an
// unlisted command.
int runcommand(const char *line) {
  recorded().push_back(std::string("run ") + line);
  auto found = commandstatus().find(line);
  return found == commandstatus().end() ? 0 : found->second;
}

void sleepms(unsigned milliseconds) { recorded().push_back("sleep " + std::to_string(milliseconds)); }
