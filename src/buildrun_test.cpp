// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The build run's exact order of colours, lines, commands and pauses, recorded
// through stand-in console and command layers around the shipping driver code.
#include "buildrun.h"

#include "recorder.h"
#include "files.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using events = std::vector<std::string>;

// Every expected list is spelled as the recorder stores it: "run " plus the command, "line " plus
// the text, "color " plus the attribute, and bare words for a line end or a restore. Comparison is
// by exact string, so spacing and letter case matter.
const events cleanup = {
    "run del *.gba>nul",
    "run del *.o>nul",
    "run del *.elf>nul",
    "run del *.sav>nul",
};

// The screen is cleared before the banner colour is set, and the three closing line ends are
// separate events.
const events startup = {
    "title VelmoraGBA v1.9c",
    "run CLS",
    "color 0x6E",
    "line VelmoraGBA v1.9c - the GBA ROM builder for DevKit Advance projects",
    "line For this tool to work properly, your GBA Projects must all be organized in folders.",
    "line The source file MUST be named 'main.cpp.'",
    "lineend",
    "lineend",
    "lineend",
};

// These commands are written out again, not taken from commandlines.h, so an accidental edit there
// makes the comparisons fail.
const char *const compile = "C:\\devkitadv\\bin\\gcc -c -O3 -mthumb-interwork main.cpp";
const char *const link = "C:\\devkitadv\\bin\\gcc -marm -mthumb-interwork -o main.elf main.o";
const char *const image = "C:\\devkitadv\\bin\\objcopy -O binary main.elf main.gba";
const char *const join = "copy /b main.gba+ee.dat kwt.gba>nul";
const char *const headerfix = "C:\\devkitadv\\tools\\gbafix kwt.gba -tKWT_Advance -cKWTA -v1>nul";

// The part of a run from the start through the command of stage `count` (1 to 3), in a
// folder with main.cpp (the cleanup runs) or without.
events throughstage(int count, bool withsource = true) {
  // From the second entry on, each begins by reporting the success of the stage before it, so a
  // list cut after stage 2 ends with the link command and holds no "ELF Built!" line.
  const events stagelines[3] = {
      {"lineend", "color 0x09", "line The ROM source code is being checked. Please wait a moment...",
       "color 0x0C", "sleep 3000", std::string("run ") + compile},
      {"color 0x0A", "line No errors were found. In the process, an .O file was created.", "lineend",
       "color 0x09", "line Making an .elf file from the .o file...", "color 0x0C", "sleep 3000",
       std::string("run ") + link},
      {"color 0x0A", "line ELF Built! \x02", "lineend", "color 0x09",
       "line Making GBA ROM file from the .elf file...", "color 0x0C", "sleep 3000",
       std::string("run ") + image},
  };
  // Without main.cpp the expected run starts at the title, with none of the delete commands.
  events run = withsource ? cleanup : events{};
  run.insert(run.end(), startup.begin(), startup.end());
  for (int i = 0; i < count; i++)
    run.insert(run.end(), stagelines[i].begin(), stagelines[i].end());
  return run;
}

// Built during static initialisation from cleanup and startup, so it has to stay below both in
// this file.
const events throughimage = [] {
  events run = throughstage(3);
  run.insert(run.end(), {"color 0x0A", "line ROM Built! \x02", "lineend"});
  return run;
}();

// Takes head by value, so appending leaves shared lists such as throughimage unchanged.
events concat(events head, const events &tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

long colorchanges(const events &run) {
  // rfind with position 0 can match only at the start, so a message line that merely contains the
  // word is not counted.
  return std::count_if(run.begin(), run.end(), [](const std::string &e) { return e.rfind("color", 0) == 0; });
}

// Gives each test its own temporary folder holding main.cpp but no ee.dat; a test that needs to
// get past packaging's first check writes ee.dat itself.
class buildruntest : public ::testing::Test {
protected:
  void SetUp() override {
    // The event list and the forced statuses outlive a single test, so both are emptied before
    // anything is recorded.
    recorded().clear();
    commandstatus().clear();
    folder = maketempfolder();
    cwd = std::make_unique<workingfolder>(folder);
    writefile("main.cpp", "int main() {}\n");
  }
  void TearDown() override {
    // The workingfolder object is destroyed before the directory it was given is removed.
    cwd.reset();
    removetree(folder);
  }
  std::string folder;
  std::unique_ptr<workingfolder> cwd;
};

TEST_F(buildruntest, successfulrunpackagesandclosesinorder) {
  writefile("ee.dat", "data");
  EXPECT_EQ(buildrun(), 0);
  // The intermediates go after the join but before the header fix, and the console is restored
  // before the final cls.
  const events expected = concat(throughimage, {
      std::string("run ") + join,
      "run del main.gba>nul",
      "run del main.o>nul",
      "run del main.elf>nul",
      std::string("run ") + headerfix,
      "color 0x5D",
      "run PAUSE",
      "restore",
      "run cls",
  });
  EXPECT_EQ(recorded(), expected);
  // Nine changes through the image command, then 0x0A for the built ROM and 0x5D for closing, make
  // 11.
  EXPECT_EQ(colorchanges(recorded()), 11);
}

struct stagefailure {
  int stage;               // 1 compile, 2 link, 3 image
  // The bare command without the "run " prefix, as it is the key into commandstatus().
  const char *command;
  const char *input;       // there when present is set
  bool present;
  const char *message;
};

// Inherits the fixture's SetUp, so main.cpp exists at the start of every case and only the missing
// compile case removes it.
class stagefailuretest : public buildruntest, public ::testing::WithParamInterface<stagefailure> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// stagefailure; a failing case then prints as "main.o missing".
void PrintTo(const stagefailure &c, std::ostream *os) { *os << c.input << (c.present ? " present" : " missing"); }

TEST_P(stagefailuretest, stopsatfailedstagewithonediagnosisandpause) {
  const stagefailure &c = GetParam();
  if (c.present)
    writefile(c.input, "");  // empty counts as present
  else
    (void)std::remove(c.input);  // gone either way; it may not have been there
  writefile("ee.dat", "data");
  commandstatus()[c.command] = c.stage == 2 ? -1 : 1;  // any nonzero status fails, negative too
  // Taken after the inputs are arranged, so the later comparison sees only what the run itself did
  // to the folder.
  const std::string before = listfolder(".");

  EXPECT_EQ(buildrun(), 1);
  // False only for the missing main.cpp case; the link and image cases still have the source from
  // SetUp.
  const bool withsource = c.stage != 1 || c.present;
  const events expected = concat(throughstage(c.stage, withsource), {
      "color 0x0B",
      std::string("line ") + c.message,
      "color 0x0D",
      "run pause",
      "restore",
  });
  EXPECT_EQ(recorded(), expected);
  // The banner sets one colour, stage 1 two and each later stage three, which is 3 * stage; the
  // diagnosis adds two. A link failure gives 3 * 2 + 2 = 8.
  EXPECT_EQ(colorchanges(recorded()), 3 * c.stage + 2);
  EXPECT_EQ(listfolder("."), before) << "the diagnosis creates and removes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    stages, stagefailuretest,
    ::testing::Values(
        stagefailure{1, compile, "main.cpp", false, "The main.cpp file doesn't exist. Compilation failed."},
        stagefailure{1, compile, "main.cpp", true, "Errors were found. The list is above."},
        stagefailure{2, link, "main.o", false, "The main.o file doesn't exist. Failed to make the main.elf file."},
        stagefailure{2, link, "main.o", true, "There are problems with main.o. Please fix your source code."},
        stagefailure{3, image, "main.elf", false,
                     "The main.elf file doesn't exist. Failed to make the main.gba file."},
        stagefailure{3, image, "main.elf", true,
                     "There are problems with main.elf. Please fix your source code."}),
    [](const ::testing::TestParamInfo<stagefailure> &param) {
      // Test names may not contain a dot, so the character at index 4 is dropped: "main.cpp"
      // becomes "maincpppresent". A new input needs its dot at that same place.
      return std::string(param.param.input).replace(4, 1, "") + (param.param.present ? "present" : "missing");
    });

// All three stages succeed here, and the expected list has neither a join nor a delete after "ROM
// Built!".
TEST_F(buildruntest, missingeedatstopsbeforethejoin) {
  EXPECT_EQ(buildrun(), 1);
  EXPECT_EQ(recorded(), concat(throughimage, {
                                   "color 0x0B",
                                   "line The ee.dat file doesn't exist. Failed to make the kwt.gba file.",
                                   "color 0x0D",
                                   "run pause",
                                   "restore",
                               }));
}

TEST_F(buildruntest, failedjoinremovesthepartialromandkeepstheintermediates) {
  writefile("ee.dat", "data");
  // Only kwt.gba is deleted after this failure; main.gba, main.o and main.elf get no delete
  // command.
  commandstatus()[join] = 1;
  EXPECT_EQ(buildrun(), 1);
  EXPECT_EQ(recorded(), concat(throughimage, {
                                   std::string("run ") + join,
                                   "run del kwt.gba>nul",
                                   "color 0x0B",
                                   "line Failed to make the kwt.gba file.",
                                   "color 0x0D",
                                   "run pause",
                                   "restore",
                               }));
}

TEST_F(buildruntest, failedheaderfixisreportedafterthecleanup) {
  writefile("ee.dat", "data");
  // By this point the intermediates are already deleted, and kwt.gba is kept despite the failure.
  commandstatus()[headerfix] = 127;
  EXPECT_EQ(buildrun(), 1);
  EXPECT_EQ(recorded(), concat(throughimage, {
                                   std::string("run ") + join,
                                   "run del main.gba>nul",
                                   "run del main.o>nul",
                                   "run del main.elf>nul",
                                   std::string("run ") + headerfix,
                                   "color 0x0B",
                                   "line The header of kwt.gba could not be fixed.",
                                   "color 0x0D",
                                   "run pause",
                                   "restore",
                               }));
}

TEST_F(buildruntest, statusesofcleanupandscreencommandsareignored) {
  writefile("ee.dat", "data");
  // Keys are case-sensitive: "CLS" is the clear at startup and "cls" the one at closing, so both
  // are listed.
  for (const char *command : {"del *.gba>nul", "del *.o>nul", "CLS", "del main.o>nul", "PAUSE", "cls"})
    commandstatus()[command] = 1;
  EXPECT_EQ(buildrun(), 0);
  EXPECT_EQ(colorchanges(recorded()), 11);
}

}  // namespace
