// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tests of the kit through the tool's own command lines: the ROM image's
// layout and the RAM symbols for a range of programs, what each pays for
// the C++ runtime, and the status and messages of programs that do not
// build, redirected and on a terminal.
#include "boot.h"
#include "files.h"
#include "kitbuild.h"
#include "terminal.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

namespace {

// A test with its own temporary project folder.
class kitfolder : public ::testing::Test {
 protected:
  void SetUp() override { folder = maketempfolder("kit"); }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

// Little-endian 32-bit value at offset.
std::uint32_t word(const bytes &data, std::size_t offset) {
  return std::uint32_t(data[offset]) | std::uint32_t(data[offset + 1]) << 8 |
         std::uint32_t(data[offset + 2]) << 16 | std::uint32_t(data[offset + 3]) << 24;
}

// A symbol of an ELF file as nm shows it.
struct symbol {
  std::uint32_t value = 0;
  std::uint32_t size = 0;
  char type = '?';
};

// The symbols of an ELF file by name, read with the ARM toolchain's nm.
std::map<std::string, symbol> symbols(const std::string &elf) {
  runresult r = runprogram(ARM_NM, {"-S", elf});
  std::map<std::string, symbol> found;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string value, second, third, name;
    fields >> value >> second >> third;
    symbol s;
    s.value = static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
    if (fields >> name) {  // value, size, type, name
      s.size = static_cast<std::uint32_t>(std::stoul(second, nullptr, 16));
      s.type = third[0];
    } else {  // value, type, name
      s.type = second[0];
      name = third;
    }
    found[name] = s;
  }
  return found;
}

// Expects every data object of the program (nm types d, D, b, B) that lies
// in the memory from first to last to lie whole between the symbols start and end.
void expectobjectsinside(const std::map<std::string, symbol> &all, std::uint32_t first, std::uint32_t last,
                         const char *start, const char *end) {
  std::uint32_t from = all.at(start).value, to = all.at(end).value;
  for (const auto &[name, s] : all) {
    bool object = s.type == 'd' || s.type == 'D' || s.type == 'b' || s.type == 'B';
    if (object && s.size > 0 && s.value >= first && s.value < last) {
      EXPECT_TRUE(s.value >= from && s.value + s.size <= to) << name << " lies outside " << start << ".." << end;
    }
  }
}

// A section of an ELF file as objdump shows it: where it runs, where it is loaded, its size.
struct section {
  std::uint32_t vma = 0;
  std::uint32_t lma = 0;
  std::uint32_t size = 0;
};

// The sections of an ELF file by name, read with the ARM toolchain's objdump.
std::map<std::string, section> sections(const std::string &elf) {
  runresult r = runprogram(ARM_OBJDUMP, {"-h", elf});
  std::map<std::string, section> found;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int index = 0;
    std::string name, size, vma, lma;
    if (!(fields >> index >> name >> size >> vma >> lma)) continue;
    found[name] = {static_cast<std::uint32_t>(std::stoul(vma, nullptr, 16)),
                   static_cast<std::uint32_t>(std::stoul(lma, nullptr, 16)),
                   static_cast<std::uint32_t>(std::stoul(size, nullptr, 16))};
  }
  return found;
}

// A program whose ROM image is checked.
struct layoutcase {
  const char *name;
  const char *source;
  bool iwramheap = false;  // the heap in IWRAM (__gba_iwram_heap), not EWRAM
};

// Shows a case by its name in test output.
void PrintTo(const layoutcase &c, std::ostream *os) { *os << c.name; }

const layoutcase layoutcases[] = {
    {"empty_main", "int main() { return 0; }\n"},
    {"odd_sized_rodata",
     "const char text[] = \"seven!\";\n"
     "int main() { return text[*(volatile int *)0x04000130 & 3]; }\n"},
    {"iwram_data",
     "int value = 3;\nint zero[5];\n"
     "int main() { return value + zero[*(volatile int *)0x04000130 & 3]; }\n"},
    {"odd_sized_ewram_data",
     "__attribute__((section(\".ewram\"))) char e[3] = {1, 2, 3};\n"
     "__attribute__((section(\".sbss\"))) char z[7];\n"
     "int main() { return e[*(volatile int *)0x04000130 & 1] + z[*(volatile int *)0x04000130 & 3]; }\n"},
    {"cpp_runtime",
     "struct shape { virtual int sides() { return 3; } virtual ~shape() {} };\n"
     "struct square : shape { int sides() override { return 4; } };\n"
     "int main() { shape *s = new square; int n = s->sides(); delete s; return n; }\n"},
    {"standard_c_ending",
     "#include <stdlib.h>\n"
     "void bye() {}\n"
     "int main() { atexit(bye); void *p = malloc(8); if (*(volatile int *)0x04000130) abort();\n"
     "  free(p); exit(0); }\n"},
    {"agbmain", "extern \"C\" void AgbMain(void) { *(volatile int *)0x04000130 = 0; }\n"},
    {"overlays_and_cartrom",
     "__attribute__((section(\".iwram0\"))) int a[3] = {1, 2, 3};\n"
     "__attribute__((section(\".iwram1\"))) int b[5] = {4};\n"
     "__attribute__((section(\".ewram0\"))) char c[3] = {5};\n"
     "__attribute__((section(\".cartrom\"))) extern const int d[2] = {6, 7};\n"
     "int main() { int i = *(volatile int *)0x04000130 & 1; return a[i] + b[i] + c[i] + d[i]; }\n"},
    {"interrupt_table",
     "void (*IntrTable[14])();\nint main() { return IntrTable[*(volatile int *)0x04000130 & 7] != 0; }\n"},
    {"ewram_data_switch",
     "int __gba_ewram_data;\nint x[4] = {1};\nint main() { return x[*(volatile int *)0x04000130 & 3]; }\n"},
    {"iwram_heap_switch",
     "#include <stdlib.h>\nint __gba_iwram_heap;\n"
     "int main() { void *p = malloc(8); free(p); return p != 0; }\n",
     true},
    {"switches_in_devkitadv_config",
     "#include <stdlib.h>\n"
     "__attribute__((section(\".devkitadv.config\"))) int __gba_iwram_heap, __gba_ewram_data;\n"
     "int x[4] = {1};\nint main() { void *p = malloc(8); free(p); return x[p != 0]; }\n",
     true},
    {"errno_alone",
     "#include <errno.h>\n#include <stdlib.h>\nint main() { strtol(\"9\", 0, 10); return errno; }\n"},
    {"own_allocator_beside_printf",
     "#include <stdio.h>\n#include <stddef.h>\nstatic char pool[256];\nstatic size_t used;\n"
     "extern \"C\" void *malloc(size_t n) { void *p = pool + used; used += (n + 7) & ~size_t(7); return p; }\n"
     "extern \"C\" void free(void *) {}\n"
     "int main() { printf(\"%d\\n\", *(volatile int *)0x04000130); void *p = malloc(8); free(p); return p != 0; }\n"},
    {"thread_local_storage",
     "#include <errno.h>\n#include <stdlib.h>\nthread_local int counter = 5;\nthread_local int zeroed[3];\n"
     "int main() { int i = *(volatile int *)0x04000130 & 1; errno = 0; strtol(\"9\", 0, 10);\n"
     "  return errno + counter + zeroed[i]; }\n"},
    {"appended_data",
     "__attribute__((section(\".appended\"))) extern const char t[] = \"text\";\n"
     "__attribute__((section(\".appended.data\"))) extern const int a[300] = {1, 2, 3};\n"
     "int main() { int i = *(volatile int *)0x04000130 & 1; return a[i] + t[i]; }\n"},
};

class kitlayout : public kitfolder, public ::testing::WithParamInterface<layoutcase> {};

TEST_P(kitlayout, image_starts_with_the_entry_branch_and_ends_at_rom_end) {
  writefile(folder + "/main.cpp", GetParam().source);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.compile.status, 0) << built.compile.err;
  ASSERT_EQ(built.link.status, 0) << built.link.err;
  ASSERT_EQ(built.image.status, 0) << built.image.err;
  EXPECT_EQ(built.compile.err + built.link.err, "") << "a program that builds cleanly gets no messages";

  bytes image = readbytes(folder + "/main.gba");
  ASSERT_GE(image.size(), 0xE4u);
  EXPECT_EQ(word(image, 0), 0xEA000037u) << "not a branch from 0x08000000 to 0x080000E4, past the headers";
  EXPECT_EQ(image[3], 0xEA);
  EXPECT_EQ(image[0xB2], 0x96);
  EXPECT_EQ(word(image, 0xC0), 0u) << "a multiboot entry in a cartridge image";
  EXPECT_FALSE(looksmultiboot(folder + "/main.gba")) << "mGBA takes the cartridge image for a multiboot image";
  EXPECT_EQ(image.size() % 256, 0u);
  std::map<std::string, symbol> all = symbols(folder + "/main.elf");
  ASSERT_EQ(all.count("__rom_end"), 1u);
  EXPECT_EQ(all["__rom_end"].value, 0x08000000u + image.size());
  bytes elf = readbytes(folder + "/main.elf");
  ASSERT_GE(elf.size(), 0x1Cu);
  EXPECT_EQ(word(elf, 0x18), 0x08000000u) << "entry point";
}

TEST_P(kitlayout, ram_symbols_bound_the_programs_sections_and_the_heap) {
  writefile(folder + "/main.cpp", GetParam().source);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  std::map<std::string, symbol> all = symbols(folder + "/main.elf");
  for (const char *name : {"__iwram_start", "__iwram_end", "__ewram_start", "__ewram_end", "__heap_start",
                           "__heap_end", "__data_start", "__bss_end", "__sbss_end"})
    ASSERT_EQ(all.count(name), 1u) << name;
  EXPECT_EQ(all["__iwram_start"].value, 0x03000000u);
  EXPECT_EQ(all["__ewram_start"].value, 0x02000000u);
  EXPECT_LE(all["__iwram_end"].value, 0x03007B00u) << "past the 1 KiB kept for the stack";
  if (GetParam().iwramheap) {
    EXPECT_GE(all["__heap_start"].value, all["__iwram_end"].value);
    EXPECT_EQ(all["__heap_end"].value, 0x03007B00u);
  } else {
    EXPECT_GE(all["__heap_start"].value, all["__ewram_end"].value);
    EXPECT_EQ(all["__heap_end"].value, 0x02040000u);
  }
  EXPECT_EQ(all["__heap_start"].value % 8, 0u);
  expectobjectsinside(all, 0x03000000, 0x03008000, "__iwram_start", "__iwram_end");
  expectobjectsinside(all, 0x02000000, 0x02040000, "__ewram_start", "__ewram_end");
}

// DevKit Advance's names for the memory map, the load copies, the breaks,
// the heap and the image's end agree with the sections the link made, and
// the footer and the word at 0xE0 hold what they say.
TEST_P(kitlayout, devkit_advance_names_match_the_sections) {
  writefile(folder + "/main.cpp", GetParam().source);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  bytes image = readbytes(folder + "/main.gba");
  std::map<std::string, symbol> all = symbols(folder + "/main.elf");
  std::map<std::string, section> placed = sections(folder + "/main.elf");
  auto at = [&](const std::string &name) {
    EXPECT_EQ(all.count(name), 1u) << name << " is not defined";
    return all[name].value;
  };
  const std::pair<const char *, std::uint32_t> fixed[] = {
      {"__memmap_rom_start", 0x08000000},   {"__memmap_ewram_start", 0x02000000},
      {"__memmap_ewram_end", 0x02040000},   {"__memmap_iwram_start", 0x03000000},
      {"__memmap_iwram_end", 0x03008000},   {"__interrupt_vector", 0x03007FFC},
      {"__boot_method", 0x080000C4},        {"__slave_number", 0x080000C5}};
  for (const auto &[name, value] : fixed) EXPECT_EQ(at(name), value) << name;
  for (const char *name : {"iwram", "ewram", "data"}) {
    // objdump shows an empty section's load address as its run address
    const section &s = placed[std::string(".") + name];
    std::uint32_t start = at(std::string("__load_start_") + name), stop = at(std::string("__load_stop_") + name);
    if (s.size > 0) {
      EXPECT_EQ(start, s.lma) << name;
    }
    EXPECT_EQ(stop - start, s.size) << name;
    EXPECT_TRUE(start >= 0x08000000 && stop <= 0x08000000u + image.size()) << name << " not loaded from the image";
  }
  EXPECT_EQ(at("__rodata_start"), placed[".rodata"].vma);
  EXPECT_EQ(at("__rodata_end"), placed[".rodata"].vma + placed[".rodata"].size);
  EXPECT_EQ(at("__iwram_break"), at("__iwram_end"));
  EXPECT_EQ(at("__ewram_break"), at("__ewram_end"));
  for (const char *name : {"_end", "end", "__end__"}) EXPECT_EQ(at(name), at("__heap_start")) << name;
  EXPECT_EQ(at("__heap_limit"), at("__heap_end"));

  const section &footer = placed[".footer"], &appended = placed[".appended"];
  EXPECT_EQ(at("__load_start_footer"), footer.lma);
  EXPECT_EQ(at("__load_stop_footer"), footer.lma + 12);
  EXPECT_EQ(footer.size, 12u);
  EXPECT_EQ(at("__load_start_appended"), appended.lma);
  EXPECT_EQ(appended.lma, footer.lma + 12) << ".appended right after the footer";
  EXPECT_EQ(at("__load_stop_appended"), appended.lma + appended.size);
  EXPECT_EQ(at("__load_stop_appended"), 0x08000000u + image.size()) << "not the image's end";
  EXPECT_EQ(at("__rom_end"), at("__load_stop_appended"));
  EXPECT_EQ(at("__appended_start"), at("__load_start_appended")) << "a cartridge's appended data runs where it lies";
  EXPECT_EQ(at("__appended_end"), at("__load_stop_appended"));
  ASSERT_GE(image.size(), footer.lma - 0x08000000u + 12);
  std::size_t offset = footer.lma - 0x08000000u;
  EXPECT_EQ(word(image, offset), at("__load_stop_appended")) << "break";
  EXPECT_EQ(word(image, offset + 4), at("__load_start_appended")) << "start";
  EXPECT_EQ(word(image, offset + 8), at("__load_stop_appended")) << "limit";
  EXPECT_EQ(at("__load_break_appended_ptr"), footer.lma);
  EXPECT_EQ(at("__load_start_appended_ptr"), footer.lma + 4);
  EXPECT_EQ(at("__load_limit_appended_ptr"), footer.lma + 8);
  EXPECT_EQ(word(image, 0xE0), footer.lma) << "0xE0 does not point at the footer";
}

INSTANTIATE_TEST_SUITE_P(table, kitlayout, ::testing::ValuesIn(layoutcases),
                         [](const auto &p) { return std::string(p.param.name); });

// A multiboot image: linked to run from EWRAM, with the multiboot entry at
// 0xC0 branching to the start-up code and the cartridge entry at 0 still
// branching past the headers; __rom_end is where the image ends in a
// cartridge, and mGBA takes it for a multiboot image.
TEST_F(kitfolder, multiboot_image_runs_from_ewram_with_both_entries) {
  writefile(folder + "/main.cpp", "int __gba_multiboot;\nint x = 3;\nint main() { return x; }\n");
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  bytes image = readbytes(folder + "/main.gba");
  ASSERT_GE(image.size(), 0xE4u);
  EXPECT_LE(image.size(), 256u * 1024);
  EXPECT_EQ(image.size() % 256, 0u);
  std::map<std::string, symbol> all = symbols(folder + "/main.elf");
  EXPECT_EQ(word(image, 0), 0xEA000037u);
  EXPECT_EQ(word(image, 0xC0), 0xEA000000u | ((all["start"].value - 0x020000C8u) / 4)) << "no branch to start at 0xC0";
  EXPECT_EQ(all["start"].value & 0xFF000000u, 0x02000000u);
  EXPECT_EQ(all["__rom_end"].value, 0x08000000u + image.size());
  EXPECT_EQ(all["__image_end"].value, 0x02000000u + image.size());
  EXPECT_GE(all["__sbss_start"].value, all["__image_end"].value) << "EWRAM's zeroed data inside the image";
  EXPECT_GE(all["__heap_start"].value, all["__image_end"].value);
  EXPECT_EQ(all["__load_stop_appended"].value, all["__image_end"].value) << "the image's end, in EWRAM";
  EXPECT_EQ(word(image, 0xE0), all["__load_start_footer"].value);
  EXPECT_EQ(all["__boot_method"].value, 0x020000C4u);
  bytes elf = readbytes(folder + "/main.elf");
  EXPECT_EQ(word(elf, 0x18), 0x02000000u) << "entry point";
  EXPECT_TRUE(looksmultiboot(folder + "/main.gba"));
}

// A program and whether its image must hold the exception unwinder.
struct unwindercase {
  const char *name;
  const char *source;
  bool unwinder;
};

// Shows a case by its name in test output.
void PrintTo(const unwindercase &c, std::ostream *os) { *os << c.name; }

const unwindercase unwindercases[] = {
    {"plain", "int main() { return *(volatile int *)0x04000130; }\n", false},
    {"classes_with_rtti",
     "struct shape { virtual int sides() { return 3; } };\n"
     "struct square : shape { int sides() override { return 4; } };\n"
     "square s;\nint main() { shape *p = &s; return p->sides(); }\n",
     false},
    {"destructors_without_throw",
     "struct g { ~g() { *(volatile int *)0x04000130 = 0; } };\n"
     "int f(int x) { g a; return x * 2; }\nint main() { return f(*(volatile int *)0x04000130); }\n",
     false},
    {"calls_the_c_library",
     "#include <stdio.h>\nint main() { printf(\"%d\\n\", *(volatile int *)0x04000130); return 0; }\n", false},
    {"throws",
     "int main() { try { if (*(volatile int *)0x04000130) throw 1; } catch (int) { return 1; } return 0; }\n",
     true},
};

class kitunwinder : public kitfolder, public ::testing::WithParamInterface<unwindercase> {};

TEST_P(kitunwinder, only_a_program_that_throws_pays_for_the_unwinder) {
  const unwindercase &c = GetParam();
  writefile(folder + "/main.cpp", c.source);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
  std::map<std::string, symbol> all = symbols(folder + "/main.elf");
  EXPECT_EQ(all.count("_Unwind_RaiseException") + all.count("__gnu_Unwind_RaiseException") > 0, c.unwinder);
  EXPECT_EQ(all.count("__cxa_throw") > 0, c.unwinder);
  // The unwinder adds about 5 KiB: a program without it, which can end and
  // so carries exit, the stop screen and the stack's checks, stays under 4.5 KiB.
  if (!c.unwinder && std::string(c.source).find("printf") == std::string::npos) {
    EXPECT_LT(readbytes(folder + "/main.gba").size(), 4608u);
  }
}

INSTANTIATE_TEST_SUITE_P(table, kitunwinder, ::testing::ValuesIn(unwindercases),
                         [](const auto &p) { return std::string(p.param.name); });

// How far a program gets: the stage that fails (none for a program that
// builds) and a word that stage must write to its error output.
enum class stage { none, compile, link };

// A program and how its build must end.
struct statuscase {
  const char *name;
  const char *source;
  stage fails;
  const char *says;
};

// Shows a case by its name in test output.
void PrintTo(const statuscase &c, std::ostream *os) { *os << c.name; }

const statuscase statuscases[] = {
    {"syntax_error", "int main() { return 0 }\n", stage::compile, "error"},
    {"unknown_type", "int main() { nothing x; return 0; }\n", stage::compile, "error"},
    {"undefined_function", "int missing();\nint main() { return missing(); }\n", stage::link,
     "undefined reference to `missing()'"},
    {"no_entry", "int helper() { return 1; }\n", stage::link, "the program has no entry point: define main or AgbMain"},
    {"section_not_placed", "__attribute__((section(\".fastdata\"))) int x = 3;\nint main() { return x; }\n",
     stage::link, "unplaced orphan section `.fastdata' from `main.o'"},
    {"iwram_overflow",
     "unsigned char big[31489];\nint main() { return big[*(volatile int *)0x04000130 & 0x7FFF]; }\n", stage::link,
     "IWRAM overflowed"},
    {"iwram_full_with_the_kits_routines",
     "#include <string.h>\nunsigned char big[30600];\nvoid *(*volatile copy)(void *, const void *, size_t) = memcpy;\n"
     "int main() { volatile unsigned n = 7; copy(big, big + 9, n); return big[n] / n; }\n",
     stage::link, "define __gba_rom_routines (int __gba_rom_routines;) to keep the kit's routines in ROM"},
    {"iwram_full_routines_in_rom",
     "#include <string.h>\nint __gba_rom_routines;\nunsigned char big[30600];\n"
     "void *(*volatile copy)(void *, const void *, size_t) = memcpy;\n"
     "int main() { volatile unsigned n = 7; copy(big, big + 9, n); return big[n] / n; }\n",
     stage::none, ""},
    {"multiboot_too_large",
     "int __gba_multiboot;\nconst unsigned char big[200000] = {1};\n"
     "unsigned char more[62000] __attribute__((section(\".sbss\")));\n"
     "int main() { int i = *(volatile int *)0x04000130; return big[i] + more[i]; }\n",
     stage::link, "__gba_multiboot: the image and its EWRAM data do not fit in EWRAM's 256 KiB"},
    {"multiboot_with_ewram_overlay",
     "int __gba_multiboot;\n__attribute__((section(\".ewram1\"))) int x = 3;\nint main() { return x; }\n", stage::link,
     "a multiboot image has no EWRAM overlays"},
    {"multiboot_ewram_data_too_large",
     "int __gba_multiboot;\nint __gba_ewram_data;\nint big[66000];\n"
     "int main() { return big[*(volatile int *)0x04000130 & 0xFFFF]; }\n",
     stage::link, "__gba_multiboot: the image and its EWRAM data do not fit in EWRAM's 256 KiB"},
    {"switch_in_devkitadv_config_used",
     "__attribute__((section(\".devkitadv.config\"))) int __gba_multiboot;\nint main() { return __gba_multiboot; }\n",
     stage::link, "defined in discarded section `.devkitadv.config'"},
    {"warning_only", "#warning just a warning\nint main() { return 0; }\n", stage::none, "just a warning"},
};

class kitstatus : public kitfolder, public ::testing::WithParamInterface<statuscase> {};

TEST_P(kitstatus, passes_the_compilers_status_and_messages_through) {
  const statuscase &c = GetParam();
  writefile(folder + "/main.cpp", c.source);
  kitbuildresult built = buildwithkit(KIT_DIR, folder);
  switch (c.fails) {
    case stage::compile:
      EXPECT_NE(built.compile.status, 0);
      EXPECT_NE(built.compile.err.find(c.says), std::string::npos) << built.compile.err;
      EXPECT_FALSE(exists(folder + "/main.o"));
      break;
    case stage::link:
      EXPECT_EQ(built.compile.status, 0) << built.compile.err;
      EXPECT_NE(built.link.status, 0);
      EXPECT_NE(built.link.err.find(c.says), std::string::npos) << built.link.err;
      EXPECT_FALSE(exists(folder + "/main.elf"));
      break;
    case stage::none:
      EXPECT_EQ(built.compile.status, 0) << built.compile.err;
      EXPECT_NE(built.compile.err.find(c.says), std::string::npos) << built.compile.err;
      EXPECT_EQ(built.link.status, 0) << built.link.err;
      EXPECT_EQ(built.image.status, 0) << built.image.err;
      EXPECT_TRUE(exists(folder + "/main.gba"));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(table, kitstatus, ::testing::ValuesIn(statuscases),
                         [](const auto &p) { return std::string(p.param.name); });

// The kit's memcpy, memset and division take IWRAM only in a program that
// uses them, and only the ones it uses.
TEST_F(kitfolder, routines_take_iwram_only_where_used) {
  writefile(folder + "/main.cpp", "int main() { return 0; }\n");
  ASSERT_EQ(buildwithkit(KIT_DIR, folder).image.status, 0);
  std::map<std::string, symbol> empty = symbols(folder + "/main.elf");
  EXPECT_EQ(empty["__iwram_end"].value, 0x03000000u) << "an empty program uses no IWRAM";
  EXPECT_EQ(empty.count("memcpy") + empty.count("memset") + empty.count("__aeabi_uidiv"), 0u);

  writefile(folder + "/main.cpp",
            "#include <string.h>\nvoid *(*volatile fill)(void *, int, size_t) = memset;\nchar buffer[64];\n"
            "int main() { fill(buffer, 1, sizeof buffer); return buffer[3]; }\n");
  ASSERT_EQ(buildwithkit(KIT_DIR, folder).image.status, 0);
  std::map<std::string, symbol> one = symbols(folder + "/main.elf");
  ASSERT_EQ(one.count("memset"), 1u);
  EXPECT_EQ(one["memset"].value & 0xFF000000u, 0x03000000u) << "memset runs from IWRAM";
  EXPECT_EQ(one.count("memcpy") + one.count("__aeabi_uidiv"), 0u) << "nothing the program does not use";
}

// The kit's gcc is the compiler to tools that drive it (GCC's own test
// driver among them): a question asked alone gets the compiler's answer,
// not a link, and a dump is named after the one source, as without the kit.
TEST_F(kitfolder, answers_the_drivers_questions_and_names_dumps_as_gcc_does) {
  runresult version = runprogram(KIT_DIR "/bin/gcc", {"-v"}, folder);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_NE(version.err.find("gcc version "), std::string::npos) << version.err;
  EXPECT_EQ(version.err.find("collect2"), std::string::npos) << "nothing is linked";

  writefile(folder + "/t.c", "int main(void) { return 0; }\n");
  runresult built = runprogram(KIT_DIR "/bin/gcc", {"-O2", "-fdump-tree-optimized", "t.c", "-o", "t.exe"}, folder);
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(exists(folder + "/t.c.252t.optimized")) << "the dump is named after the source alone";
  EXPECT_FALSE(exists(folder + "/t-t.c.252t.optimized"));
}

// On a terminal the kit's compiler still writes its messages without
// colour escapes: the tool shows them in its own colour.
TEST_F(kitfolder, compiler_on_a_terminal_writes_no_escape_sequences) {
  writefile(folder + "/main.cpp", "int main() { nothing x; return 0 }\n");
  terminalrun run = runonterminal(folder, {"TERM=xterm-256color", "GCC_COLORS"}, {},
                                  {std::string(KIT_DIR) + "/bin/gcc", "-c", "-O3", "-mthumb-interwork", "main.cpp"});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find("error"), std::string::npos) << run.screen;
  EXPECT_EQ(run.screen.find('\x1b'), std::string::npos) << run.screen;
}

// The thread-local block (errno and a program's thread_local variables)
// lies in EWRAM among the program's sections, its initialised part loaded
// from the image and the rest right after it, in a cartridge image and in
// a multiboot one, with and without .data in EWRAM.
TEST_F(kitfolder, thread_local_block_lies_in_ewram_with_its_load_copy_in_the_image) {
  const std::string program =
      "#include <errno.h>\n#include <stdlib.h>\nthread_local long long wide = 7;\nthread_local int zeroed[9];\n"
      "int x = 1;\nint main() { int i = *(volatile int *)0x04000130 & 1; errno = 0; strtol(\"9\", 0, 10);\n"
      "  return errno + int(wide) + zeroed[i] + x; }\n";
  for (const char *switches : {"", "int __gba_multiboot;\n", "int __gba_ewram_data;\n",
                               "int __gba_multiboot;\nint __gba_ewram_data;\n"}) {
    SCOPED_TRACE(switches);
    writefile(folder + "/main.cpp", switches + program);
    kitbuildresult built = buildwithkit(KIT_DIR, folder);
    ASSERT_EQ(built.image.status, 0) << built.compile.err << built.link.err << built.image.err;
    std::map<std::string, symbol> all = symbols(folder + "/main.elf");
    std::map<std::string, section> placed = sections(folder + "/main.elf");
    const section &tdata = placed[".tdata"], &tbss = placed[".tbss"];
    std::uint32_t imagestart = all["__image_start"].value, imageend = all["__image_end"].value;
    EXPECT_EQ(tdata.size, 8u);
    EXPECT_GE(tbss.size, 9 * 4u + 4) << "zeroed[] and errno";
    EXPECT_EQ(all["__tls_base"].value, tdata.vma);
    EXPECT_EQ(tdata.vma % 8, 0u);
    EXPECT_EQ(tbss.vma, tdata.vma + tdata.size);
    EXPECT_GE(tdata.vma, all["__ewram_start"].value);
    EXPECT_LE(tbss.vma + tbss.size, all["__ewram_end"].value);
    EXPECT_LE(tbss.vma + tbss.size, all["__sbss_start"].value) << "overlaps EWRAM's zeroed data";
    if (std::string(switches).find("multiboot") != std::string::npos) {
      EXPECT_GE(tdata.vma, imageend) << "inside the multiboot image, which the start-up code does not clear";
    }
    EXPECT_EQ(all["__tdata_source"].value, tdata.lma);
    EXPECT_TRUE(tdata.lma >= imagestart && tdata.lma + tdata.size <= imageend) << "not loaded from the image";
    bytes image = readbytes(folder + "/main.gba");
    ASSERT_GE(image.size(), tdata.lma - imagestart + 8);
    EXPECT_EQ(word(image, tdata.lma - imagestart), 7u) << "the image does not hold wide's first value";
  }
}

// The kit compiles and links against picolibc and the C++ library built on
// it alone: every header a program includes and every library it links
// comes from those, the compiler's own files or the kit, and nothing from
// the ARM compiler's default C library, newlib (Debian installs
// libstdc++'s headers under a folder named after it, which is allowed).
TEST_F(kitfolder, compiles_and_links_against_picolibc_alone) {
  writefile(folder + "/main.cpp",
            "#include <cstdio>\n#include <cstdlib>\n#include <cstring>\n#include <cmath>\n#include <cerrno>\n"
            "#include <cinttypes>\n#include <climits>\n#include <ctime>\n#include <iostream>\n#include <string>\n"
            "#include <vector>\n#include <unistd.h>\n#include <sys/stat.h>\n"
            "int main() { std::vector<std::string> v{\"a\"}; std::cout << v[0] << std::sqrt(2.0);\n"
            "  printf(\"%zu\", strlen(\"x\")); return errno; }\n");
  const std::string gcc = std::string(KIT_DIR) + "/bin/gcc";
  runresult compiled = runprogram(gcc, {"-c", "-O3", "-mthumb-interwork", "-H", "main.cpp"}, folder);
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  runresult linked =
      runprogram(gcc, {"-marm", "-mthumb-interwork", "-o", "main.elf", "main.o", "-Wl,--trace"}, folder);
  ASSERT_EQ(linked.status, 0) << linked.err;

  const std::vector<std::string> allowed = {PICOLIBC_DIR "/", ARM_CXX_INCLUDE "/", ARM_GCC_LIBDIR "/",
                                            std::string(KIT_DIR) + "/"};
  auto fromallowed = [&](const std::string &path) {
    char resolved[4096];
    if (!realpath(path.c_str(), resolved)) return false;
    const std::string real = resolved;
    for (const std::string &root : allowed)
      if (real.rfind(root, 0) == 0) return true;
    return false;
  };
  int headers = 0, libraries = 0;
  std::istringstream included(compiled.err);
  for (std::string line; std::getline(included, line);) {
    if (line.empty() || line[0] != '.') continue;
    std::string path = line.substr(line.find(' ') + 1);
    ++headers;
    EXPECT_TRUE(fromallowed(path)) << "header from elsewhere: " << path;
  }
  std::istringstream traced(linked.out + linked.err);
  for (std::string line; std::getline(traced, line);) {
    std::size_t archive = line.find(".a(");
    std::string path = archive != std::string::npos ? line.substr(0, archive + 2) : line;
    if (path.size() < 3 || (path.compare(path.size() - 2, 2, ".a") != 0 && path.compare(path.size() - 2, 2, ".o") != 0))
      continue;
    if (path == "main.o") continue;
    // The wrappers the kit's link makes for the libraries' large frames, in a folder of its own.
    if (path.find("/gbalink.") != std::string::npos && path.compare(path.size() - 8, 8, "/wraps.o") == 0) continue;
    ++libraries;
    EXPECT_TRUE(fromallowed(path)) << "linked from elsewhere: " << path;
  }
  EXPECT_GT(headers, 50);
  EXPECT_GE(libraries, 5);
  EXPECT_NE(linked.out.find(PICOLIBC_DIR "/lib/release/libc.a"), std::string::npos) << linked.out;
  EXPECT_NE(linked.out.find(PICOLIBC_DIR "/lib/release/libstdc++.a"), std::string::npos) << linked.out;
}

// objcopy passes its failure through too.
TEST_F(kitfolder, objcopy_fails_on_a_missing_elf) {
  runresult r =
      runprogram(std::string(KIT_DIR) + "/bin/objcopy", {"-O", "binary", "main.elf", "main.gba"}, folder);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("main.elf"), std::string::npos) << r.err;
  EXPECT_FALSE(exists(folder + "/main.gba"));
}

// Copied to a machine without the ARM cross toolchain, each wrapper says in one line
// which program is missing and which Debian package brings it.
TEST_F(kitfolder, names_the_missing_program_and_its_package) {
  struct missing {
    const char *wrapper;
    std::vector<std::string> args;
    const char *program;
    const char *package;
  };
  for (const missing &m : {missing{"gcc", {"-c", "-O3", "-mthumb-interwork", "main.cpp"}, "arm-none-eabi-gcc",
                                   "gcc-arm-none-eabi"},
                           missing{"objcopy", {"-O", "binary", "main.elf", "main.gba"}, "arm-none-eabi-objcopy",
                                   "binutils-arm-none-eabi"}}) {
    runresult r = runprogram(std::string(NOTOOLCHAIN_KIT) + "/bin/" + m.wrapper, m.args, folder);
    EXPECT_EQ(r.status, 127) << m.wrapper;
    EXPECT_EQ(r.out, "") << m.wrapper;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(std::string("/gone/") + m.program + " is missing"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("install the Debian package ") + m.package), std::string::npos) << r.err;
  }
}

}  // namespace
