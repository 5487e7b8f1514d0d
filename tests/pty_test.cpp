// The real binary on a real pseudo-terminal: colours arrive in order around the
// toolchain's own output, and the key-press pause puts the terminal back as it was.
#include "fakeproject.h"
#include "terminalrun.h"
#include "files.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char *const fakegcc = "#!/bin/sh\n"
                            "if [ \"$1\" = -c ]; then echo compiler speaks; touch main.o; else touch main.elf; fi\n";
const char *const fakeobjcopy = "#!/bin/sh\nprintf 'ROM' > main.gba\n";
const char *const fakegbafix = "#!/bin/sh\nexit 0\n";

class ptytest : public fakeproject {
protected:
  void SetUp() override {
    fakeproject::SetUp();
    installkit(fakegcc, fakeobjcopy, fakegbafix);
  }

  // Runs the tool on a terminal and types `key` once it asks for one.
  terminalrun run(char key) {
    return runonterminal(project, {"DEVKITADV=" + kit, "TERM=xterm", "NO_COLOR"}, key,
                         [](const std::string &screen, pid_t) { return pausing(screen); });
  }

  // Tells, once the prompt is on the screen, and after giving the pause time to switch the
  // terminal to raw mode, that the tool waits for a key.
  static bool pausing(const std::string &screen) {
    if (screen.find("Press any key to continue . . . ") == std::string::npos)
      return false;
    usleep(200000);
    return true;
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

TEST_F(ptytest, coloursframethetoolchainsoutput) {
  terminalrun r = run('#');
  EXPECT_EQ(r.status, 0);
  expectinorder(r.screen, {
                              "\x1b]0;VelmoraGBA v1.9c\x07",
                              "\x1b[H\x1b[2J\x1b[3J",
                              "\x1b[0;93;43mVelmoraGBA v1.9c",
                              "\x1b[0;94;40mThe ROM source code is being checked.",
                              "\x1b[0;91;40m",
                              "compiler speaks",
                              "\x1b[0;92;40mNo errors were found.",
                              "\x1b[0;94;40mMaking an .elf file",
                              "\x1b[0;91;40m",
                              "\x1b[0;92;40mELF Built! \x02",
                              "\x1b[0;94;40mMaking GBA ROM file",
                              "\x1b[0;91;40m",
                              "\x1b[0;92;40mROM Built! \x02",
                              "\x1b[0;95;45mPress any key to continue . . . ",
                              "\x1b[H\x1b[2J\x1b[3J",
                          });
  EXPECT_EQ(r.screen.find('#'), std::string::npos) << "the key is read without echo";
  EXPECT_FALSE(r.beforetyping.c_lflag & ICANON);
  EXPECT_FALSE(r.beforetyping.c_lflag & ECHO);
  EXPECT_TRUE(r.afterwards.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ECHO);
}

TEST_F(ptytest, ctrlcinthepauserestorestheterminal) {
  terminalrun r = run('\x03');
  EXPECT_EQ(r.status, 128 + SIGINT);
  EXPECT_FALSE(r.beforetyping.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ECHO);
}

TEST_F(ptytest, ignoredhangupstaysignoredinthepause) {
  // Started the way nohup starts a program: hang-up ignored, which the tool inherits.
  struct sigaction ignore = {}, previous;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &previous);
  bool hungup = false;
  terminalrun r = runonterminal(project, {"DEVKITADV=" + kit, "TERM=xterm"}, '#',
                                [&](const std::string &screen, pid_t tool) {
                                  if (!pausing(screen))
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
  EXPECT_TRUE(r.afterwards.c_lflag & ECHO);
}

}  // namespace
