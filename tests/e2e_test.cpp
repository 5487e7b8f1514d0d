// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The real binary in a temporary project folder, with a stand-in toolchain of
// small scripts under DEVKITADV. Each run waits out the three stage pauses.
#include "fakeproject.h"
#include "runtool.h"
#include "files.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stand-in compiler: prints a line, writes its output unless told not to, exits as told.
const char *const fakegcc = R"(#!/bin/sh
kit=$(dirname "$0")/..
echo "gcc $*" >> "$kit/calls.log"
if [ "$1" = -c ]; then stage=compile; out=main.o; else stage=link; out=main.elf; fi
echo "$stage says hello"
status=$(cat "$kit/status-$stage" 2>/dev/null || echo 0)
[ -e "$kit/nooutput-$stage" ] || [ "$status" != 0 ] || echo "$stage output" > "$out"
exit "$status"
)";

// Ignores its arguments and copies the prepared raw.bin to main.gba, unless a control file in the
// kit gives it a failing status or tells it to write nothing. It prints nothing, so the image
// stage adds no line of its own to the expected output.
const char *const fakeobjcopy = R"(#!/bin/sh
kit=$(dirname "$0")/..
echo "objcopy $*" >> "$kit/calls.log"
status=$(cat "$kit/status-image" 2>/dev/null || echo 0)
[ -e "$kit/nooutput-image" ] || [ "$status" != 0 ] || cp "$kit/raw.bin" main.gba
exit "$status"
)";

// Leaves kwt.gba as it is, so tests can compare the finished ROM with the plain join of image and
// data. Its chatter would break the exact output comparison if the redirection to nul failed.
const char *const fakegbafix = R"(#!/bin/sh
kit=$(dirname "$0")/..
echo "gbafix $*" >> "$kit/calls.log"
echo "gbafix chatter that >nul discards"
exit 0
)";

// The expected standard output is cut into pieces so that a test can join just those a run should
// reach.
const std::string banner =
    "VelmoraGBA v1.9c - the GBA ROM builder for DevKit Advance projects\n"
    "For this tool to work properly, your GBA Projects must all be organized in folders.\n"
    "The source file MUST be named 'main.cpp.'\n"
    "\n\n\n";
const std::string compilelines =
    "\nThe ROM source code is being checked. Please wait a moment...\n"
    "compile says hello\n";
// Starts with the success message of the compile stage, because that line appears only once the
// compiler has returned 0. The later pieces are cut in the same way, so a failed stage ends the
// output at the close of a piece.
const std::string linklines =
    "No errors were found. In the process, an .O file was created.\n"
    "\nMaking an .elf file from the .o file...\n"
    "link says hello\n";
const std::string imagelines =
    "ELF Built! \x02\n"
    "\nMaking GBA ROM file from the .elf file...\n";
const std::string imagedone = "ROM Built! \x02\n\n";
const std::string prompt = "Press any key to continue . . . \n";

// The log of a run through all three stages, in order. The scripts append to it, so it also shows
// that no command ran twice.
const std::string calls =
    "gcc -c -O3 -mthumb-interwork main.cpp\n"
    "gcc -marm -mthumb-interwork -o main.elf main.o\n"
    "objcopy -O binary main.elf main.gba\n";

class endtoend : public fakeproject {
protected:
  void SetUp() override {
    fakeproject::SetUp();
    installkit(fakegcc, fakeobjcopy, fakegbafix);
  }

  // Leaves a file that the scripts read on their next run; stage is compile, link or image, and
  // status becomes the exit status.
  void failstage(const char *stage, const char *status) { writefile(kit + "/status-" + stage, status); }
  // Makes a stage return 0 without writing its file, so that the next stage finds its input
  // missing.
  void nooutput(const char *stage) { writefile(kit + "/nooutput-" + stage, ""); }
  std::string file(const char *name) { return readfile(project + "/" + name); }
  // Takes its argument by value, so the folder and DEVKITADV are added to a copy and a caller can
  // use the same toolrun for several runs.
  toolresult run(toolrun how = {}) {
    how.folder = project;
    how.environment.push_back("DEVKITADV=" + kit);
    return runtool(how);
  }
};

// The stale files cover the four extensions the cleanup removes, in either letter case. After
// success the run's own main.o, main.elf and main.gba are gone as well, and only kwt.gba is new.
TEST_F(endtoend, successfulbuildleavesonlythefinishedrom) {
  // Outputs of earlier runs and other files the start-up cleanup takes away or leaves.
  for (const char *name : {"main.o", "main.elf", "main.gba", "kwt.gba", "old.GBA", "x.o", "y.elf", "save.sav"})
    writefile(project + "/" + name, "stale");
  writefile(project + "/notes.txt", "keep");
  // A folder and a link with matching names: the folder stays, the link goes and the file it
  // points to keeps its contents.
  mkdir((project + "/dir.gba").c_str(), 0755);
  writefile(base + "/outside.gba", "link target");
  symlink((base + "/outside.gba").c_str(), (project + "/link.gba").c_str());

  toolrun how;
  how.arguments = {"ignored.cpp", "--help"};  // only a first argument can ask for help
  toolresult r = run(how);

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, banner + compilelines + linklines + imagelines + imagedone + prompt);
  EXPECT_EQ(listfolder(project), "dir.gba ee.dat kwt.gba main.cpp notes.txt");
  EXPECT_EQ(file("kwt.gba"), rawimage + eedata);
  EXPECT_EQ(readfile(base + "/outside.gba"), "link target");
  // The header step comes last and works on the joined file, not on main.gba.
  EXPECT_EQ(readfile(kit + "/calls.log"), calls + "gbafix kwt.gba -tKWT_Advance -cKWTA -v1\n");
}

// A ROM larger than the 32 MiB a GBA maps of a cartridge is still made, with a
// warning line; one of exactly 32 MiB gets none. ee.dat is sparse, and the ROM
// goes after each run.
TEST_F(endtoend, romlargerthanthecartridgespaceisnamed) {
  // 32 MiB is 32 * 1024 * 1024 = 33554432 bytes.
  const long long limit = 33554432;
  const std::string warning =
      "Warning: kwt.gba is 33,554,433 bytes, more than the 33,554,432 (32 MiB) a GBA maps of a cartridge; "
      "the program cannot read the bytes past them without a cartridge that switches banks.\n";
  for (long long extra : {0, 1}) {
    const std::string eedat = project + "/ee.dat";
    // The image's size is taken off so that image and data together give exactly the limit, or one
    // byte more when extra is 1. Growing the file by truncate fills it with zero bytes without
    // writing them.
    ASSERT_EQ(truncate(eedat.c_str(), limit - static_cast<long long>(rawimage.size()) + extra), 0);
    toolresult r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, banner + compilelines + linklines + imagelines + imagedone + (extra ? warning : "") + prompt);
    struct stat rom {};
    ASSERT_EQ(stat((project + "/kwt.gba").c_str(), &rom), 0);
    EXPECT_EQ(rom.st_size, limit + extra);
    // The position found equals the length of the three earlier log lines, so the header call has
    // to come directly after them.
    EXPECT_EQ(readfile(kit + "/calls.log").find("gbafix kwt.gba"), calls.size()) << "the header is stamped";
    unlink((project + "/kwt.gba").c_str());
    // The scripts append to the log, so the second round would find the first round's lines if it
    // stayed.
    unlink((kit + "/calls.log").c_str());
  }
  unlink((project + "/ee.dat").c_str());
}

// An empty ee.dat is valid input and the build succeeds, unlike a missing one, which packagingtest
// expects to fail.
TEST_F(endtoend, emptydatajoinstherawimagealone) {
  writefile(project + "/ee.dat", "");
  toolresult r = run();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("kwt.gba"), rawimage);
}

// Every file of a folder with its contents.
std::map<std::string, std::string> snapshot(const std::string &folder) {
  std::map<std::string, std::string> files;
  std::string names = listfolder(folder), name;
  // Goes one step past the end so that the last name, which has no space after it, is stored too.
  // A name containing a space would be split in two, so the folders compared must not hold one.
  for (size_t at = 0; at <= names.size(); at++) {
    if (at == names.size() || names[at] == ' ') {
      // Skips the empty name that an empty listing would otherwise add.
      if (!name.empty())
        files[name] = readfile(folder + "/" + name);
      name.clear();
    } else {
      name += names[at];
    }
  }
  return files;
}

// A folder holding a downloaded ROM and its save, leftovers of a build and a bystander.
void stockfolder(const std::string &folder) {
  for (const char *name : {"game.gba", "game.sav", "main.o", "main.elf", "main.gba", "kwt.gba", "notes.txt"})
    writefile(folder + "/" + name, std::string("contents of ") + name);
}

// The name field becomes part of the test's name, where GoogleTest does not accept characters such
// as / or ?, so it is kept apart from the flag itself.
struct flagcase {
  const char *name;
  const char *flag;
  const char *says;  // the start of what it writes
};

class flagtest : public endtoend, public ::testing::WithParamInterface<flagcase> {};

void PrintTo(const flagcase &c, std::ostream *os) { *os << c.flag; }

// The folder holds files that a build's cleanup would delete, so an equal snapshot shows that the
// flag was answered before any cleanup. The second argument must not turn the run into a build.
TEST_P(flagtest, answersandtouchesnothing) {
  const flagcase &c = GetParam();
  stockfolder(project);
  const auto before = snapshot(project);
  toolrun how;
  how.arguments = {c.flag, "main.cpp"};
  toolresult r = run(how);

  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(r.out.rfind(c.says, 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << "no pause";
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(snapshot(project), before);
  // Every script writes to the log first, so a missing log means that none was started.
  EXPECT_FALSE(exists(kit + "/calls.log")) << "a toolchain program ran";
}

INSTANTIATE_TEST_SUITE_P(flags, flagtest,
                         ::testing::Values(flagcase{"help", "--help", "Usage: velmoragba"},
                                           flagcase{"h", "-h", "Usage: velmoragba"},
                                           flagcase{"slashquestion", "/?", "Usage: velmoragba"},
                                           flagcase{"version", "--version", "VelmoraGBA v1.9c\n"}),
                         [](const ::testing::TestParamInfo<flagcase> &param) { return std::string(param.param.name); });

TEST_F(endtoend, versionnamesthelicenceandusagetellswhattodelete) {
  toolrun how;
  how.arguments = {"--version"};
  EXPECT_EQ(run(how).out, "VelmoraGBA v1.9c\n"
                          "Copyright (c) 2026 the VelmoraGBA developers\n"
                          "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
  how.arguments = {"--help"};
  std::string usage = run(how).out;
  // The default folder has to be named even though DEVKITADV is set for this run, because the
  // usage text describes both choices.
  for (const char *fact : {".gba", ".o,", ".elf", ".sav", "DEVKITADV", "/opt/devkitadv", "Exit status"})
    EXPECT_NE(usage.find(fact), std::string::npos) << fact << " in:\n" << usage;
}

// The stocked folder holds every kind of file the cleanup deletes, and all of it has to survive,
// since without main.cpp this may not be a project folder at all.
TEST_F(endtoend, withoutsourcenothingisdeleted) {
  unlink((project + "/main.cpp").c_str());
  stockfolder(project);
  failstage("compile", "1");  // as a compiler fails without its source
  const auto before = snapshot(project);
  toolresult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner + compilelines + "The main.cpp file doesn't exist. Compilation failed.\n" + prompt);
  EXPECT_EQ(snapshot(project), before);
}

// A failing stage is explained in one of two ways, depending on whether its input file is there.
// For compile the input goes missing by removing main.cpp; for link and image, by starving the
// stage before.
struct diagnosiscase {
  const char *name;
  const char *failing;   // the stage whose command fails
  const char *starved;   // the stage before it writes nothing, or nullptr
  bool removesource;     // main.cpp missing
  const char *tail;      // stdout from the failed stage's command on
  const char *left;      // the project folder afterwards
};

class diagnosistest : public endtoend, public ::testing::WithParamInterface<diagnosiscase> {};

void PrintTo(const diagnosiscase &c, std::ostream *os) { *os << c.name; }

TEST_P(diagnosistest, failedstageisexplainedandstops) {
  const diagnosiscase &c = GetParam();
  failstage(c.failing, "1");
  if (c.starved != nullptr)
    nooutput(c.starved);
  if (c.removesource)
    unlink((project + "/main.cpp").c_str());

  toolresult r = run();
  EXPECT_EQ(r.status, 1);
  const std::string head = banner + compilelines;
  // All of these runs get as far as the compiler, so the start is the same for each; what follows
  // is compared from the end, as the tail may overlap this head.
  ASSERT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.tail).size()), c.tail) << r.out;
  EXPECT_EQ(listfolder(project), c.left);
  // No header may be stamped after a failed stage.
  EXPECT_EQ(readfile(kit + "/calls.log").find("gbafix"), std::string::npos);
}

// Whatever the earlier stages produced stays in the folder: a failed link leaves main.o, and a
// failed image leaves main.o and main.elf. With a starved stage the file it should have written is
// absent from the listing.
INSTANTIATE_TEST_SUITE_P(
    stages, diagnosistest,
    ::testing::Values(
        diagnosiscase{"compilemissing", "compile", nullptr, true,
                      "compile says hello\nThe main.cpp file doesn't exist. Compilation failed.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat"},
        diagnosiscase{"compilepresent", "compile", nullptr, false,
                      "compile says hello\nErrors were found. The list is above.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat main.cpp"},
        diagnosiscase{"linkmissing", "link", "compile", false,
                      "link says hello\nThe main.o file doesn't exist. Failed to make the main.elf file.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat main.cpp"},
        diagnosiscase{"linkpresent", "link", nullptr, false,
                      "link says hello\nThere are problems with main.o. Please fix your source code.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat main.cpp main.o"},
        diagnosiscase{"imagemissing", "image", "link", false,
                      "Making GBA ROM file from the .elf file...\n"
                      "The main.elf file doesn't exist. Failed to make the main.gba file.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat main.cpp main.o"},
        diagnosiscase{"imagepresent", "image", nullptr, false,
                      "Making GBA ROM file from the .elf file...\n"
                      "There are problems with main.elf. Please fix your source code.\n"
                      "Press any key to continue . . . \n",
                      "ee.dat main.cpp main.elf main.o"}),
    [](const ::testing::TestParamInfo<diagnosiscase> &param) { return std::string(param.param.name); });

// A main.cpp of zero bytes has to be reported as having errors, not as missing, so the check must
// not go by size.
TEST_F(endtoend, emptysourcecountsaspresent) {
  writefile(project + "/main.cpp", "");
  failstage("compile", "1");
  toolresult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Errors were found. The list is above.\n"), std::string::npos) << r.out;
}

TEST_F(endtoend, unreadablesourcecountsasmissing) {
  // The run under another user still needs to write and delete in the project folder; only
  // main.cpp is to be out of reach.
  chmod(project.c_str(), 0777);
  chmod((project + "/main.cpp").c_str(), 0);
  failstage("compile", "1");
  toolrun how;
  // Permission bits do not stop root, so mode 0 would have no effect if the tests ran as root and
  // the tool did too.
  how.asnobody = true;
  toolresult r = run(how);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("The main.cpp file doesn't exist. Compilation failed.\n"), std::string::npos) << r.out;
  // The source is reported as missing because it cannot be read, yet it has to be left in place.
  EXPECT_EQ(listfolder(project), "ee.dat main.cpp");
}

// A failure after the three stages: the message expected before the prompt, and the folder
// afterwards.
struct packagingcase {
  const char *name;
  const char *message;
  const char *left;
};

class packagingtest : public endtoend, public ::testing::WithParamInterface<packagingcase> {};

void PrintTo(const packagingcase &c, std::ostream *os) { *os << c.name; }

// All three stages succeed, so the output runs through the image stage's success line before the
// message. The case's name selects what is taken away or put in the way beforehand.
TEST_P(packagingtest, failureisreportedandkeepsthework) {
  const packagingcase &c = GetParam();
  std::string name = c.name;
  if (name == "nodata")
    unlink((project + "/ee.dat").c_str());
  // A folder named kwt.gba cannot be replaced by the joined file, which makes the join fail with
  // both of its sources present.
  if (name == "joinfails")
    mkdir((project + "/kwt.gba").c_str(), 0755);  // the cleanup leaves folders alone
  if (name == "nofixer")
    unlink((kit + "/tools/gbafix").c_str());

  toolresult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner + compilelines + linklines + imagelines + imagedone + c.message + "\n" + prompt);
  EXPECT_EQ(listfolder(project), c.left);
  // The join had already succeeded, so the ROM has to be complete although the status is 1, and
  // standard error has to name the program that could not be started.
  if (name == "nofixer") {
    EXPECT_EQ(file("kwt.gba"), rawimage + eedata);
    EXPECT_NE(r.err.find(kit + "/tools/gbafix"), std::string::npos) << r.err;
  }
}

// While kwt.gba is not made, main.o, main.elf and main.gba are kept. In the nofixer case they are
// gone, so they are removed once the join has worked, whatever the header step does.
INSTANTIATE_TEST_SUITE_P(
    steps, packagingtest,
    ::testing::Values(
        packagingcase{"nodata", "The ee.dat file doesn't exist. Failed to make the kwt.gba file.",
                      "main.cpp main.elf main.gba main.o"},
        packagingcase{"joinfails", "Failed to make the kwt.gba file.",
                      "ee.dat kwt.gba main.cpp main.elf main.gba main.o"},
        packagingcase{"nofixer", "The header of kwt.gba could not be fixed.", "ee.dat kwt.gba main.cpp"}),
    [](const ::testing::TestParamInfo<packagingcase> &param) { return std::string(param.param.name); });

}  // namespace
