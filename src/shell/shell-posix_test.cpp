// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Our own command interpreter, driven through runcommand in a temporary folder; and the
// PATH the Windows build gives the commands it runs.
#include "shell/searchpath.h"
#include "shell/shell.h"

#include "files.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Feeds single command lines to runcommand inside a temporary project folder and checks the
// status, both output streams, the unread input and the files left behind. The fixture makes the
// folders and the small toolchain scripts, and its run method points the three standard
// descriptors at files for the length of one command. Tables of cases supply most lines and the
// results expected from them. The last test needs none of this and calls pathwithfolder directly.
struct captured {
  int status;
  std::string out;
  std::string err;
  std::string inputleft;  // what the command left unread of its standard input
};

// Swaps one standard descriptor for a file until destroyed.
struct redirect {
  // The old descriptor is duplicated before dup2 replaces it, because that duplicate is the only
  // way back. The file's own descriptor can be closed afterwards, as fd now refers to the same
  // open file.
  redirect(int fd, const std::string &path, int flags) : target(fd), saved(dup(fd)) {
    int file = open(path.c_str(), flags, 0644);
    dup2(file, fd);
    close(file);
  }
  // Putting the duplicate back also closes the file that stood in for the descriptor.
  ~redirect() {
    dup2(saved, target);
    close(saved);
  }
  int target;
  int saved;
};

class shelltest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = maketempfolder();
    kit = maketempfolder();
    // The project is a subfolder so that the in, out and err files, which run writes one level up,
    // never show in a listing of the project.
    project = folder + "/project";
    mkdir(project.c_str(), 0755);
    cwd = std::make_unique<workingfolder>(project);
    setenv("DEVKITADV", kit.c_str(), 1);
    mkdir((kit + "/bin").c_str(), 0755);
    // A stand-in toolchain program: prints on both streams, exits with its first argument.
    writeprogram("bin/say", "#!/bin/sh\necho out \"$@\"\necho err >&2\nexit \"${1:-0}\"\n");
    // Ends itself by SIGTERM, so the parent sees a signal instead of an exit code.
    writeprogram("bin/die", "#!/bin/sh\nkill -TERM $$\n");
  }
  void TearDown() override {
    // The working folder object goes before the tree it was made for is removed.
    cwd.reset();
    unsetenv("DEVKITADV");
    removetree(folder);
    removetree(kit);
  }
  void writeprogram(const std::string &name, const std::string &text) {
    writefile(kit + "/" + name, text);
    chmod((kit + "/" + name).c_str(), 0755);
  }
  // Runs one line with input as its standard input and collects all it produced. The files are
  // read back only after the inner block has ended and the real descriptors are in place again.
  captured run(const std::string &line, const std::string &input = "") {
    std::string in = folder + "/in", out = folder + "/out", err = folder + "/err";
    writefile(in, input);
    // Empties the buffer while descriptor 1 is still the real one; otherwise earlier test output
    // would land in the captured file.
    std::fflush(stdout);
    captured result;
    {
      redirect i(0, in, O_RDONLY), o(1, out, O_WRONLY | O_CREAT | O_TRUNC), e(2, err, O_WRONLY | O_CREAT | O_TRUNC);
      result.status = runcommand(line.c_str());
      // Buffered output has to reach the file before the redirection ends, or it would be missing
      // from the result and show up on the real output.
      std::fflush(stdout);
      char rest[64];
      // Reads on from where the command stopped, since both use descriptor 0 and its file
      // position. Up to 64 bytes are kept, enough for the short inputs used here.
      ssize_t got = read(0, rest, sizeof rest);
      result.inputleft = std::string(rest, got > 0 ? static_cast<size_t>(got) : 0);
    }
    result.out = readfile(out);
    result.err = readfile(err);
    return result;
  }
  std::string folder, kit, project;
  std::unique_ptr<workingfolder> cwd;
};

struct deletecase {
  const char *line;
  // cppcheck-suppress unusedStructMember ; read through GetParam()
  const char *left;  // the project folder afterwards
};

class deletetest : public shelltest, public ::testing::WithParamInterface<deletecase> {};

void PrintTo(const deletecase &c, std::ostream *os) { *os << c.line; }

// Each pattern works on the same mix of files, a folder and two links. The pattern has to match
// the whole name, so *.gba leaves kwt.gba.bak, and ?.o takes x.o but leaves xy.o.
TEST_P(deletetest, removesmatchingfilesandlinksonly) {
  for (const char *name : {"a.gba", "B.GBA", "kwt.gba.bak", "x.o", "xy.o", "main.elf", "s.sav", "note.txt"})
    writefile(name, "x");
  // A folder whose name matches *.gba has to survive together with its contents.
  mkdir("dir.gba", 0755);
  writefile("dir.gba/inner.gba", "keep");
  writefile(folder + "/outside.gba", "target");
  symlink((folder + "/outside.gba").c_str(), "link.gba");
  // A link without a target still counts as a match and is deleted, as the *.o case expects.
  symlink("nowhere", "dangling.o");

  captured r = run(GetParam().line);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(listfolder("."), GetParam().left);
  EXPECT_EQ(readfile("dir.gba/inner.gba"), "keep");
  EXPECT_EQ(readfile(folder + "/outside.gba"), "target") << "a link's target is never touched";
}

// The full listing, expected when a pattern matches nothing, which still counts as success.
// Capitals sort before small letters, so B.GBA comes first.
const char *const allfiles =
    "B.GBA a.gba dangling.o dir.gba kwt.gba.bak link.gba main.elf note.txt s.sav x.o xy.o";

INSTANTIATE_TEST_SUITE_P(
    patterns, deletetest,
    ::testing::Values(
        deletecase{"del *.gba>nul", "dangling.o dir.gba kwt.gba.bak main.elf note.txt s.sav x.o xy.o"},
        deletecase{"DEL *.GBA>NUL", "dangling.o dir.gba kwt.gba.bak main.elf note.txt s.sav x.o xy.o"},
        deletecase{"del ?.o>nul", "B.GBA a.gba dangling.o dir.gba kwt.gba.bak link.gba main.elf note.txt s.sav xy.o"},
        deletecase{"del *.o", "B.GBA a.gba dir.gba kwt.gba.bak link.gba main.elf note.txt s.sav"},
        deletecase{"del main.ELF>nul", "B.GBA a.gba dangling.o dir.gba kwt.gba.bak link.gba note.txt s.sav x.o xy.o"},
        deletecase{"del *.zip>nul", allfiles},
        deletecase{"del *>nul", "dir.gba"}));

// A bare del and names holding a slash, a backslash or an absolute path must each fail with a
// message, and a.gba in the project must stay.
TEST_F(shelltest, deleterefusespathsandmissingnames) {
  writefile("a.gba", "x");
  for (const char *line : {"del", "del ../a.gba", "del sub\\a.gba", "del /tmp/*.gba"}) {
    captured r = run(line);
    EXPECT_NE(r.status, 0) << line;
    EXPECT_NE(r.err, "") << line;
  }
  EXPECT_TRUE(exists("a.gba"));
}

// The length is given because the text holds zero bytes, and a string built from the bare literal
// would stop at the first one, after RAW.
const std::string rawimage("RAW\x00\x1a\xff\x00", 7);
// The literal is split before EE because E is a hexadecimal digit and would otherwise be read as
// part of the \xff escape.
const std::string data("\x1a\x00\xff" "EE\x00", 6);

// Covers the join with and without >nul, in capitals, and with an empty second file, where the
// result equals the first file alone.
TEST_F(shelltest, copyjoinsbyteforbyte) {
  struct joincase {
    const char *line;
    std::string second;
  };
  for (const joincase &c : {joincase{"copy /b main.gba+ee.dat kwt.gba>nul", data},
                            joincase{"COPY /B main.gba+ee.dat kwt.gba", data},
                            joincase{"copy /b main.gba+ee.dat kwt.gba>nul", ""}}) {
    writefile("main.gba", rawimage);
    writefile("ee.dat", c.second);
    // At 40 bytes this is longer than the 13 bytes of the longest join, so a tail left from the
    // old file would make the comparison fail.
    writefile("kwt.gba", "an older ROM that must be replaced whole");
    captured r = run(c.line);
    EXPECT_EQ(r.status, 0) << c.line << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readfile("kwt.gba"), rawimage + c.second) << c.line;
    EXPECT_EQ(listfolder("."), "ee.dat kwt.gba main.gba") << "no temporary file is left";
  }
}

// The cases are a missing second source, a missing first source, a folder as source, a folder as
// destination, no destination at all and the unsupported /a. None may leave a new file, not even a
// partial one.
TEST_F(shelltest, failedcopyleavesnodestination) {
  writefile("main.gba", rawimage);
  mkdir("adir", 0755);
  struct failcase {
    const char *line;
    const char *left;
  };
  for (const failcase &c : {failcase{"copy /b main.gba+ee.dat kwt.gba>nul", "adir main.gba"},
                            failcase{"copy /b missing+main.gba kwt.gba", "adir main.gba"},
                            failcase{"copy /b main.gba+adir kwt.gba", "adir main.gba"},
                            failcase{"copy /b main.gba+main.gba adir", "adir main.gba"},
                            failcase{"copy /b main.gba", "adir main.gba"},
                            failcase{"copy /a main.gba+main.gba kwt.gba", "adir main.gba"}}) {
    captured r = run(c.line);
    EXPECT_NE(r.status, 0) << c.line;
    EXPECT_NE(r.err, "") << c.line;
    EXPECT_EQ(listfolder("."), c.left) << c.line;
  }
  // A folder given as destination must not receive a copy inside it either.
  EXPECT_EQ(listfolder("adir"), "");
}

// One command line with the exact status and the exact text expected on each stream.
struct programcase {
  const char *line;
  int status;
  const char *out;
  const char *err;
};

class programtest : public shelltest, public ::testing::WithParamInterface<programcase> {};

void PrintTo(const programcase &c, std::ostream *os) { *os << c.line; }

TEST_P(programtest, startsthemappedprogramdirectly) {
  const programcase &c = GetParam();
  captured r = run(c.line);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

// The prefix matches in either letter case, and status 200 has to come back unchanged. With >nul
// the out line disappears while err still arrives, so only standard output is discarded. The line
// with | is refused by the parser, hence status 1 and no output from say.
INSTANTIATE_TEST_SUITE_P(
    programs, programtest,
    ::testing::Values(
        programcase{"C:\\devkitadv\\bin\\say", 0, "out\n", "err\n"},
        programcase{"c:\\DEVKITADV\\bin\\say 3 main.o", 3, "out 3 main.o\n", "err\n"},
        programcase{"C:\\devkitadv\\bin\\say 200>nul", 200, "", "err\n"},
        programcase{"C:\\devkitadv\\bin\\say 0 >NUL", 0, "", "err\n"},
        programcase{"C:\\devkitadv\\bin\\say a|b", 1, "", "velmoragba: C:\\devkitadv\\bin\\say a|b: unsupported character '|' in command line\n"}));

// runprogram turns the signal into 128 plus its number; the test asks only that the result is not
// 0.
TEST_F(shelltest, programkilledbyasignalfails) {
  EXPECT_NE(run("C:\\devkitadv\\bin\\die").status, 0);
}

// The message has to show the path as typed, the path it was mapped to and the variable that chose
// the folder, so that a user can tell which of them is wrong.
TEST_F(shelltest, missingprogramnamesbothpathsandthevariable) {
  captured r = run("C:\\devkitadv\\bin\\nosuch -c main.cpp");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("C:\\devkitadv\\bin\\nosuch"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(kit + "/bin/nosuch"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("DEVKITADV"), std::string::npos) << r.err;

  writefile(kit + "/bin/plain", "not a program");  // present but not executable
  EXPECT_NE(run("C:\\devkitadv\\bin\\plain").status, 0);
}

TEST_F(shelltest, withoutdevkitadvthekitisunderopt) {
  // The null pointer stands for an unset variable and "" for one set to nothing; both have to lead
  // to the default folder.
  for (const char *value : {static_cast<const char *>(nullptr), ""}) {
    if (value == nullptr)
      unsetenv("DEVKITADV");
    else
      setenv("DEVKITADV", value, 1);
    captured r = run("C:\\devkitadv\\bin\\velmora-no-such-program");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("/opt/devkitadv/bin/velmora-no-such-program"), std::string::npos) << r.err;
  }
}

// Input comes from a file here, so exactly one byte is taken: xyz leaves yz. Empty input also ends
// the pause with status 0, and >nul drops the prompt and the line end but still consumes a byte.
TEST_F(shelltest, pauseconsumesonebyteandendstheline) {
  struct pausecase {
    const char *line;
    const char *input;
    const char *out;
    const char *left;
  };
  for (const pausecase &c : {pausecase{"pause", "xyz", "Press any key to continue . . . \n", "yz"},
                             pausecase{"PAUSE", "\n", "Press any key to continue . . . \n", ""},
                             pausecase{"pause", "", "Press any key to continue . . . \n", ""},
                             pausecase{"pause>nul", "ab", "", "b"}}) {
    captured r = run(c.line, c.input);
    EXPECT_EQ(r.status, 0) << c.line;
    EXPECT_EQ(r.out, c.out) << c.line;
    EXPECT_EQ(r.inputleft, c.left) << c.line;
  }
}

// Standard output is a file during run, so even without >nul there is no terminal to clear.
TEST_F(shelltest, clswritesnothingwhenredirected) {
  for (const char *line : {"cls", "CLS"}) {
    captured r = run(line);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
  }
}

// The Windows build puts DevKit Advance's bin folder at the end of PATH for its commands,
// unless an entry names it already.
TEST(searchpath, addsthekitfolderattheendonce) {
  // Binutils, the same path on D: and the parent folder resemble the kit's entry but are different
  // folders, so the kit is still added. An entry differing only in case, blanks, quotes or one
  // final backslash counts as the kit, and PATH must then come back untouched.
  struct pathcase {
    const char *before;
    const char *after;
  };
  const char *const kit = "C:\\devkitadv\\bin";
  for (const pathcase &c : {
           pathcase{"", "C:\\devkitadv\\bin"},
           pathcase{"C:\\windows\\system32;C:\\windows", "C:\\windows\\system32;C:\\windows;C:\\devkitadv\\bin"},
           pathcase{"C:\\windows;", "C:\\windows;C:\\devkitadv\\bin"},
           pathcase{"C:\\devkitadv\\binutils;D:\\devkitadv\\bin;C:\\devkitadv",
                    "C:\\devkitadv\\binutils;D:\\devkitadv\\bin;C:\\devkitadv;C:\\devkitadv\\bin"},
           pathcase{"C:\\windows;C:\\devkitadv\\bin", "C:\\windows;C:\\devkitadv\\bin"},
           pathcase{"c:\\DevKitAdv\\BIN\\;C:\\windows", "c:\\DevKitAdv\\BIN\\;C:\\windows"},
           pathcase{"C:\\windows; \"C:\\devkitadv\\bin\\\" ;", "C:\\windows; \"C:\\devkitadv\\bin\\\" ;"},
       }) {
    EXPECT_EQ(pathwithfolder(c.before, kit), c.after) << c.before;
  }
}

}  // namespace
