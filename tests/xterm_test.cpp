// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The tool in a real terminal emulator: xterm on a display of our own, examples/hello
// built with the kit, the closing key pressed at the keyboard. During the run the
// window shows the tool's title and colours; after the key the window has the title it
// had before, and the closing clear leaves only xterm's own colours on the screen.
#include "files.h"
#include "picture.h"
#include "run.h"
#include "xdisplay.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string prompt = "Press any key to continue . . . ";
const std::string clear = "\x1b[H\x1b[2J";
const std::string ownertitle = "xterm before the run";
const std::string tooltitle = "VelmoraGBA v1.9c";
// xterm's colours, set on its command line so that no X resource changes them.
const unsigned long background = 0xFFFFFF;
const unsigned long foreground = 0x000000;

// How many pixels show a colour other than xterm's background and foreground.
unsigned long colouredpixels(const picture &shot) {
  unsigned long count = 0;
  for (unsigned y = 0; y < shot.height; ++y)
    for (unsigned x = 0; x < shot.width; ++x) {
      unsigned long colour = pixelat(shot, x, y);
      if (colour != background && colour != foreground) ++count;
    }
  return count;
}

// xterm running the tool in a fresh copy of examples/hello; its screen logged to a file.
class xtermrun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = missingxprograms();
    ASSERT_EQ(missing, "") << "the terminal tests need these X programs";
    ASSERT_NE(display.name, "") << display.error;
    base = maketempfolder("xterm");
    project = base + "/hello";
    ASSERT_EQ(mkdir(project.c_str(), 0755), 0);
    copyproject(HELLO_DIR, project);
    screenlog = base + "/screen.log";
    status = base + "/status";
    // The tool's exit status is written once it has ended; -hold keeps the window.
    xterm = startprogram(xtermprogram,
                         {"-T", ownertitle, "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry", "80x24", "-fg",
                          "black", "-bg", "white", "-cr", "black", "-hold", "-l", "-lf", screenlog, "-e",
                          "/bin/sh", "-c", "\"$0\"; echo $? > \"$1\"", VELMORAGBA, status},
                         base + "/xterm.out", project,
                         {"DISPLAY=" + display.name, "DEVKITADV=" KIT_DIR, "LC_ALL=C.UTF-8", "NO_COLOR"});
    ASSERT_GT(xterm, 0);
    window = findwindow(display.name, "xterm", xterm);
    ASSERT_NE(window, "") << "xterm opened no window: " << readfile(base + "/xterm.out");
  }

  void TearDown() override {
    if (xterm > 0) {
      kill(xterm, SIGTERM);
      waitprogram(xterm);
    }
    if (!base.empty()) removetree(base);
  }

  // What the terminal was sent so far.
  std::string screen() { return readfile(screenlog); }

  virtualdisplay display;
  std::string base, project, screenlog, status, window;
  pid_t xterm = -1;
};

TEST_F(xtermrun, titleandcoloursarextermsownafterthekey) {
  ASSERT_TRUE(waitwhilerunning(xterm, [&] { return screen().find(prompt) != std::string::npos; }))
      << "the tool never reached its closing key wait:\n" << screen();
  EXPECT_EQ(windowtitle(display.name, window), tooltitle);
  picture during;
  std::string error;
  ASSERT_TRUE(capturewindow(display.name, window, during, error)) << error;
  EXPECT_GT(colouredpixels(during), 0ul) << "the banner and the prompt show in the tool's colours";

  ASSERT_TRUE(presskey(display.name, window, "space"));
  ASSERT_TRUE(waitwhilerunning(xterm, [&] {
    std::string sent = screen();
    return exists(status) && sent.find(clear, sent.find(prompt)) != std::string::npos;
  })) << "the tool did not end after the key:\n" << screen();
  EXPECT_EQ(readfile(status), "0\n");
  EXPECT_EQ(listfolder(project), "ee.dat kwt.gba main.cpp");
  EXPECT_EQ(windowtitle(display.name, window), ownertitle);

  // xterm draws what it was sent a moment after it logged it.
  picture after;
  for (int look = 0; look < 50; ++look) {
    ASSERT_TRUE(capturewindow(display.name, window, after, error)) << error;
    if (colouredpixels(after) == 0) break;
    usleep(100000);
  }
  const std::string png = "xterm-after.png";  // kept beside the test for a look
  EXPECT_EQ(colouredpixels(after), 0ul) << "cells left coloured after the closing clear"
                                        << (writepng(png, after, error) ? ", see " + png : ": " + error);
}

}  // namespace
