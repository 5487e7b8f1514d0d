// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The real binary on a real pseudo-terminal: colours arrive in order around the
// toolchain's own output, the key-press pause reads raw, and every ending (a finished
// run, a failed stage, Ctrl-C, a terminating signal) and every stop (Ctrl-Z) gives the
// terminal back as it was found: modes, colours and window title.
#include "fakeproject.h"
#include "runtool.h"
#include "terminalrun.h"
#include "files.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char *const fakegcc = "#!/bin/sh\n"
                            "[ -e ../kit/fail ] && { echo compiler complains; exit 1; }\n"
                            "if [ \"$1\" = -c ]; then echo compiler speaks; touch main.o; else touch main.elf; fi\n";
const char *const fakeobjcopy = "#!/bin/sh\nprintf 'ROM' > main.gba\n";
const char *const fakegbafix = "#!/bin/sh\nexit 0\n";

const std::string prompt = "Press any key to continue . . . ";
const std::string progress = "The ROM source code is being checked.";
const std::string reset = "\x1b[0m";
const std::string savetitle = "\x1b[22;0t";
const std::string settitle = "\x1b]0;VelmoraGBA v1.9c\x07";
const std::string restoretitle = "\x1b[23;0t";
const std::string clear = "\x1b[H\x1b[2J";

using moment = std::function<bool(const std::string &screen, pid_t tool)>;

// Once the text is on the screen.
moment onscreen(const std::string &text) {
  return [text](const std::string &screen, pid_t) { return screen.find(text) != std::string::npos; };
}

// Once the prompt is on the screen, after giving the pause time to switch the terminal to raw mode.
bool pausing(const std::string &screen, pid_t) {
  if (screen.find(prompt) == std::string::npos)
    return false;
  usleep(200000);
  return true;
}

class ptytest : public fakeproject {
protected:
  void SetUp() override {
    fakeproject::SetUp();
    installkit(fakegcc, fakeobjcopy, fakegbafix);
  }

  // The environment of a run: the stand-in kit, a terminal that takes colours, a UTF-8 locale.
  std::vector<std::string> environment(std::vector<std::string> extra = {}) {
    std::vector<std::string> env = {"DEVKITADV=" + kit, "TERM=xterm", "NO_COLOR", "LANG", "LC_CTYPE",
                                    "LC_ALL=C.UTF-8"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  // Runs the tool on a terminal and types `key` once it asks for one.
  terminalrun run(char key, std::vector<std::string> extra = {}) {
    return runonterminal(project, environment(extra), key, pausing);
  }
};

// Checks that the pieces stand in the text in this order.
void expectinorder(const std::string &text, const std::vector<std::string> &pieces) {
  size_t at = 0;
  for (const std::string &piece : pieces) {
    size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << ::testing::PrintToString(piece)
                                        << "\nin: " << ::testing::PrintToString(text.substr(at));
    at = found + piece.size();
  }
}

// Checks that the terminal was left as found: its own colours, its own title, the same modes.
void expectgivenback(const terminalrun &r) {
  EXPECT_EQ(lastsgr(r.screen), reset) << ::testing::PrintToString(r.screen);
  EXPECT_EQ(countof(r.screen, savetitle), 1u);
  EXPECT_EQ(countof(r.screen, restoretitle), 1u);
  EXPECT_GT(r.screen.rfind(restoretitle), r.screen.rfind(settitle)) << "the title is put back after it was set";
  EXPECT_TRUE(samemodes(r.afterwards, r.found)) << "terminal modes changed";
}

TEST_F(ptytest, coloursframethetoolchainsoutput) {
  terminalrun r = run('#');
  EXPECT_EQ(r.status, 0);
  expectinorder(r.screen, {
                              savetitle,
                              settitle,
                              clear,
                              "\x1b[0;93;43mVelmoraGBA v1.9c",
                              "\x1b[0;94;49mThe ROM source code is being checked.",
                              "\x1b[0;91;49m",
                              "compiler speaks",
                              "\x1b[0;92;49mNo errors were found.",
                              "\x1b[0;94;49mMaking an .elf file",
                              "\x1b[0;91;49m",
                              "\x1b[0;92;49mELF Built! \u263b\r\n",
                              "\x1b[0;94;49mMaking GBA ROM file",
                              "\x1b[0;91;49m",
                              "\x1b[0;92;49mROM Built! \u263b\r\n",
                              "\x1b[0;95;45m" + prompt,
                              reset,
                              clear,
                          });
  EXPECT_EQ(r.screen.substr(r.screen.size() - clear.size()), clear) << "the closing clear comes last";
  EXPECT_EQ(r.screen.find("\x1b[3J"), std::string::npos) << "the scrollback is kept";
  EXPECT_EQ(r.screen.find(";40m"), std::string::npos) << "no black background over the terminal's own";
  EXPECT_EQ(r.screen.find('\x02'), std::string::npos);
  EXPECT_EQ(r.screen.find('#'), std::string::npos) << "the key is read without echo";
  EXPECT_FALSE(r.beforetyping.c_lflag & ICANON);
  EXPECT_FALSE(r.beforetyping.c_lflag & ECHO);
  expectgivenback(r);
}

// One way for a run to end early: the moment and what is typed or sent then.
struct endingcase {
  const char *name;
  const char *when;  // text on the screen after which the ending comes
  int signal;        // sent to the tool, or 0 to type key
  char key;
  int status;        // the tool's exit status
};

void PrintTo(const endingcase &c, std::ostream *os) { *os << c.name; }

class endingtest : public ptytest, public ::testing::WithParamInterface<endingcase> {};

TEST_P(endingtest, givestheterminalback) {
  const endingcase &c = GetParam();
  writefile(kit + "/fail", "");
  bool keywait = std::string(c.when) == prompt;
  terminalrun r = runonterminal(project, environment(), {terminalstep{[&](const std::string &screen, pid_t tool) {
                                  if (!(keywait ? pausing(screen, tool) : onscreen(c.when)(screen, tool)))
                                    return false;
                                  return c.signal == 0 || kill(tool, c.signal) == 0;
                                }, c.signal == 0 ? std::string(1, c.key) : std::string()}});
  ASSERT_TRUE(r.typed) << r.screen;
  EXPECT_EQ(r.status, c.status);
  expectgivenback(r);
}

INSTANTIATE_TEST_SUITE_P(
    endings, endingtest,
    ::testing::Values(endingcase{"failedstage", "Errors were found.", 0, '#', 1},
                      endingcase{"ctrlcinstagepause", "The ROM source code is being checked.", 0, '\x03', 128 + SIGINT},
                      endingcase{"ctrlcinkeywait", "Press any key to continue . . . ", 0, '\x03', 128 + SIGINT},
                      endingcase{"terminateinkeywait", "Press any key to continue . . . ", SIGTERM, 0, 128 + SIGTERM},
                      endingcase{"hangupinstagepause", "The ROM source code is being checked.", SIGHUP, 0,
                                 128 + SIGHUP}),
    [](const ::testing::TestParamInfo<endingcase> &param) { return std::string(param.param.name); });

TEST_F(ptytest, ctrlzinthekeywaitstopsandcontinues) {
  terminalrun r = runonterminal(
      project, environment(),
      {
          terminalstep{pausing, "\x1a"},
          terminalstep{onscreen("[jobshell: stopped]"), "fg\r"},
          // Continued: the colour comes back, then the raw mode.
          terminalstep{[](const std::string &screen, pid_t tool) {
                         size_t stopped = screen.find("[jobshell: stopped]");
                         return screen.find("\x1b[0;95;45m", stopped) != std::string::npos && pausing(screen, tool);
                       },
                       "#"},
      },
      {JOBSHELL, toolpath()});
  ASSERT_TRUE(r.typed) << r.screen;
  EXPECT_EQ(r.status, 0);
  std::string beforestop = r.screen.substr(0, r.screen.find("[jobshell: stopped]"));
  EXPECT_EQ(lastsgr(beforestop), reset) << "stopped in the tool's colours";
  EXPECT_EQ(beforestop.substr(beforestop.rfind("\x1b[")).rfind(restoretitle, 0), 0u) << "title not put back";
  ASSERT_EQ(r.beforeeach.size(), 3u);
  EXPECT_TRUE(samemodes(r.beforeeach[1], r.found)) << "the shell got the terminal in another mode";
  EXPECT_FALSE(r.beforeeach[2].c_lflag & ICANON) << "continued without raw mode";
  EXPECT_FALSE(r.beforeeach[2].c_lflag & ECHO);
  EXPECT_EQ(r.screen.find('#'), std::string::npos) << "the key is read without echo";
  std::string continued = r.screen.substr(r.screen.find("[jobshell: stopped]"));
  expectinorder(continued, {savetitle, settitle, "\x1b[0;95;45m", reset, restoretitle, clear});
  EXPECT_EQ(lastsgr(r.screen), reset);
  EXPECT_TRUE(samemodes(r.afterwards, r.found));
}

TEST_F(ptytest, nocolorturnsoffcolouronlywhennotempty) {
  terminalrun empty = run('#', {"NO_COLOR="});
  EXPECT_NE(empty.screen.find("\x1b[0;93;43m"), std::string::npos) << "an empty NO_COLOR counts as unset";

  terminalrun set = run('#', {"NO_COLOR=1", "LC_ALL=C"});
  EXPECT_EQ(set.status, 0);
  EXPECT_EQ(lastsgr(set.screen), "") << "no colour at all";
  expectinorder(set.screen, {savetitle, settitle, clear, "ELF Built! \x02\r\n", restoretitle, clear});
  EXPECT_EQ(set.screen.find("\u263b"), std::string::npos) << "the smiley needs a UTF-8 locale";
  EXPECT_TRUE(samemodes(set.afterwards, set.found));
}

TEST_F(ptytest, ignoredhangupstaysignoredinthepause) {
  // Started the way nohup starts a program: hang-up ignored, which the tool inherits.
  struct sigaction ignore = {}, previous;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &previous);
  bool hungup = false;
  terminalrun r = runonterminal(project, environment(), '#', [&](const std::string &screen, pid_t tool) {
    if (!pausing(screen, tool))
      return false;
    if (!hungup) {
      hungup = kill(tool, SIGHUP) == 0;
      return false;  // the key comes on the next look
    }
    return true;
  });
  sigaction(SIGHUP, &previous, nullptr);
  EXPECT_TRUE(hungup);
  EXPECT_EQ(r.status, 0) << "the hang-up ended the tool";
  expectgivenback(r);
}

}  // namespace
