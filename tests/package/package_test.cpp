// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The Debian package from the outside, as a user and a distribution get it: its
// control fields, the files it holds (what `make install` lays out, with the kit
// under /usr/lib and Debian's own files), the tool and kit unpacked into a
// temporary folder building examples/hello into a ROM that boots, lintian's
// verdict and the hardening of its programs. And the manual page, rendered and
// linted.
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
  // A link is marked with its own letter and everything else counts as a regular file, since
  // filesunder drops directories before it calls this.
  std::string letters = fs::is_symlink(status) ? "l" : "-";
  const fs::perms p = status.permissions();
  // Each bit stands at the same index as its letter in names, so the two must keep the same order.
  // Mode 0755 gives "-rwxr-xr-x".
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
    // symlink_status looks at the link itself. With status, a link to a folder would count as a
    // directory and drop out of the list.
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
    // The mode is the first word of a line and the path the last: "-rwxr-xr-x root/root ...
    // ./usr/bin/velmoragba" gives both, and owner, size and time are passed over.
    std::string mode = line.substr(0, line.find(' '));
    std::string path = line.substr(line.rfind(' ') + 1);
    // Directories are left out here as in filesunder, so that the two lists can be compared whole.
    if (mode[0] != 'd')
      files[path] = mode;
  }
  return files;
}

// The one package cpack made.
std::string packagefile() {
  // The closing underscore ends the version, so a package of version 1.90 is not taken for one of
  // 1.9.
  std::string prefix = std::string("velmoragba_") + VERSION + "_";
  for (const fs::directory_entry &entry : fs::directory_iterator(DEB_FOLDER)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".deb")
      return entry.path().string();
  }
  // The empty path is the sign for "no package", which SetUp turns into a failure of each test.
  return "";
}

// Asked for a single field, dpkg-deb prints its value without the name. Only the first line is
// kept, without its newline.
std::string field(const std::string &deb, const char *name) {
  runresult r = runprogram(DPKG_DEB, {"--field", deb, name});
  return r.out.substr(0, r.out.find('\n'));
}

// Unpacks the package once for the whole suite. The tests share that tree and must leave it
// unchanged, since a later test reads the same files.
class package : public ::testing::Test {
protected:
  // Nothing is asserted here: the path and the result are kept in the static members, and SetUp
  // checks them before each test, so the reason shows up in every test's report.
  static void SetUpTestSuite() {
    deb = packagefile();
    unpacked = maketempfolder("unpacked");
    if (!deb.empty())
      unpack = runprogram(DPKG_DEB, {"--extract", deb, unpacked});
  }
  static void TearDownTestSuite() { removetree(unpacked); }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on an
    // existing package and a finished extraction.
    ASSERT_FALSE(deb.empty()) << "no velmoragba_" << VERSION << "_*.deb in " << DEB_FOLDER;
    ASSERT_EQ(unpack.status, 0) << unpack.err;
  }
  // Static because GoogleTest makes a new fixture object for each test, and the extraction has to
  // outlive them.
  static std::string deb, unpacked;
  static runresult unpack;
};
std::string package::deb, package::unpacked;
runresult package::unpack;

TEST_F(package, namesversionanddependencies) {
  EXPECT_EQ(field(deb, "Package"), "velmoragba");
  EXPECT_EQ(field(deb, "Version"), VERSION);
  // The names are searched for as plain text anywhere in the field, so version conditions and the
  // order of the packages do not matter.
  std::string depends = field(deb, "Depends");
  for (const char *needed : {"gcc-arm-none-eabi", "binutils-arm-none-eabi", "picolibc-arm-none-eabi",
                             "libstdc++-arm-none-eabi-picolibc", "libstdc++-arm-none-eabi-dev", "libc6",
                             "libstdc++6"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " missing in " << depends;
  EXPECT_EQ(depends.find("newlib"), std::string::npos) << "the kit links picolibc, not newlib: " << depends;
}

// Where the package puts the kit, and where make install puts it by default.
const std::string packagekit = "./usr/lib/velmoragba/devkitadv/";
// Both folders begin with "./" and end with a slash, which lets the test below swap one prefix for
// the other.
const std::string installkit = "./opt/devkitadv/";

TEST_F(package, holdsthefilesmakeinstalllaysoutwiththekitunderusrlib) {
  // Looking up a missing path with held[path] gives an empty mode, so a missing file fails the
  // same check as a wrong mode.
  filelist held = filesinpackage(deb);
  for (const std::string &path : {std::string("./usr/bin/velmoragba"), packagekit + "bin/gcc", packagekit + "bin/objcopy",
                                 packagekit + "tools/gbafix"})
    EXPECT_EQ(held[path], "-rwxr-xr-x") << path;
  for (const std::string &path : {std::string("./usr/share/man/man1/velmoragba.1.gz"), packagekit + "lib/gba.ld",
                                 packagekit + "lib/gba.specs", packagekit + "lib/crt0.o", packagekit + "lib/gbacheck.so"})
    EXPECT_EQ(held[path], "-rw-r--r--") << path;
  for (const auto &entry : held)
    EXPECT_NE(entry.first.rfind("./opt/", 0), 0u) << entry.first << ": nothing of a Debian package goes in /opt";

  // make install runs the same install rules with DESTDIR and its PREFIX; the
  // package has the kit in its own folder and Debian's own files besides.
  std::string staging = maketempfolder("destdir");
  // The install goes below the staging folder because DESTDIR is put in front of every absolute
  // destination, so the system's own /usr and /opt are not touched.
  runresult install = runprogram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", "/usr", "--strip"}, ".",
                                 {"DESTDIR=" + staging});
  ASSERT_EQ(install.status, 0) << install.err;
  filelist expected;
  for (const auto &entry : filesunder(staging)) {
    std::string path = entry.first;
    // "./opt/devkitadv/bin/gcc" becomes "./usr/lib/velmoragba/devkitadv/bin/gcc"; paths outside
    // the kit stay as they are.
    if (path.rfind(installkit, 0) == 0)
      path = packagekit + path.substr(installkit.size());
    expected[path] = entry.second;
  }
  for (const char *path : {"./usr/share/doc/velmoragba/copyright", "./usr/share/doc/velmoragba/changelog.gz",
                           "./usr/share/lintian/overrides/velmoragba"})
    expected[path] = "-rw-r--r--";
  // Comparing the whole maps fails on a file too many, a file too few or a differing mode. The
  // contents of the files are not compared.
  EXPECT_EQ(held, expected);
  removetree(staging);
}

TEST_F(package, toolandmanualpagenamethepackageskit) {
  runresult help = runprogram(unpacked + "/usr/bin/velmoragba", {"--help"}, ".", {"DEVKITADV"});
  EXPECT_EQ(help.status, 0);
  // The newline in the searched text makes the kit's folder the end of its line, so a longer path
  // does not match.
  EXPECT_NE(help.out.find("else /usr/lib/velmoragba/devkitadv\n"), std::string::npos) << help.out;
  // The wide page keeps the searched sentence on one line; wrapped at a narrower width it could be
  // split and not be found.
  runresult shown = runprogram(MAN_PROGRAM, {"-l", unpacked + "/usr/share/man/man1/velmoragba.1.gz"}, ".",
                               {"MANWIDTH=200", "MANPAGER=cat", "PAGER=cat", "LC_ALL=C.UTF-8"});
  EXPECT_NE(shown.out.find("/usr/lib/velmoragba/devkitadv is used"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("/opt/devkitadv"), std::string::npos) << shown.out;
}

// The first line of a gzip-compressed file.
std::string firstlinegzipped(const std::string &path) {
  runresult r = runprogram("/bin/gzip", {"-dc", path});
  return r.out.substr(0, r.out.find('\n'));
}

TEST_F(package, copyrightismachinereadableandnamesbothlicences) {
  const std::string copyright = readfile(unpacked + "/usr/share/doc/velmoragba/copyright");
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  // The leading newlines tie each paragraph to the start of a line, and fields searched for as one
  // piece must follow each other in exactly this order.
  for (const char *paragraph : {"\nFiles: *\nCopyright: 2026 the VelmoraGBA developers\nLicense: Expat\n",
                                "\nFiles: toolchain/check/*\nCopyright: 2026 the VelmoraGBA developers\nLicense: GPL-3+\n",
                                "\nLicense: Expat\n Permission is hereby granted", "\nLicense: GPL-3+\n",
                                "/usr/share/common-licenses/GPL-3"})
    EXPECT_NE(copyright.find(paragraph), std::string::npos) << paragraph;
  EXPECT_EQ(firstlinegzipped(unpacked + "/usr/share/doc/velmoragba/changelog.gz"),
            std::string("velmoragba (") + VERSION + ") unstable; urgency=medium");
}

// What lintian says of the package, but for its own note on running as root.
TEST_F(package, lintianfindsnoerrorsandnowarnings) {
  // CMake's find_program leaves a value ending in "-NOTFOUND" when it finds nothing. A missing
  // lintian fails this test rather than skipping it.
  ASSERT_EQ(std::string(LINTIAN_PROGRAM).find("NOTFOUND"), std::string::npos) << "lintian is not installed";
  runresult lint = runprogram(LINTIAN_PROGRAM, {"--fail-on", "error,warning", deb});
  // The status says whether lintian objects, and the collected "E: " and "W: " lines say to what.
  // Its notes begin with "N: " and are passed over.
  std::string findings;
  std::istringstream lines(lint.out + lint.err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) findings += line + "\n";
  EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
  EXPECT_EQ(findings, "");
  // The overrides are the ones meant, each with its reason: the kit's ARM objects.
  runresult overridden = runprogram(LINTIAN_PROGRAM, {"--show-overrides", deb});
  for (const char *object : {"crt0.o", "runtime.o"})
    EXPECT_NE(overridden.out.find(std::string("O: velmoragba: binary-from-other-architecture "
                                              "[usr/lib/velmoragba/devkitadv/lib/") + object + "]"),
              std::string::npos) << overridden.out;
  EXPECT_NE(overridden.out.find("N: The kit's start-up code and runtime are ARM objects"), std::string::npos);
}

// hardening-check's verdict on each feature, by the feature's name.
std::map<std::string, std::string> hardening(const std::string &program) {
  runresult r = runprogram(HARDENING_CHECK_PROGRAM, {program});
  std::map<std::string, std::string> verdicts;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    // Feature lines are indented by one space: " Stack protected: yes" has its colon at 16, so the
    // 15 letters after the space become the key and "yes" the verdict. Lines without the indent
    // are skipped.
    std::size_t colon = line.find(": ");
    if (line.rfind(" ", 0) == 0 && colon != std::string::npos) verdicts[line.substr(1, colon - 1)] = line.substr(colon + 2);
  }
  return verdicts;
}

TEST_F(package, programsarebuiltwithdebianshardening) {
  ASSERT_EQ(std::string(HARDENING_CHECK_PROGRAM).find("NOTFOUND"), std::string::npos)
      << "hardening-check is not installed (devscripts)";
  // substr(1) drops the dot of "./usr/lib/...", leaving a path that can be appended to the
  // unpacked folder.
  for (const std::string &program : {std::string("/usr/bin/velmoragba"), packagekit.substr(1) + "tools/gbafix",
                                    packagekit.substr(1) + "lib/gbacheck.so"}) {
    std::map<std::string, std::string> verdict = hardening(unpacked + program);
    // A shared library is not an executable, so for it the expected verdict on position
    // independence is a "no" with that reason.
    const bool library = program.size() > 3 && program.substr(program.size() - 3) == ".so";
    EXPECT_EQ(verdict["Position Independent Executable"].rfind(library ? "no, regular shared library" : "yes", 0), 0u)
        << program << ": " << verdict["Position Independent Executable"];
    // Only the start of a verdict is compared, because a remark may follow the "yes". A feature
    // missing from the output reads as an empty verdict and fails.
    for (const char *feature : {"Stack protected", "Fortify Source functions", "Read-only relocations",
                                "Immediate binding"})
      EXPECT_EQ(verdict[feature].rfind("yes", 0), 0u) << program << ", " << feature << ": " << verdict[feature];
  }
}

TEST_F(package, unpackedtoolandkitbuildaromthatboots) {
  std::string project = maketempfolder("project");
  // The build writes its results into the project folder, so it works on a copy and leaves the
  // example itself alone.
  copyproject(HELLO_DIR, project);
  runresult tool = runprogram(unpacked + "/usr/bin/velmoragba", {}, project,
                              {"DEVKITADV=" + unpacked + packagekit.substr(1)});
  ASSERT_EQ(tool.status, 0) << tool.out << tool.err;

  bootresult run = bootrom(project + "/kwt.gba", 60);
  // The folder goes before the assertions, because a failing ASSERT leaves the test at once and
  // would skip a later removal.
  removetree(project);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.title, "KWT_Advance");
  picture expected;
  std::string error;
  ASSERT_TRUE(readpng(EXPECTED_PNG, expected, error)) << error;
  EXPECT_EQ(differentpixels(run.frame, expected), 0u);
}

TEST_F(package, manualpagerendersfromthepackage) {
  // With --warnings, man reports formatting problems on its error output, which is why that has to
  // be empty as well.
  runresult shown = runprogram(MAN_PROGRAM, {"--warnings", "-l", unpacked + "/usr/share/man/man1/velmoragba.1.gz"}, ".",
                               {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat", "LC_ALL=C.UTF-8"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  // A newline on both sides means that the heading stands alone on its line and is not indented.
  for (const char *heading : {"NAME", "SYNOPSIS", "WARNING", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS",
                              "THE KIT"})
    EXPECT_NE(shown.out.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
  EXPECT_NE(shown.out.find("DEVKITADV"), std::string::npos);
  EXPECT_NE(shown.out.find("NO_COLOR"), std::string::npos);
}

// A plain TEST without the fixture: it reads the page's source and needs no built package.
TEST(manualpage, groffandmandocfindnothingtowarnabout) {
  runresult groff = runprogram(GROFF_PROGRAM, {"-ww", "-man", "-Tutf8", "-z", MANPAGE_SOURCE});
  EXPECT_EQ(groff.status, 0);
  // groff can warn and still exit with 0, so its error output is checked too; -z suppresses the
  // formatted page.
  EXPECT_EQ(groff.err, "");
  // Unlike lintian, mandoc may be absent: the test is then marked as skipped, after groff's checks
  // have already counted.
  if (std::string(MANDOC_PROGRAM).find("NOTFOUND") != std::string::npos)
    GTEST_SKIP() << "mandoc is not installed";
  runresult mandoc = runprogram(MANDOC_PROGRAM, {"-T", "lint", "-W", "warning", MANPAGE_SOURCE});
  EXPECT_EQ(mandoc.status, 0) << mandoc.out << mandoc.err;
  EXPECT_EQ(mandoc.out + mandoc.err, "");
}

}  // namespace
