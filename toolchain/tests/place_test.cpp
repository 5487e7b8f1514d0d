// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The kit's link moves the code a program spends its time in to IWRAM
// (lib/gbaplace): the moved code runs right and faster, reached every way
// and reaching back into ROM; the program's own IWRAM code stays where it
// put it; the link switch turns it off; a program that leaves IWRAM no room
// links as before; and the profile run behind it leaves no file and gives
// the same ROM on every build.
#include "gbaprogram.h"
#include "kitbuild.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

// Sets an environment variable for as long as the object lives: the kit's
// commands the test runs inherit it.
class environmentsetting {
 public:
  environmentsetting(const char *variable, const std::string &value) : name(variable) {
    if (const char *old = std::getenv(variable)) before = old, hadbefore = true;
    setenv(variable, value.c_str(), 1);
  }
  ~environmentsetting() {
    if (hadbefore)
      setenv(name, before.c_str(), 1);
    else
      unsetenv(name);
  }
  environmentsetting(const environmentsetting &) = delete;
  environmentsetting &operator=(const environmentsetting &) = delete;

 private:
  const char *name;
  std::string before;
  bool hadbefore = false;
};

// What programs/placed.cpp printed: its lines "name value...", by name.
std::map<std::string, std::string> printed(const programrun &run) {
  std::map<std::string, std::string> facts;
  for (const std::string &line : outputlines(run)) {
    if (line.compare(0, 2, "1:") != 0) continue;
    const size_t space = line.find(' ');
    if (space != std::string::npos) facts[line.substr(2, space - 2)] = line.substr(space + 1);
  }
  return facts;
}

unsigned long hexadecimal(const std::string &text) { return std::strtoul(text.c_str(), nullptr, 16); }

const std::string placedsource() { return readfile(PROGRAMS_DIR "/placed.cpp"); }

// The hot functions of programs/placed.cpp, and the ones that stay in ROM.
const char *const hotfunctions[] = {"mix", "rotate", "checkedmix", "framework"};
const char *const romfunctions[] = {"cold", "fromrom"};

void expectcheckspassed(const programrun &run, const char *what) {
  ASSERT_EQ(run.failure, "") << what;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(checkshown(run.boot.frame, i)) << what << ": square " << i;
  EXPECT_TRUE(allchecksshown(run.boot.frame)) << what;
  EXPECT_TRUE(run.boot.halted) << what << ": the program ended";
}

TEST(kitplacement, moves_hot_functions_to_iwram_where_they_run_right_and_faster) {
  // It ends within 240 frames, halted.
  const programrun placed = runprogramwithkit(placedsource(), "", loadas::detect, {}, 240);
  const programrun off = runprogramwithkit("#define PLACEMENT_OFF\n" + placedsource(), "", loadas::detect, {}, 240);
  expectcheckspassed(placed, "placed");
  expectcheckspassed(off, "with the switch");
  std::map<std::string, std::string> p = printed(placed), o = printed(off);

  std::istringstream hot(p["hot"]);
  std::string start, end;
  hot >> start >> end;
  for (const char *name : hotfunctions) {
    EXPECT_GE(hexadecimal(p[name]), hexadecimal(start)) << name << " placed";
    EXPECT_LT(hexadecimal(p[name]), hexadecimal(end)) << name << " placed";
    EXPECT_EQ(hexadecimal(o[name]) >> 24, 0x08u) << name << " with the switch";
  }
  for (const char *name : romfunctions) {
    EXPECT_EQ(hexadecimal(p[name]) >> 24, 0x08u) << name;
    EXPECT_EQ(hexadecimal(o[name]) >> 24, 0x08u) << name;
  }
  // The program's own IWRAM function stays in .iwram, before the moved code.
  EXPECT_GE(hexadecimal(p["ownmix"]), hexadecimal(p["iwram"]));
  EXPECT_LT(hexadecimal(p["ownmix"]), hexadecimal(start));
  EXPECT_EQ(p["ownmix"], o["ownmix"]);
  std::istringstream nothing(o["hot"]);
  nothing >> start >> end;
  EXPECT_EQ(start, end) << "nothing moved with the switch";

  EXPECT_EQ(p["results"], o["results"]);
  const unsigned long placedcycles = std::strtoul(p["cycles"].c_str(), nullptr, 10);
  const unsigned long offcycles = std::strtoul(o["cycles"].c_str(), nullptr, 10);
  EXPECT_GT(placedcycles, 0u);
  EXPECT_LT(placedcycles * 2, offcycles) << "the timed work took " << placedcycles << " cycles placed, " << offcycles
                                         << " with the switch";
}

class kitplacementfolder : public ::testing::Test {
 protected:
  void SetUp() override { folder = maketempfolder("place"); }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

// A project folder ends with what it ends with today, the profile run's
// temporary files are gone, and a second build gives the same ROM.
TEST_F(kitplacementfolder, gives_the_same_rom_every_build_and_leaves_no_file) {
  ASSERT_EQ(mkdir((folder + "/tmp").c_str(), 0700), 0);
  environmentsetting temporary("TMPDIR", folder + "/tmp");
  bytes first;
  for (const char *build : {"first", "second"}) {
    const std::string project = folder + "/" + build;
    ASSERT_EQ(mkdir(project.c_str(), 0700), 0);
    writefile(project + "/main.cpp", placedsource());
    for (const char *header : {"checks.h", "hardware.h", "debugout.h"})
      writebytes(project + "/" + header, readbytes(std::string(PROGRAMS_DIR "/") + header));
    writefile(project + "/ee.dat", "saved data");
    kitbuildresult built = buildwithkit(KIT_DIR, project);
    ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
    EXPECT_EQ(built.link.err, "");
    ASSERT_EQ(packagewithkit(KIT_DIR, project, "kwt.gba", "saved data").status, 0);
    EXPECT_EQ(listfolder(project),
              "checks.h debugout.h ee.dat hardware.h "
              "kwt.gba main.cpp main.elf main.gba main.o");
    EXPECT_EQ(listfolder(folder + "/tmp"), "") << build;
    const bytes rom = readbytes(project + "/kwt.gba");
    if (first.empty())
      first = rom;
    else
      EXPECT_TRUE(rom == first) << "the two builds' ROMs differ";
  }
}

// 31,400 bytes of IWRAM data leave the stack too little to give any away:
// the program links as it would without placement, and says why when asked.
TEST_F(kitplacementfolder, links_a_program_that_fills_iwram_as_before) {
  environmentsetting show("GBA_PLACEMENT", "show");
  writefile(folder + "/main.cpp",
            "int data[7850];\n"
            "int main() {\n"
            "  for (int round = 0; round < 200; ++round)\n"
            "    for (int i = 1; i < 7850; ++i) data[i] = data[i - 1] * 3 + i;\n"
            "  return data[7849] == 0;\n"
            "}\n");
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.link.err;
  EXPECT_NE(built.link.err.find("gbaplace: nothing placed in IWRAM: IWRAM has nothing to spare"), std::string::npos)
      << built.link.err;
  const runresult symbols = runprogram(ARM_NM, {folder + "/main.elf"});
  std::string hotstart, hotend;
  std::istringstream lines(symbols.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" __iwramhot_start") != std::string::npos) hotstart = line.substr(0, 8);
    if (line.find(" __iwramhot_end") != std::string::npos) hotend = line.substr(0, 8);
  }
  EXPECT_NE(hotstart, "");
  EXPECT_EQ(hotstart, hotend);
}

// The raycaster example, in 600 frames: the link moves its hottest code
// (its own and the compiler's float routines) to IWRAM, where it draws at
// least half as many frames again as with the switch.
TEST_F(kitplacementfolder, draws_the_raycaster_example_faster) {
  environmentsetting show("GBA_PLACEMENT", "show");
  long long drawn[2] = {};
  for (int off = 0; off < 2; ++off) {
    const std::string project = folder + (off ? "/off" : "/placed");
    ASSERT_EQ(mkdir(project.c_str(), 0700), 0);
    writefile(project + "/main.cpp",
              std::string(off ? "int __gba_rom_code;\n" : "") + readfile(EXAMPLES_DIR "/raycast/main.cpp"));
    kitbuildresult built = buildwithkit(KIT_DIR, project);
    ASSERT_EQ(built.image.status, 0) << built.link.err;
    EXPECT_NE(built.link.err.find(off ? "nothing placed" : "placed in IWRAM as ARM code"), std::string::npos)
        << built.link.err;
    if (!off) {
      EXPECT_NE(built.link.err.find("__aeabi_"), std::string::npos) << "float routines placed";
    }
    ASSERT_EQ(packagewithkit(KIT_DIR, project, "kwt.gba", "").status, 0);
    unsigned long at = 0;
    std::istringstream lines(runprogram(ARM_NM, {"-C", project + "/main.elf"}).out);
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 7 && line.compare(line.size() - 7, 7, " frames") == 0)
        at = std::strtoul(line.c_str(), nullptr, 16);
    ASSERT_GE(at, 0x03000000u);
    const bootresult run = bootrom(project + "/kwt.gba", 600);
    ASSERT_TRUE(run.ok) << run.error;
    const size_t offset = at - 0x03000000;
    drawn[off] =
        run.iwram[offset] | run.iwram[offset + 1] << 8 | run.iwram[offset + 2] << 16 | run.iwram[offset + 3] << 24;
  }
  EXPECT_GT(drawn[1], 0);
  EXPECT_GE(drawn[0] * 2, drawn[1] * 3) << drawn[0] << " frames drawn placed, " << drawn[1] << " with the switch";
}

// A function with a large frame, hot for a while (longer than the profile
// run, which would otherwise see the stack run out and leave it room), then
// called deeper and deeper: moved to IWRAM, its frame's check still stops the program before
// the frame passes the stack's end (the check's routine stays in ROM, a
// veneer away), and the link counts that check as one, so the guard below
// the stack stays as small as without placement.
TEST_F(kitplacementfolder, checks_large_frames_of_moved_code) {
  environmentsetting show("GBA_PLACEMENT", "show");
  const std::string source =
      "volatile int sink;\n"
      "__attribute__((noipa)) int layer(int depth) {\n"
      "  volatile char a[600];\n"
      "  for (int i = 0; i < 600; ++i) a[i] = static_cast<char>(i + depth);\n"
      "  return depth > 0 ? layer(depth - 1) + a[depth] : a[7];\n"
      "}\n"
      "int main() {\n"
      "  for (int i = 0; i < 2000; ++i) sink = layer(1);\n"
      "  return layer(100) == 0;\n"
      "}\n";
  std::string guards[2];
  for (int off = 0; off < 2; ++off) {
    const std::string project = folder + (off ? "/off" : "/placed");
    ASSERT_EQ(mkdir(project.c_str(), 0700), 0);
    writefile(project + "/main.cpp", std::string(off ? "int __gba_rom_code;\n" : "") + source);
    kitbuildresult built = buildwithkit(KIT_DIR, project);
    ASSERT_EQ(built.image.status, 0) << built.link.err;
    if (!off) {
      EXPECT_NE(built.link.err.find("layer(int)"), std::string::npos) << built.link.err;
    }
    std::istringstream printed(runprogram(KIT_DIR "/lib/gbastack", {"--print", project + "/main.elf"}).out);
    for (std::string line; std::getline(printed, line);)
      if (line.compare(0, 6, "guard ") == 0) guards[off] = line;
    if (off) continue;
    ASSERT_EQ(packagewithkit(KIT_DIR, project, "kwt.gba", "").status, 0);
    const bootresult run = bootuntilhalt(project + "/kwt.gba", 600);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.halted);
    std::string log;
    for (const debugline &line : run.debuglines) log += line.text + "\n";
    EXPECT_NE(log.find("Stack overflow\n"), std::string::npos) << log;
    EXPECT_NE(log.find("bytes (checked at 0x03"), std::string::npos) << log;
  }
  EXPECT_NE(guards[0], "");
  EXPECT_EQ(guards[0], guards[1]);
}

// A command that compiles and links at once (as GCC's test suites do): the
// driver's objects are gone after the first link, and the placed link,
// which compiles the sources again under other names, still finds the
// hot function (in the second source) and moves it.
TEST_F(kitplacementfolder, places_the_hot_code_of_sources_compiled_by_the_link) {
  environmentsetting show("GBA_PLACEMENT", "show");
  writefile(folder + "/main.c",
            "#include <stdio.h>\n"
            "unsigned work(unsigned n);\n"
            "int main(void) {\n"
            "  unsigned total = 0;\n"
            "  for (unsigned round = 0; round < 300; ++round) total += work(4000 + round);\n"
            "  printf(\"total %u\\n\", total);\n"
            "  return 0;\n"
            "}\n");
  writefile(folder + "/work.c",
            "unsigned work(unsigned n) {\n"
            "  unsigned sum = 0;\n"
            "  for (unsigned i = 0; i < n; ++i) sum = (sum + i * i) % 65521u;\n"
            "  return sum;\n"
            "}\n");
  unsigned total = 0;
  for (unsigned round = 0; round < 300; ++round) {
    unsigned sum = 0;
    for (unsigned i = 0; i < 4000 + round; ++i) sum = (sum + i * i) % 65521u;
    total += sum;
  }
  runresult linked = runprogram(KIT_DIR "/bin/gcc", {"-O2", "-o", "main.elf", "main.c", "work.c"}, folder);
  ASSERT_EQ(linked.status, 0) << linked.err;
  EXPECT_NE(linked.err.find("gbaplace:   work: "), std::string::npos) << linked.err;
  EXPECT_EQ(linked.err.find("linked as before"), std::string::npos) << linked.err;
  std::istringstream symbols(runprogram(ARM_NM, {folder + "/main.elf"}).out);
  unsigned long at = 0;
  for (std::string line; std::getline(symbols, line);)
    if (line.size() > 7 && line.compare(line.size() - 7, 7, " T work") == 0)
      at = std::strtoul(line.c_str(), nullptr, 16);
  EXPECT_GE(at, 0x03000000u) << "work is in IWRAM";
  ASSERT_EQ(runprogram(KIT_DIR "/bin/objcopy", {"-O", "binary", "main.elf", "main.gba"}, folder).status, 0);
  ASSERT_EQ(packagewithkit(KIT_DIR, folder, "kwt.gba", "").status, 0);
  const bootresult run = bootuntilhalt(folder + "/kwt.gba", 600);
  ASSERT_TRUE(run.ok) << run.error;
  std::string log;
  for (const debugline &line : run.debuglines) log += line.text + "\n";
  EXPECT_NE(log.find("total " + std::to_string(total) + "\n"), std::string::npos) << log;
}

// A link that asks for the linker's map gets it, of the program as placed
// (the placement reads that map instead of one of its own).
TEST_F(kitplacementfolder, writes_the_map_a_link_asks_for) {
  writefile(folder + "/main.cpp", placedsource());
  for (const char *header : {"checks.h", "hardware.h", "debugout.h"})
    writebytes(folder + "/" + header, readbytes(std::string(PROGRAMS_DIR "/") + header));
  ASSERT_EQ(buildwithkit(KIT_DIR, folder).image.status, 0);
  for (const char *ask : {"-Wl,-Map=game.map", "-Wl,--cref,-Map,game.map"}) {
    runresult linked =
        runprogram(KIT_DIR "/bin/gcc", {"-marm", "-mthumb-interwork", "-o", "main.elf", "main.o", ask}, folder);
    ASSERT_EQ(linked.status, 0) << linked.err;
    const std::string map = readfile(folder + "/game.map");
    const size_t hot = map.find("\n.iwramhot "), mix = map.find("_Z3mixmi", hot == std::string::npos ? 0 : hot);
    EXPECT_NE(hot, std::string::npos) << ask;
    EXPECT_LT(mix, map.find("\n.text ")) << ask << ": mix(unsigned long, int) is in .iwramhot";
    removetree(folder + "/game.map");
  }
}

}  // namespace
