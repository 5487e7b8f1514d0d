// The real binary on a real pseudo-terminal: colours arrive in order around the
// toolchain's own output, and the key-press pause puts the terminal back as it was.
#include "fakeproject.h"
#include "runtool.h"
#include "files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char *const fakegcc = "#!/bin/sh\n"
                            "if [ \"$1\" = -c ]; then echo compiler speaks; touch main.o; else touch main.elf; fi\n";
const char *const fakeobjcopy = "#!/bin/sh\nprintf 'ROM' > main.gba\n";
const char *const fakegbafix = "#!/bin/sh\nexit 0\n";

struct ptyrun {
  std::string screen;   // every byte the terminal received
  termios duringpause;  // the terminal's mode while the pause waited
  termios afterwards;   // and once the tool had ended
  int status;
};

class ptytest : public fakeproject {
protected:
  void SetUp() override {
    fakeproject::SetUp();
    script("bin/gcc", fakegcc);
    script("bin/objcopy", fakeobjcopy);
    script("tools/gbafix", fakegbafix);
  }

  // Runs the tool on a terminal and types `key` once it asks for one.
  ptyrun run(char key) {
    int master;
    winsize size = {24, 80, 0, 0};
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
      if (chdir(project.c_str()) != 0)
        _exit(126);
      setenv("DEVKITADV", kit.c_str(), 1);
      setenv("TERM", "xterm", 1);
      unsetenv("NO_COLOR");
      execl(toolpath(), toolpath(), static_cast<char *>(nullptr));
      _exit(127);
    }
    ptyrun result{};
    bool typed = false;
    char buffer[4096];
    for (;;) {
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;  // EIO once the tool has ended
      result.screen.append(buffer, static_cast<size_t>(got));
      if (!typed && result.screen.find("Press any key to continue . . . ") != std::string::npos) {
        usleep(200000);  // let the pause switch the terminal to raw mode
        tcgetattr(master, &result.duringpause);
        if (write(master, &key, 1) != 1)
          break;
        typed = true;
      }
    }
    tcgetattr(master, &result.afterwards);
    int waitstatus;
    waitpid(child, &waitstatus, 0);
    result.status = WIFEXITED(waitstatus) ? WEXITSTATUS(waitstatus) : 128 + WTERMSIG(waitstatus);
    close(master);
    return result;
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
  ptyrun r = run('#');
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
  EXPECT_FALSE(r.duringpause.c_lflag & ICANON);
  EXPECT_FALSE(r.duringpause.c_lflag & ECHO);
  EXPECT_TRUE(r.afterwards.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ECHO);
}

TEST_F(ptytest, ctrlcinthepauserestorestheterminal) {
  ptyrun r = run('\x03');
  EXPECT_EQ(r.status, 128 + SIGINT);
  EXPECT_FALSE(r.duringpause.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ICANON);
  EXPECT_TRUE(r.afterwards.c_lflag & ECHO);
}

}  // namespace
