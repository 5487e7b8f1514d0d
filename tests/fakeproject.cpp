// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
#include "fakeproject.h"

#include "files.h"

#include <sys/stat.h>

// Each test gets its own folder tree under base, which SetUp fills with inputs, script adds
// programs to and TearDown removes whole.
const std::string rawimage("\x2e\x00\x00\xea" "RAW\x1a\xff\x00\r\n", 12);
// The explicit length 8 keeps the leading zero byte, which would otherwise end the string at once;
// the split literal stops \xff from taking the d of data as another hex digit.
const std::string eedata("\x00\x1a\xff" "data\x1a", 8);

void fakeproject::SetUp() {
  base = maketempfolder();
  chmod(base.c_str(), 0755);  // reachable for a run without privileges
  project = base + "/project";
  kit = base + "/kit";
  // Parents come before children, as mkdir creates one level only.
  for (const std::string &dir : {project, kit, kit + "/bin", kit + "/tools"})
    mkdir(dir.c_str(), 0755);
  writefile(project + "/main.cpp", "int main() {}\n");
  writefile(project + "/ee.dat", eedata);
  writefile(kit + "/raw.bin", rawimage);
}

void fakeproject::TearDown() {
  removetree(base);
}

// The name's subfolder must exist already, so this works only after SetUp.
void fakeproject::script(const std::string &name, const char *text) {
  writefile(kit + "/" + name, text);
  chmod((kit + "/" + name).c_str(), 0755);
}

void fakeproject::installkit(const char *gcc, const char *objcopy, const char *gbafix) {
  script("bin/gcc", gcc);
  script("bin/objcopy", objcopy);
  script("tools/gbafix", gbafix);
}
