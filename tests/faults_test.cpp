// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Faults and bad input through the real binary: a full disk, Ctrl-C, huge and
// unreadable files, odd folder names, links and special files, a missing
// toolchain and a ROM the real header fixer refuses. Each case checks the exit
// status and what is left in the project folder.
#include "fakeproject.h"
#include "runtool.h"
#include "terminalrun.h"
#include "files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The stand-in compiler reads its input, leaves its output; on request it locks the
// output away (lock-STAGE), stands still until interrupted (slow-STAGE) or becomes a
// program that sleeps before it writes its output (sleepy-STAGE, holding its arguments).
const char *const fakegcc = R"(#!/bin/sh
kit=$(dirname "$0")/..
if [ "$1" = -c ]; then stage=compile; in=main.cpp; out=main.o; else stage=link; in=main.o; out=main.elf; fi
if [ -e "$kit/slow-$stage" ]; then echo $$ > "$kit/standin.pid"; exec sleep 60; fi
if [ -e "$kit/sleepy-$stage" ]; then exec "$kit/sleeper" "$kit/standin.pid" "$out" $(cat "$kit/sleepy-$stage"); fi
cat "$in" > /dev/null || exit 1
echo "$stage output" > "$out" || exit 1
if [ -e "$kit/lock-$stage" ]; then chmod 0 "$out"; fi
exit 0
)";

const char *const fakeobjcopy = R"(#!/bin/sh
kit=$(dirname "$0")/..
if [ -e "$kit/slow-image" ]; then echo $$ > "$kit/standin.pid"; exec sleep 60; fi
if [ -e "$kit/sleepy-image" ]; then exec "$kit/sleeper" "$kit/standin.pid" main.gba $(cat "$kit/sleepy-image"); fi
cat main.elf > /dev/null || exit 1
cp "$kit/raw.bin" main.gba
)";

const char *const fakegbafix = R"(#!/bin/sh
kit=$(dirname "$0")/..
if [ -e "$kit/sleepy-stamp" ]; then exec "$kit/sleeper" "$kit/standin.pid" "$1" $(cat "$kit/sleepy-stamp"); fi
exit 0
)";

const std::string prompt = "Press any key to continue . . . \n";

// The byte at offset of a file, read without reading the rest; -1 when it cannot be read.
int byteat(const std::string &path, long long offset) {
  int fd = open(path.c_str(), O_RDONLY);
  unsigned char byte;
  ssize_t got = fd < 0 ? -1 : pread(fd, &byte, 1, static_cast<off_t>(offset));
  if (fd >= 0)
    close(fd);
  return got == 1 ? byte : -1;
}

// The size of a file, or -1 when it is not there.
long long filesize(const std::string &path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// A sparse file of size bytes (zeros without data blocks) with the given bytes set.
void writesparse(const std::string &path, long long size, const std::vector<std::pair<long long, char>> &bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  for (const auto &[offset, value] : bytes)
    ASSERT_EQ(pwrite(fd, &value, 1, static_cast<off_t>(offset)), 1);
  close(fd);
}

// A project beside the stand-in toolchain, run through the real binary.
class faultproject : public fakeproject {
public:
  void SetUp() override {
    fakeproject::SetUp();
    installkit(fakegcc, fakeobjcopy, fakegbafix);
    devkitadv = kit;
  }
  // Puts a marker file into the kit (slow-compile, lock-compile, ...).
  void mark(const std::string &name) { writefile(kit + "/" + name, ""); }
  std::string file(const std::string &name) { return readfile(project + "/" + name); }
  std::vector<std::string> environment() { return {"DEVKITADV=" + devkitadv, "TERM=xterm", "NO_COLOR"}; }

  using fakeproject::base;
  using fakeproject::kit;
  using fakeproject::project;
  std::string devkitadv;  // what DEVKITADV is set to for the run
};

// ---- runs with redirected output ----

// One fault: how it is brought about and what must hold afterwards.
struct faultcase {
  const char *name;
  void (*arrange)(faultproject &f, toolrun &how);
  int status;                                            // the tool's exit status
  const char *says;                                      // the last line before the pause, or nullptr for "ROM Built!"
  const char *left;                                      // the project folder afterwards
  void (*verify)(faultproject &f, const toolresult &r);  // further checks, or nullptr
};

void PrintTo(const faultcase &c, std::ostream *os) { *os << c.name; }

class faulttest : public faultproject, public ::testing::WithParamInterface<faultcase> {};

TEST_P(faulttest, reportsandkeepsthework) {
  const faultcase &c = GetParam();
  toolrun how;
  c.arrange(*this, how);
  how.folder = project;
  how.environment.push_back("DEVKITADV=" + devkitadv);

  toolresult r = runtool(how);

  EXPECT_EQ(r.status, c.status) << r.err;
  std::string tail = c.says != nullptr ? std::string(c.says) + "\n" + prompt : "ROM Built! \x02\n\n" + prompt;
  ASSERT_GE(r.out.size(), tail.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out << r.err;
  EXPECT_EQ(listfolder(project), c.left);
  if (c.verify != nullptr)
    c.verify(*this, r);
}

const char *const joinfailed = "Failed to make the kwt.gba file.";
const char *const compilefailed = "Errors were found. The list is above.";

// Start-up cleanup fodder and a bystander, for the cases where the toolchain cannot run.
void strayfiles(faultproject &f) {
  for (const char *name : {"old.gba", "stale.o", "main.elf", "game.sav"})
    writefile(f.project + "/" + name, "stale");
  writefile(f.project + "/notes.txt", "keep");
}

// The toolchain could not be started: stderr names the program, where it was looked for and DEVKITADV.
void namesthetoolchain(faultproject &f, const toolresult &r) {
  EXPECT_NE(r.err.find("C:\\devkitadv\\bin\\gcc"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(f.devkitadv + "/bin/gcc"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("DEVKITADV"), std::string::npos) << r.err;
  EXPECT_EQ(f.file("notes.txt"), "keep");
}

const faultcase faultcases[] = {
    {"diskfullduringjoin",
     [](faultproject &f, toolrun &how) {
       writefile(f.project + "/ee.dat", std::string(1 << 20, 'E'));
       how.filesizelimit = 256 << 10;  // room for the intermediates, not for the ROM
     },
     1, joinfailed, "ee.dat main.cpp main.elf main.gba main.o",
     [](faultproject &f, const toolresult &r) {
       EXPECT_EQ(f.file("main.gba"), rawimage);
       EXPECT_NE(r.err.find("kwt.gba"), std::string::npos) << r.err;
     }},

    {"onegigabytedata",
     [](faultproject &f, toolrun &) {
       writesparse(f.project + "/ee.dat", 1ll << 30, {{0, 'A'}, {(512ll << 20) + 3, 'M'}, {(1ll << 30) - 1, 'Z'}});
     },
     0,
     "Warning: kwt.gba is 1,073,741,836 bytes, more than the 33,554,432 (32 MiB) a GBA maps of a cartridge; the "
     "program cannot read the bytes past them without a cartridge that switches banks.",
     "ee.dat kwt.gba main.cpp",
     [](faultproject &f, const toolresult &) {
       std::string rom = f.project + "/kwt.gba";
       const long long raw = static_cast<long long>(rawimage.size());
       EXPECT_EQ(filesize(rom), raw + (1ll << 30));
       EXPECT_EQ(byteat(rom, 0), 0x2e);
       EXPECT_EQ(byteat(rom, raw - 1), '\n');
       EXPECT_EQ(byteat(rom, raw), 'A');
       EXPECT_EQ(byteat(rom, raw + 1), 0);
       EXPECT_EQ(byteat(rom, raw + (512ll << 20) + 3), 'M');
       EXPECT_EQ(byteat(rom, raw + (1ll << 30) - 2), 0);
       EXPECT_EQ(byteat(rom, raw + (1ll << 30) - 1), 'Z');
     }},

    {"spacesandnonasciiinpaths",
     [](faultproject &f, toolrun &) {
       for (std::string *path : {&f.project, &f.kit}) {
         std::string odd = *path + " with spaces Ä ö ü 日本 é";
         ASSERT_EQ(rename(path->c_str(), odd.c_str()), 0);
         *path = odd;
       }
       f.devkitadv = f.kit;
     },
     0, nullptr, "ee.dat kwt.gba main.cpp",
     [](faultproject &f, const toolresult &) { EXPECT_EQ(f.file("kwt.gba"), rawimage + eedata); }},

    {"linksdirectoriesandspecialfiles",
     [](faultproject &f, toolrun &) {
       writefile(f.base + "/outside.gba", "link target");
       mkdir((f.base + "/outsidedir").c_str(), 0755);
       writefile(f.base + "/outsidedir/inside.o", "keep");
       std::string p = f.project + "/";
       symlink((f.base + "/outside.gba").c_str(), (p + "x.gba").c_str());
       symlink((f.base + "/outside.gba").c_str(), (p + "kwt.gba").c_str());  // the ROM's own name
       symlink((f.base + "/outsidedir").c_str(), (p + "dir.elf").c_str());
       symlink("nowhere", (p + "dangling.sav").c_str());
       mkdir((p + "y.o").c_str(), 0755);
       writefile(p + "y.o/z.o", "keep");
       mkfifo((p + "pipe.gba").c_str(), 0644);
     },
     0, nullptr, "ee.dat kwt.gba main.cpp pipe.gba y.o",
     [](faultproject &f, const toolresult &) {
       struct stat info;
       ASSERT_EQ(lstat((f.project + "/kwt.gba").c_str(), &info), 0);
       EXPECT_TRUE(S_ISREG(info.st_mode)) << "kwt.gba is a fresh file, not the old link";
       EXPECT_EQ(f.file("kwt.gba"), rawimage + eedata);
       EXPECT_EQ(readfile(f.base + "/outside.gba"), "link target");
       EXPECT_EQ(listfolder(f.base + "/outsidedir"), "inside.o");
       EXPECT_EQ(f.file("y.o/z.o"), "keep");
       ASSERT_EQ(lstat((f.project + "/pipe.gba").c_str(), &info), 0);
       EXPECT_TRUE(S_ISFIFO(info.st_mode));
     }},

    {"unreadableobject",
     [](faultproject &f, toolrun &how) {
       chmod(f.project.c_str(), 0777);
       f.mark("lock-compile");
       how.asnobody = true;
     },
     1, "The main.o file doesn't exist. Failed to make the main.elf file.", "ee.dat main.cpp main.o", nullptr},

    {"unreadabledata",
     [](faultproject &f, toolrun &how) {
       chmod(f.project.c_str(), 0777);
       chmod((f.project + "/ee.dat").c_str(), 0);
       how.asnobody = true;
     },
     1, "The ee.dat file doesn't exist. Failed to make the kwt.gba file.", "ee.dat main.cpp main.elf main.gba main.o",
     [](faultproject &f, const toolresult &) { EXPECT_EQ(f.file("main.gba"), rawimage); }},

    {"toolchainrootmissing",
     [](faultproject &f, toolrun &) {
       strayfiles(f);
       f.devkitadv = f.base + "/no kit here";
     },
     1, compilefailed, "ee.dat main.cpp notes.txt", namesthetoolchain},

    {"toolchainrootempty",
     [](faultproject &f, toolrun &) {
       strayfiles(f);
       f.devkitadv = f.base + "/emptykit";
       mkdir(f.devkitadv.c_str(), 0755);
     },
     1, compilefailed, "ee.dat main.cpp notes.txt", namesthetoolchain},

    {"devkitadvisafile",
     [](faultproject &f, toolrun &) {
       strayfiles(f);
       f.devkitadv = f.base + "/kitfile";
       writefile(f.devkitadv, "not a folder");
     },
     1, compilefailed, "ee.dat main.cpp notes.txt", namesthetoolchain},

#ifdef GBAFIX_PROGRAM
    {"romshorterthanheader",
     [](faultproject &f, toolrun &) {
       unlink((f.kit + "/tools/gbafix").c_str());
       ASSERT_EQ(symlink(GBAFIX_PROGRAM, (f.kit + "/tools/gbafix").c_str()), 0);
     },
     1, "The header of kwt.gba could not be fixed.", "ee.dat kwt.gba main.cpp",
     [](faultproject &f, const toolresult &r) {
       EXPECT_EQ(f.file("kwt.gba"), rawimage + eedata) << "the refused ROM stays as joined";
       EXPECT_NE(r.err.find("gbafix: "), std::string::npos) << r.err;
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(faults, faulttest, ::testing::ValuesIn(faultcases),
                         [](const ::testing::TestParamInfo<faultcase> &param) { return std::string(param.param.name); });

// ---- Ctrl-C on the terminal ----

// One moment to interrupt: which step is under way and what must be left.
struct interruptcase {
  const char *name;
  const char *slowstage;  // the stand-in that stands still until interrupted, or nullptr for the join
  const char *left;       // the project folder afterwards
};

void PrintTo(const interruptcase &c, std::ostream *os) { *os << c.name; }

class interrupttest : public faultproject, public ::testing::WithParamInterface<interruptcase> {
public:
  void SetUp() override {
    faultproject::SetUp();
    // Orphans of the tool come to us, so that we can tell whether they ended.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
};

// Whether the folder holds the hidden file the join writes before it renames it to kwt.gba.
bool joinunderway(const std::string &folder) {
  return listfolder(folder).find(".kwt.gba.") != std::string::npos;
}

// Waits (at most ten seconds) until process pid is gone, reaping it if it was handed to us.
// Returns its wait status when we reaped it, -1 when someone else did, -2 when it is still there.
int waitgone(pid_t pid) {
  for (int tries = 0; tries < 1000; tries++) {
    int waitstatus;
    if (waitpid(pid, &waitstatus, WNOHANG) == pid)
      return waitstatus;
    if (kill(pid, 0) != 0 && errno == ESRCH)
      return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -2;
}

TEST_P(interrupttest, endsthetoolchainandthetool) {
  const interruptcase &c = GetParam();
  std::string pidfile = kit + "/standin.pid";
  std::function<bool()> moment;
  if (c.slowstage != nullptr) {
    mark(std::string("slow-") + c.slowstage);
    moment = [&] {
      std::string pid = readfile(pidfile);
      return !pid.empty() && pid.back() == '\n';
    };
  } else {
    // Big enough that the join is still writing when Ctrl-C arrives.
    writesparse(project + "/ee.dat", 4ll << 30, {{0, 'A'}});
    moment = [&] { return joinunderway(project); };
  }

  terminalrun r = runonterminal(project, environment(), '\x03', [&](const std::string &, pid_t) { return moment(); });

  ASSERT_TRUE(r.typed) << "the moment to type Ctrl-C never came:\n" << r.screen;
  EXPECT_EQ(r.status, 128 + SIGINT) << r.screen;
  EXPECT_EQ(listfolder(project), c.left) << "no kwt.gba, whole or partial";
  EXPECT_EQ(lastsgr(r.screen), "\x1b[0m") << "the terminal's own colours are back";
  EXPECT_NE(r.screen.find("\x1b[23;0t"), std::string::npos) << "the window title is put back";
  if (c.slowstage != nullptr) {
    pid_t standin = static_cast<pid_t>(std::atol(readfile(pidfile).c_str()));
    ASSERT_GT(standin, 0);
    int ended = waitgone(standin);
    if (ended == -2)
      kill(standin, SIGKILL);
    EXPECT_NE(ended, -2) << "the toolchain program outlived Ctrl-C";
    if (ended >= 0) {
      // Ctrl-C, or the hangup the terminal sends when the tool it belonged to is gone first.
      EXPECT_TRUE(WIFSIGNALED(ended) && (WTERMSIG(ended) == SIGINT || WTERMSIG(ended) == SIGHUP))
          << "ended otherwise: " << ended;
    }
  } else {
    EXPECT_EQ(file("main.gba"), rawimage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ctrlc, interrupttest,
    ::testing::Values(interruptcase{"duringcompile", "compile", "ee.dat main.cpp"},
                      interruptcase{"duringlink", "link", "ee.dat main.cpp main.o"},
                      interruptcase{"duringimage", "image", "ee.dat main.cpp main.elf main.o"},
                      interruptcase{"duringjoin", nullptr, "ee.dat main.cpp main.elf main.gba main.o"}),
    [](const ::testing::TestParamInfo<interruptcase> &param) { return std::string(param.param.name); });

// ---- an ending signal sent to the tool alone ----

// One signal at one moment, and what must be left.
struct endingsignalcase {
  const char *name;
  int signal;
  const char *stage;      // the step whose program is still at work: compile, link, image or stamp
  const char *left;       // the project folder afterwards
  bool ignoresterm = false;  // the program ignores SIGTERM
};

void PrintTo(const endingsignalcase &c, std::ostream *os) { *os << c.name; }

class endingsignaltest : public faultproject, public ::testing::WithParamInterface<endingsignalcase> {
public:
  // Makes the program of stage (compile, link, image or stamp) a sleeping stand-in started with mode.
  void sleepat(const std::string &stage, const std::string &mode) {
    ASSERT_EQ(symlink(SLEEPINGSTANDIN, (kit + "/sleeper").c_str()), 0);
    writefile(kit + "/sleepy-" + stage, mode);
  }

  // Whether the sleeping stand-in has noted its number and the tool's, which it then holds.
  bool sleeperstarted() {
    std::string text = readfile(pidfile());
    if (text.empty() || text.back() != '\n')
      return false;
    long own = 0, parent = 0;
    if (std::sscanf(text.c_str(), "%ld %ld", &own, &parent) != 2)
      return false;
    sleeper = static_cast<pid_t>(own);
    tool = static_cast<pid_t>(parent);
    return true;
  }

  // Whether the sleeping stand-in is gone; one that is still there is killed now.
  bool sleepergone() {
    bool gone = kill(sleeper, 0) != 0 && errno == ESRCH;
    if (!gone)
      kill(sleeper, SIGKILL);
    return gone;
  }

  // Where the sleeping stand-in notes the numbers.
  std::string pidfile() const { return kit + "/standin.pid"; }

  pid_t sleeper = 0, tool = 0;
};

// A kill or hang-up sent by a script or an IDE to the tool's process alone, under a shell
// with job control (so no terminal hang-up follows the tool's end): the toolchain program
// at work gets the signal too, and the tool, ending by that signal as ever, does not end
// before the program has; one that ignores it is killed. Nothing is left running to write
// into the folder later, and the terminal is put back.
TEST_P(endingsignaltest, takesthetoolchainprogramalong) {
  const endingsignalcase &c = GetParam();
  sleepat(c.stage, c.ignoresterm ? "ignoreterm" : "");
  std::vector<terminalstep> steps = {
      {[&](const std::string &, pid_t) { return sleeperstarted() && kill(tool, c.signal) == 0; }, ""}};

  terminalrun r = runonterminal(project, environment(), steps, {JOBSHELL, toolpath()});

  ASSERT_TRUE(r.typed) << "the toolchain program never started:\n" << r.screen;
  EXPECT_EQ(r.status, 128 + c.signal) << r.screen;
  EXPECT_TRUE(sleepergone()) << "the toolchain program outlived the tool";
  EXPECT_EQ(listfolder(project), c.left);
  if (std::string(c.stage) == "stamp") {
    EXPECT_EQ(file("kwt.gba"), rawimage + eedata) << "the ROM as joined, nothing written into it later";
  }
  EXPECT_EQ(lastsgr(r.screen), "\x1b[0m") << "the terminal's own colours are back";
  EXPECT_NE(r.screen.find("\x1b[23;0t"), std::string::npos) << "the window title is put back";
}

// Ctrl-C on the terminal reaches the whole foreground job, the toolchain program at work
// included: the tool does not send it a second one, and still waits for it to end.
TEST_F(endingsignaltest, ctrlcreachesthetoolchainprogramonce) {
  sleepat("compile", "countinterrupts");
  std::vector<terminalstep> steps = {{[&](const std::string &, pid_t) { return sleeperstarted(); }, "\x03"}};

  terminalrun r = runonterminal(project, environment(), steps, {JOBSHELL, toolpath()});

  ASSERT_TRUE(r.typed) << "the toolchain program never started:\n" << r.screen;
  EXPECT_EQ(r.status, 128 + SIGINT) << r.screen;
  EXPECT_TRUE(sleepergone()) << "the toolchain program outlived the tool";
  EXPECT_EQ(readfile(pidfile() + ".signals"), "SIGINT\n") << "the program got Ctrl-C other than once";
  EXPECT_EQ(listfolder(project), "ee.dat main.cpp");
}

const char *const beforelink = "ee.dat main.cpp";
const char *const beforeimage = "ee.dat main.cpp main.o";
const char *const beforejoin = "ee.dat main.cpp main.elf main.o";
const char *const beforestamp = "ee.dat kwt.gba main.cpp";

INSTANTIATE_TEST_SUITE_P(
    alone, endingsignaltest,
    ::testing::Values(endingsignalcase{"terminateincompile", SIGTERM, "compile", beforelink},
                      endingsignalcase{"terminateinlink", SIGTERM, "link", beforeimage},
                      endingsignalcase{"terminateinimage", SIGTERM, "image", beforejoin},
                      endingsignalcase{"terminateinstamp", SIGTERM, "stamp", beforestamp},
                      endingsignalcase{"hangupincompile", SIGHUP, "compile", beforelink},
                      endingsignalcase{"hangupinlink", SIGHUP, "link", beforeimage},
                      endingsignalcase{"hangupinimage", SIGHUP, "image", beforejoin},
                      endingsignalcase{"hangupinstamp", SIGHUP, "stamp", beforestamp},
                      endingsignalcase{"interruptincompile", SIGINT, "compile", beforelink},
                      endingsignalcase{"interruptinlink", SIGINT, "link", beforeimage},
                      endingsignalcase{"interruptinimage", SIGINT, "image", beforejoin},
                      endingsignalcase{"interruptinstamp", SIGINT, "stamp", beforestamp},
                      endingsignalcase{"terminateignoredincompile", SIGTERM, "compile", beforelink, true},
                      endingsignalcase{"terminateignoredinstamp", SIGTERM, "stamp", beforestamp, true}),
    [](const ::testing::TestParamInfo<endingsignalcase> &param) { return std::string(param.param.name); });

}  // namespace
