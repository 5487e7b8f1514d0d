// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The Debian package from the outside, as a user gets it: its control fields, the
// files it holds (the same as `make install` lays out), and the tool and kit
// unpacked into a temporary folder building examples/hello into a ROM that boots.
// And the manual page, rendered and linted.
#include "boot.h"
#include "files.h"
#include "picture.h"
#include "run.h"

#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Regular files and links of a tree: path from the root ("./usr/bin/velmoragba") to its mode letters.
using filelist = std::map<std::string, std::string>;

// Mode letters as ls and dpkg-deb show them, "-rwxr-xr-x".
std::string modeletters(const fs::file_status &status) {
  std::string letters = fs::is_symlink(status) ? "l" : "-";
  const fs::perms p = status.permissions();
  const fs::perms bits[] = {fs::perms::owner_read, fs::perms::owner_write, fs::perms::owner_exec,
                            fs::perms::group_read, fs::perms::group_write, fs::perms::group_exec,
                            fs::perms::others_read, fs::perms::others_write, fs::perms::others_exec};
  const char *names = "rwxrwxrwx";
  for (int i = 0; i < 9; i++)
    letters += (p & bits[i]) != fs::perms::none ? names[i] : '-';
  return letters;
}

// The files under root.
filelist filesunder(const std::string &root) {
  filelist files;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
    fs::file_status status = entry.symlink_status();
    if (!fs::is_directory(status))
      files["./" + fs::relative(entry.path(), root).string()] = modeletters(status);
  }
  return files;
}

// The files a package holds, from dpkg-deb --contents.
filelist filesinpackage(const std::string &deb) {
  runresult r = runprogram(DPKG_DEB, {"--contents", deb});
  filelist files;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::string mode = line.substr(0, line.find(' '));
    std::string path = line.substr(line.rfind(' ') + 1);
    if (mode[0] != 'd')
      files[path] = mode;
  }
  return files;
}

// The one package cpack made.
std::string packagefile() {
  std::string prefix = std::string("velmoragba_") + VERSION + "_";
  for (const fs::directory_entry &entry : fs::directory_iterator(DEB_FOLDER)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".deb")
      return entry.path().string();
  }
  return "";
}

std::string field(const std::string &deb, const char *name) {
  runresult r = runprogram(DPKG_DEB, {"--field", deb, name});
  return r.out.substr(0, r.out.find('\n'));
}

class package : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    deb = packagefile();
    unpacked = maketempfolder("unpacked");
    if (!deb.empty())
      unpack = runprogram(DPKG_DEB, {"--extract", deb, unpacked});
  }
  static void TearDownTestSuite() { removetree(unpacked); }
  void SetUp() override {
    ASSERT_FALSE(deb.empty()) << "no velmoragba_" << VERSION << "_*.deb in " << DEB_FOLDER;
    ASSERT_EQ(unpack.status, 0) << unpack.err;
  }
  static std::string deb, unpacked;
  static runresult unpack;
};
std::string package::deb, package::unpacked;
runresult package::unpack;

TEST_F(package, namesversionanddependencies) {
  EXPECT_EQ(field(deb, "Package"), "velmoragba");
  EXPECT_EQ(field(deb, "Version"), VERSION);
  std::string depends = field(deb, "Depends");
  for (const char *needed : {"gcc-arm-none-eabi", "binutils-arm-none-eabi", "picolibc-arm-none-eabi",
                             "libstdc++-arm-none-eabi-picolibc", "libstdc++-arm-none-eabi-dev", "libc6",
                             "libstdc++6"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " missing in " << depends;
  EXPECT_EQ(depends.find("newlib"), std::string::npos) << "the kit links picolibc, not newlib: " << depends;
}

TEST_F(package, holdsthefilesmakeinstalllaysout) {
  filelist held = filesinpackage(deb);
  for (const char *path : {"./usr/bin/velmoragba", "./opt/devkitadv/bin/gcc", "./opt/devkitadv/bin/objcopy",
                           "./opt/devkitadv/tools/gbafix"})
    EXPECT_EQ(held[path], "-rwxr-xr-x") << path;
  for (const char *path : {"./usr/share/man/man1/velmoragba.1.gz", "./opt/devkitadv/lib/gba.ld",
                           "./opt/devkitadv/lib/gba.specs", "./opt/devkitadv/lib/crt0.o",
                           "./opt/devkitadv/lib/gbacheck.so"})
    EXPECT_EQ(held[path], "-rw-r--r--") << path;

  // make install runs the same install rules with DESTDIR and its PREFIX.
  std::string staging = maketempfolder("destdir");
  runresult install = runprogram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", "/usr", "--strip"}, ".",
                                 {"DESTDIR=" + staging});
  ASSERT_EQ(install.status, 0) << install.err;
  EXPECT_EQ(filesunder(staging), held);
  removetree(staging);
}

TEST_F(package, unpackedtoolandkitbuildaromthatboots) {
  std::string project = maketempfolder("project");
  copyproject(HELLO_DIR, project);
  runresult tool = runprogram(unpacked + "/usr/bin/velmoragba", {}, project,
                              {"DEVKITADV=" + unpacked + "/opt/devkitadv"});
  ASSERT_EQ(tool.status, 0) << tool.out << tool.err;

  bootresult run = bootrom(project + "/kwt.gba", 60);
  removetree(project);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.title, "KWT_Advance");
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(EXPECTED_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(run.frame, expected), 0u);
}

TEST_F(package, manualpagerendersfromthepackage) {
  runresult shown = runprogram(MAN_PROGRAM, {"--warnings", "-l", unpacked + "/usr/share/man/man1/velmoragba.1.gz"}, ".",
                               {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat", "LC_ALL=C.UTF-8"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  for (const char *heading : {"NAME", "SYNOPSIS", "WARNING", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS",
                              "THE KIT"})
    EXPECT_NE(shown.out.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
  EXPECT_NE(shown.out.find("DEVKITADV"), std::string::npos);
  EXPECT_NE(shown.out.find("NO_COLOR"), std::string::npos);
}

TEST(manualpage, groffandmandocfindnothingtowarnabout) {
  runresult groff = runprogram(GROFF_PROGRAM, {"-ww", "-man", "-Tutf8", "-z", MANPAGE_SOURCE});
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.err, "");
  if (std::string(MANDOC_PROGRAM).find("NOTFOUND") != std::string::npos)
    GTEST_SKIP() << "mandoc is not installed";
  runresult mandoc = runprogram(MANDOC_PROGRAM, {"-T", "lint", "-W", "warning", MANPAGE_SOURCE});
  EXPECT_EQ(mandoc.status, 0) << mandoc.out << mandoc.err;
  EXPECT_EQ(mandoc.out + mandoc.err, "");
}

}  // namespace
