#include "fakeproject.h"

#include "files.h"

#include <sys/stat.h>

void fakeproject::SetUp() {
  base = maketempfolder();
  chmod(base.c_str(), 0755);  // reachable for a run without privileges
  project = base + "/project";
  kit = base + "/kit";
  for (const std::string &dir : {project, kit, kit + "/bin", kit + "/tools"})
    mkdir(dir.c_str(), 0755);
  writefile(project + "/main.cpp", "int main() {}\n");
  writefile(project + "/ee.dat", "EE");
}

void fakeproject::TearDown() {
  removetree(base);
}

void fakeproject::script(const std::string &name, const char *text) {
  writefile(kit + "/" + name, text);
  chmod((kit + "/" + name).c_str(), 0755);
}

void fakeproject::installkit(const char *gcc, const char *objcopy, const char *gbafix) {
  script("bin/gcc", gcc);
  script("bin/objcopy", objcopy);
  script("tools/gbafix", gbafix);
}
