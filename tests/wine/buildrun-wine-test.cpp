// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// End to end on Windows terms: the real velmoragba.exe run by Wine in a project folder,
// its commands going through Wine's cmd.exe to our fake DevKit Advance (fakekit/).
#include "files.h"
#include "fakeimage.h"
#include "transcript.h"
#include "winerun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

const std::string source = "int main() { return 0; }\n";
const std::string eedat = std::string("\x00\x1A\xFF", 3);
const std::string joined = std::string(fakeimage) + eedat;

// The calls the fake toolchain logs in a full run, in order.
const char *const toolcalls[] = {
    "gcc -c -O3 -mthumb-interwork main.cpp\n",
    "gcc -marm -mthumb-interwork -o main.elf main.o\n",
    "objcopy -O binary main.elf main.gba\n",
    "gbafix kwt.gba -tKWT_Advance -cKWTA -v1\n",
};

// The log of the first count calls.
std::string firstcalls(int count) {
  std::string log;
  for (int i = 0; i < count; ++i) log += toolcalls[i];
  return log;
}

// A project folder holding main.cpp and ee.dat, less the omitted file, plus a control
// file for the fake toolchain when one is named.
std::string makeproject(const std::string &name, const char *omitted, const char *controlfile,
                        const char *controlstatus) {
  std::string folder = makeprojectfolder(name);
  if (std::string(omitted) != "main.cpp") writefile(folder + "/main.cpp", source);
  if (std::string(omitted) != "ee.dat") writefile(folder + "/ee.dat", eedat);
  if (*controlfile != '\0') writefile(folder + "/" + controlfile, controlstatus);
  return folder;
}

// A table row's name as its test's name.
template <typename row>
std::string casename(const ::testing::TestParamInfo<row> &param) {
  return param.param.name;
}

// A run stopped by a stage: how it is provoked, what the tool says about it.
struct stagecase {
  const char *name;
  const char *omitted;        // the project file left out, or ""
  const char *controlfile;    // the fake toolchain's control file, or ""
  const char *controlstatus;  // its content
  buildstage failed;
  const char *tooloutput;     // what the fake tool printed
  const char *diagnosis;
};

std::ostream &operator<<(std::ostream &out, const stagecase &row) { return out << row.name; }

const stagecase stagecases[] = {
    {"compilemissing", "main.cpp", "", "", compilestage,
     "fake gcc-c: main.cpp: No such file or directory\r\n",
     "The main.cpp file doesn't exist. Compilation failed."},
    {"compilebroken", "", "fail-gcc-c.txt", "3", compilestage,
     "fake gcc-c: failing with status 3\r\n", "Errors were found. The list is above."},
    {"linkmissing", "", "nooutput-gcc-c.txt", "", linkstage,
     "fake gcc-link: main.o: No such file or directory\r\n",
     "The main.o file doesn't exist. Failed to make the main.elf file."},
    {"linkbroken", "", "fail-gcc-link.txt", "1", linkstage,
     "fake gcc-link: failing with status 1\r\n",
     "There are problems with main.o. Please fix your source code."},
    {"imagemissing", "", "nooutput-gcc-link.txt", "", imagestage,
     "fake objcopy: main.elf: No such file or directory\r\n",
     "The main.elf file doesn't exist. Failed to make the main.gba file."},
    {"imagebroken", "", "fail-objcopy.txt", "255", imagestage,
     "fake objcopy: failing with status 255\r\n",
     "There are problems with main.elf. Please fix your source code."},
};

class failingstage : public ::testing::TestWithParam<stagecase> {};

TEST_P(failingstage, diagnosesandstops) {
  const stagecase &row = GetParam();
  std::string folder = makeproject(row.name, row.omitted, row.controlfile, row.controlstatus);
  runresult run = runvelmora(folder);
  SCOPED_TRACE("standard error: " + run.err);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, failedstagetranscript(row.failed, row.tooloutput, row.diagnosis));
  EXPECT_EQ(readfile(folder + "/toolcalls.log"), firstcalls(row.failed + 1));
  EXPECT_FALSE(exists(folder + "/kwt.gba"));
}

INSTANTIATE_TEST_SUITE_P(wine, failingstage, ::testing::ValuesIn(stagecases), casename<stagecase>);

// A run whose stages succeed and whose packaging fails.
struct packagingcase {
  const char *name;
  const char *omitted;
  const char *controlfile;
  const char *controlstatus;
  const char *message;
  int calls;          // how many toolchain calls were made
  const char *kept;   // files that must still be there, space separated
  const char *gone;   // files that must not
  bool kwtjoined;     // kwt.gba holds the image and ee.dat, unfixed
};

std::ostream &operator<<(std::ostream &out, const packagingcase &row) { return out << row.name; }

const packagingcase packagingcases[] = {
    {"eedatmissing", "ee.dat", "", "", "The ee.dat file doesn't exist. Failed to make the kwt.gba file.",
     3, "main.gba main.o main.elf", "kwt.gba", false},
    // objcopy leaves no main.gba; Wine's copy then writes what it finds, which the tool removes
    {"joinfails", "", "nooutput-objcopy.txt", "", "Failed to make the kwt.gba file.",
     3, "main.o main.elf", "main.gba kwt.gba", false},
    {"headerfixfails", "", "fail-gbafix.txt", "2", "The header of kwt.gba could not be fixed.",
     4, "kwt.gba", "main.gba main.o main.elf", true},
};

class failingpackaging : public ::testing::TestWithParam<packagingcase> {};

// Checks that every name in the space separated list exists in the folder, or none does.
void expectpresence(const std::string &folder, const std::string &names, bool present) {
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find(' ', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    EXPECT_EQ(exists(folder + "/" + name), present) << name;
    start = end + 1;
  }
}

TEST_P(failingpackaging, reportsandkeepsfiles) {
  const packagingcase &row = GetParam();
  std::string folder = makeproject(row.name, row.omitted, row.controlfile, row.controlstatus);
  runresult run = runvelmora(folder);
  SCOPED_TRACE("standard error: " + run.err);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, failedpackagingtranscript(row.message));
  EXPECT_EQ(readfile(folder + "/toolcalls.log"), firstcalls(row.calls));
  expectpresence(folder, row.kept, true);
  expectpresence(folder, row.gone, false);
  if (row.kwtjoined) {
    EXPECT_EQ(readfile(folder + "/kwt.gba"), joined);
  }
}

INSTANTIATE_TEST_SUITE_P(wine, failingpackaging, ::testing::ValuesIn(packagingcases),
                         casename<packagingcase>);

TEST(wine, buildsthecartridge) {
  std::string folder = makeproject("success", "", "", "");
  runresult run = runvelmora(folder);
  SCOPED_TRACE("standard error: " + run.err);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, successtranscript());
  EXPECT_EQ(readfile(folder + "/toolcalls.log"), firstcalls(4));
  EXPECT_EQ(readfile(folder + "/kwt.gba"), joined);
  EXPECT_EQ(listfolder(folder), "ee.dat kwt.gba main.cpp toolcalls.log");
}

// A ROM larger than the 32 MiB a GBA maps of a cartridge is still made and stamped,
// with a warning line; one of exactly 32 MiB gets none. ee.dat is sparse, and the
// large files go after the test.
TEST(wine, namesaromlargerthanthecartridgespace) {
  const long long limit = 33554432;
  const std::string warning =
      "Warning: kwt.gba is 33,554,433 bytes, more than the 33,554,432 (32 MiB) a GBA maps of a cartridge; "
      "the program cannot read the bytes past them without a cartridge that switches banks.";
  for (long long extra : {0, 1}) {
    std::string folder = makeproject(extra ? "largerom" : "fullrom", "", "", "");
    ASSERT_EQ(truncate((folder + "/ee.dat").c_str(), limit - static_cast<long long>(fakeimage.size()) + extra), 0);
    runresult run = runvelmora(folder);
    SCOPED_TRACE("standard error: " + run.err);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, extra ? warnedtranscript(warning) : successtranscript());
    EXPECT_EQ(readfile(folder + "/toolcalls.log"), firstcalls(4)) << "the header is stamped";
    struct stat rom {};
    ASSERT_EQ(stat((folder + "/kwt.gba").c_str(), &rom), 0);
    EXPECT_EQ(rom.st_size, limit + extra);
    for (const char *large : {"/kwt.gba", "/ee.dat"}) unlink((folder + large).c_str());
  }
}

// Leftovers are deleted before the compiler runs: the compile fails here, so any .o,
// .elf or .gba still there afterwards would have survived the start-up cleanup.
TEST(wine, cleansupbeforebuilding) {
  std::string folder = makeproject("startupcleanup", "", "fail-gcc-c.txt", "1");
  for (const char *leftover : {"old.GBA", "x.o", "y.elf", "save.sav", "main.o", "main.elf",
                               "main.gba", "kwt.gba", "notes.txt"})
    writefile(folder + "/" + leftover, "left over\n");
  runresult run = runvelmora(folder);
  SCOPED_TRACE("standard error: " + run.err);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(listfolder(folder), "ee.dat fail-gcc-c.txt main.cpp notes.txt toolcalls.log");
}

// DevKit Advance's compiler proper lies outside C:\devkitadv\bin and imports a DLL from
// there, which Windows finds only through PATH; a plain command prompt's PATH, as Wine's
// here, lacks that folder. The fake kit is laid out the same way (prefix.sh): its gcc.exe
// starts lib\gcc-lib\arm-agb-elf\3.2.2\cc1plus.exe, which imports bin\fakeiconv.dll.
TEST(wine, buildsfromaplaincommandprompt) {
  std::string folder = makeproject("plainprompt", "", "", "");
  writebytes(folder + "/velmoragba.exe", readbytes(VELMORAEXE));
  runresult path = runwindowsprogram(folder, "cmd", {"/c", "echo %PATH%"});
  ASSERT_EQ(path.status, 0);
  std::string folders = path.out;
  for (char &c : folders) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_EQ(folders.find("devkitadv"), std::string::npos) << path.out;

  // The compiler proper does not start from this prompt, and does with the folder on PATH.
  const std::string compiler = "C:\\devkitadv\\lib\\gcc-lib\\arm-agb-elf\\3.2.2\\cc1plus.exe main.cpp -o main.o";
  runresult alone = runwindowsprogram(folder, "cmd", {"/c", compiler});
  EXPECT_EQ(alone.status, 0x35) << "not STATUS_DLL_NOT_FOUND (0xC0000135): " << alone.out << alone.err;
  EXPECT_FALSE(exists(folder + "/main.o"));
  runresult onpath = runwindowsprogram(folder, "cmd", {"/c", "set PATH=%PATH%;C:\\devkitadv\\bin&&" + compiler});
  EXPECT_EQ(onpath.status, 0) << onpath.out << onpath.err;
  EXPECT_TRUE(exists(folder + "/main.o"));
  (void)std::remove((folder + "/main.o").c_str());  // the run starts without it

  runresult run = runwindowsprogram(folder, "cmd", {"/c", "velmoragba.exe"});
  SCOPED_TRACE("standard error: " + run.err);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, successtranscript());
  EXPECT_EQ(readfile(folder + "/toolcalls.log"), firstcalls(4));
  EXPECT_EQ(readfile(folder + "/kwt.gba"), joined);
  EXPECT_EQ(listfolder(folder), "ee.dat kwt.gba main.cpp toolcalls.log velmoragba.exe");
}

// Help and version answer at once and leave a stocked folder as it was.
TEST(wine, helpandversiontouchnothing) {
  std::string folder = makeproject("flags", "", "", "");
  for (const char *name : {"game.gba", "game.sav", "main.o", "main.elf"})
    writefile(folder + "/" + name, "keep\n");
  const std::string before = listfolder(folder);
  for (const char *flag : {"/?", "--help", "-h"}) {
    runresult run = runvelmora(folder, {flag});
    EXPECT_EQ(run.status, 0) << flag;
    EXPECT_EQ(run.out.rfind("Usage: velmoragba", 0), 0u) << flag << ": " << run.out;
    EXPECT_NE(run.out.find("C:\\devkitadv"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\r\n"), std::string::npos) << "text mode line ends";
  }
  runresult version = runvelmora(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "VelmoraGBA v1.9c\r\n"
                         "Copyright (c) 2026 the VelmoraGBA developers\r\n"
                         "License MIT: <https://spdx.org/licenses/MIT.html>.\r\n"
                         "This is free software: you are free to change and redistribute it.\r\n"
                         "There is NO WARRANTY, to the extent permitted by law.\r\n");
  EXPECT_EQ(listfolder(folder), before);
  EXPECT_EQ(readfile(folder + "/game.sav"), "keep\n");
  EXPECT_FALSE(exists(folder + "/toolcalls.log")) << "a toolchain program ran";
}

// Without main.cpp the start-up cleanup deletes nothing.
TEST(wine, keepseverythingwithoutsource) {
  std::string folder = makeproject("nosource", "main.cpp", "", "");
  for (const char *name : {"game.gba", "game.sav", "old.o", "old.elf"})
    writefile(folder + "/" + name, "keep\n");
  runresult run = runvelmora(folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("The main.cpp file doesn't exist. Compilation failed.\r\n"), std::string::npos) << run.out;
  EXPECT_EQ(listfolder(folder), "ee.dat game.gba game.sav old.elf old.o toolcalls.log");
}

}  // namespace
