// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's compile-time checks (lib/gbacheck.so) cost: the tool's
// compile stage of examples/hello with the kit as it is, against a copy of
// the kit's gcc that does not load them.
#include "kitcomparisons.h"

#include "files.h"
#include "process.h"
#include "report.h"

#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A kit beside the real one whose gcc lacks the line that loads the checks;
// its lib is the real kit's. Returns its folder.
std::string kitwithoutchecks() {
  const std::string line = "flags=\"$flags -fplugin=$kit/lib/gbacheck.so\"\n";
  std::string script = readfile(KIT_DIR "/bin/gcc");
  std::size_t at = script.find(line);
  if (at == std::string::npos) throw std::runtime_error("the kit's gcc no longer has the line that loads its checks");
  script.erase(at, line.size());
  std::string kit = maketempfolder("benchkit");
  if (mkdir((kit + "/bin").c_str(), 0755) != 0) throw std::runtime_error("cannot make " + kit + "/bin");
  writefile(kit + "/bin/gcc", script);
  if (chmod((kit + "/bin/gcc").c_str(), 0755) != 0 || symlink(KIT_DIR "/lib", (kit + "/lib").c_str()) != 0)
    throw std::runtime_error("cannot make the kit without checks in " + kit);
  return kit;
}

// One compile stage in folder with the kit's gcc at path, in milliseconds.
double compile(const std::string &gcc, const std::string &folder) {
  finished run = runmeasured({{gcc, "-c", "-O3", "-mthumb-interwork", "main.cpp"}, folder, {}});
  if (run.status != 0) throw std::runtime_error(gcc + " did not compile examples/hello");
  return run.seconds * 1000;
}

}  // namespace

void comparekitchecks(int runs) {
  std::string folder = maketempfolder("bench");
  writefile(folder + "/main.cpp", readfile(EXAMPLES_DIR "/hello/main.cpp"));
  std::string without = kitwithoutchecks();
  side a{"kit's gcc with its checks", {}}, b{"the same without them", {}};
  for (int i = 0; i < 2; i++) {  // warm the caches for both
    compile(KIT_DIR "/bin/gcc", folder);
    compile(without + "/bin/gcc", folder);
  }
  for (int i = 0; i < runs; i++) {
    a.samples.push_back(compile(KIT_DIR "/bin/gcc", folder));
    b.samples.push_back(compile(without + "/bin/gcc", folder));
  }
  removetree(folder);
  removetree(without);
  printcomparison("6. The kit's checks: the compile stage of examples/hello (gcc -c -O3 -mthumb-interwork main.cpp)",
                  a, b, "ms", "at most 10% more with the checks (ratio <= 1.10)");
}
