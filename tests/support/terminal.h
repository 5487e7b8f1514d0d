// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Programs on a fresh pseudo-terminal, with keys typed at chosen moments, and what
// the terminal received.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <vector>

// Keys to type once a moment has come.
struct terminalstep {
  std::function<bool(const std::string &screen, pid_t program)> when;  // given the screen so far
  std::string keys;
};

// How a run on the terminal went.
struct terminalrun {
  int status;                       // exit status, 128 + signal when killed
  bool typed;                       // every step's keys went in before the program ended
  std::string screen;               // every byte the terminal received
  termios found;                    // the terminal's mode before the program started
  termios beforetyping;             // just before the first step's keys went in
  std::vector<termios> beforeeach;  // just before each step's keys went in
  termios afterwards;               // once the program and everything it started had let go
};

// Runs command (program and arguments) in folder on a pseudo-terminal, as the leader of its
// own session. Environment entries NAME=value are added, a bare NAME is removed. Each step's
// keys are typed, in order, as soon as its moment comes.
terminalrun runonterminal(const std::string &folder, const std::vector<std::string> &environment,
                          const std::vector<terminalstep> &steps, const std::vector<std::string> &command);

// The last SGR (colour) sequence on the screen, or "" when there is none.
std::string lastsgr(const std::string &screen);

// How often a piece of text occurs on the screen.
size_t countof(const std::string &screen, const std::string &piece);

// Tells whether two terminal modes are the same in every flag and control character.
bool samemodes(const termios &a, const termios &b);
