// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The Windows zip as a user unpacks it: what it holds, that its programs need only
// Windows' own DLLs and carry no debug sections, and that its gbafix.exe, run by Wine,
// leaves every file byte for byte as the Linux gbafix leaves it, with the same success
// or failure, on a table of files and option sets.
#include "files.h"
#include "kitbuild.h"
#include "run.h"
#include "winerun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <dirent.h>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string zipgbafix = ZIPFOLDER "/devkitadv/tools/gbafix.exe";

// Every file below folder, by its path from there, sorted and separated by blanks.
std::string filesbelow(const std::string &folder, const std::string &prefix = "") {
  std::vector<std::string> found;
  if (DIR *dir = opendir(folder.c_str())) {
    while (dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      struct stat info {};
      std::string path = folder + "/" + name;
      if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::string inner = filesbelow(path, prefix + name + "/");
        if (!inner.empty()) found.push_back(inner);
      } else {
        found.push_back(prefix + name);
      }
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  std::string list;
  for (const std::string &item : found) list += (list.empty() ? "" : " ") + item;
  return list;
}

// The DLLs a Windows program imports, as objdump names them, in lower case.
std::vector<std::string> importeddlls(const std::string &program) {
  runresult dump = runprogram(OBJDUMP, {"-p", program});
  std::vector<std::string> dlls;
  std::istringstream lines(dump.out);
  const std::string mark = "DLL Name: ";
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    std::string name = line.substr(at + mark.size());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    dlls.push_back(name);
  }
  return dlls;
}

TEST(windowszip, holdsthetoolitstextsandtheheaderfixerwheredevkitadvancewantsit) {
  EXPECT_EQ(filesbelow(ZIPFOLDER), "INSTALL.txt LICENSE.txt devkitadv/tools/gbafix.exe velmoragba.exe");
}

// The licence as Notepad shows it: the project's LICENSE with Windows line ends.
TEST(windowszip, licenceisthelicencewithwindowslineends) {
  std::string licence = readfile(LICENSE_FILE);
  ASSERT_NE(licence.find("MIT License"), std::string::npos);
  std::string crlf;
  for (char c : licence) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(readfile(ZIPFOLDER "/LICENSE.txt"), crlf);
}

TEST(windowszip, programsneedonlywindowsdllsandcarrynodebugsections) {
  const std::set<std::string> windowsown = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll",
                                            "ntdll.dll"};
  for (const std::string program : {ZIPFOLDER "/velmoragba.exe", zipgbafix.c_str()}) {
    std::vector<std::string> dlls = importeddlls(program);
    EXPECT_FALSE(dlls.empty()) << program << ": objdump found no imports";
    for (const std::string &dll : dlls) EXPECT_EQ(windowsown.count(dll), 1u) << program << " imports " << dll;
    runresult sections = runprogram(OBJDUMP, {"-h", program});
    EXPECT_EQ(sections.status, 0) << sections.err;
    EXPECT_EQ(sections.out.find(".debug"), std::string::npos) << program << " is not stripped";
  }
}

// The example's raw image as the kit makes it (built once per test process).
std::string helloimage() {
  static const std::string image = [] {
    std::string folder = maketempfolder("gbafix-hello");
    writebytes(folder + "/main.cpp", readbytes(HELLO_DIR "/main.cpp"));
    kitbuildresult built = buildwithkit(KIT_DIR, folder);
    std::string bytes = built.image.status == 0 ? readfile(folder + "/main.gba") : "";
    removetree(folder);
    return bytes;
  }();
  return image;
}

// Bytes no text-mode step or stray header write would leave alone: a fixed xorshift sequence.
std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 0x2545F491;
  for (char &byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A file the header fixer is given: its name in the table and how its bytes are made.
struct inputcase {
  const char *name;
  std::string (*make)();
  bool present;  // false: the file is not there at all
  bool fixable;  // long enough for a header: the valid option sets succeed on it
};

std::ostream &operator<<(std::ostream &out, const inputcase &row) { return out << row.name; }

const inputcase inputcases[] = {
    {"helloimage", [] { return helloimage(); }, true, true},
    {"hellowithdata", [] { return helloimage() + readfile(HELLO_DIR "/ee.dat"); }, true, true},
    {"headeronly", [] { return noise(192); }, true, true},
    {"shorterthanheader", [] { return noise(191); }, true, false},
    {"empty", [] { return std::string(); }, true, false},
    {"severalmibofnoise", [] { return noise(5 * 1024 * 1024 + 333); }, true, true},
    {"missing", [] { return std::string(); }, false, false},
};

// Options given after the file's name, and whether gbafix takes them.
struct optionset {
  std::vector<std::string> options;
  bool valid;
};

const optionset optionsets[] = {
    {{"-tKWT_Advance", "-cKWTA", "-v1"}, true},
    {{"-tHELLO", "-cHELO", "-m01", "-v2"}, true},
    {{"-tTWELVE_CHARS", "-cAB", "-mX", "-r255"}, true},
    {{"-tKWT_Advance", "-p"}, true},
    {{"-p"}, true},
    {{}, true},
    {{"-tTHIRTEEN_CHRS"}, false},
    {{"-cFIVE5"}, false},
    {{"-v256"}, false},
    {{"-q"}, false},
};

// The offset of the first byte in which two files differ, npos when they do not.
std::size_t firstdifference(const std::string &a, const std::string &b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? std::string::npos : common;
}

// An option set as one line, for messages.
std::string shown(const std::vector<std::string> &options) {
  std::string line = "gbafix ROM";
  for (const std::string &option : options) line += " " + option;
  return line;
}

class gbafixparity : public ::testing::TestWithParam<inputcase> {};

TEST_P(gbafixparity, windowsexeleavesthefileasthelinuxone) {
  const inputcase &row = GetParam();
  std::string input = row.make();
  if (row.fixable) {
    ASSERT_GE(input.size(), 192u) << "the kit built no image of examples/hello";
  }
  std::string onlinux = maketempfolder("gbafix-linux");
  std::string onwindows = makeprojectfolder(std::string("gbafix-") + row.name);
  const std::string rom = "rom.gba";
  for (const optionset &set : optionsets) {
    SCOPED_TRACE(shown(set.options));
    for (const std::string &folder : {onlinux, onwindows}) {
      removetree(folder + "/" + rom);
      if (row.present) writefile(folder + "/" + rom, input);
    }
    std::vector<std::string> arguments = {rom};
    arguments.insert(arguments.end(), set.options.begin(), set.options.end());
    runresult fromlinux = runprogram(LINUXGBAFIX, arguments, onlinux);
    runresult fromwindows = runwindowsprogram(onwindows, zipgbafix, arguments);
    EXPECT_EQ(fromlinux.status == 0, row.fixable && set.valid) << "Linux gbafix: " << fromlinux.err;
    EXPECT_EQ(fromwindows.status == 0, fromlinux.status == 0)
        << "Linux: " << fromlinux.status << " " << fromlinux.err << "Windows: " << fromwindows.status << " "
        << fromwindows.err;
    EXPECT_EQ(exists(onwindows + "/" + rom), exists(onlinux + "/" + rom));
    std::string linuxbytes = readfile(onlinux + "/" + rom), windowsbytes = readfile(onwindows + "/" + rom);
    EXPECT_EQ(windowsbytes.size(), linuxbytes.size());
    EXPECT_EQ(firstdifference(windowsbytes, linuxbytes), std::string::npos) << "the offset where the files differ";
  }
  removetree(onlinux);
  removetree(onwindows);
}

INSTANTIATE_TEST_SUITE_P(wine, gbafixparity, ::testing::ValuesIn(inputcases),
                         [](const ::testing::TestParamInfo<inputcase> &param) { return std::string(param.param.name); });

}  // namespace
