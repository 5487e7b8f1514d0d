// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// What the kit's compiler makes of code from DevKit Advance's years, through
// the tool's compile command line: which constructs compile, with a warning
// or without, and which stay errors; and the kit's checks (lib/gbacheck.so):
// a warning for an I/O register used through a pointer that is not
// volatile, for an empty loop that reads nothing volatile, for a link
// switch the linker cannot see, for a printf or scanf conversion the kit's
// C library does not do and for a pointer to a packed member that may be
// misaligned, each at its line, once.
#include "files.h"
#include "run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A test with its own temporary project folder.
class kitcompile : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test and each table row, so a source or object file
  // left by one case can't be mistaken for another's.
  void SetUp() override { folder = maketempfolder("warnings"); }
  // Runs after a failed ASSERT too, so a failing case leaves no folder behind.
  void TearDown() override { removetree(folder); }

  // Compiles source as the file name with the kit's gcc, the tool's way, plus extra switches.
  runresult compile(const std::string &source, const std::string &name = "main.cpp",
                    const std::vector<std::string> &extra = {}) {
    // A second compile in the same test under the same name replaces the earlier source, and on
    // success its object file.
    writefile(folder + "/" + name, source);
    // The name stays relative to the folder, so diagnostics begin with "main.cpp:2:" and not a
    // temporary path; the tests match on that. Its ending also picks the language: gcc takes
    // main.c as C and main.cpp as C++. With -c the result is an object file beside the source,
    // which later checks look for.
    std::vector<std::string> args = {"-c", "-O3", "-mthumb-interwork", name};
    // Extra switches go last, where gcc lets a later switch override an earlier one of the same
    // kind.
    args.insert(args.end(), extra.begin(), extra.end());
    return runprogram(KIT_DIR "/bin/gcc", args, folder);
  }
  // Path without a closing slash, set in SetUp; users add "/" and the file name themselves.
  std::string folder;
};

// The count of lines in text that hold what.
int linesholding(const std::string &text, const std::string &what) {
  // Counts lines, not occurrences: a line holding the text twice adds one. A last line without a
  // newline still counts, and empty text gives 0.
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line))
    if (line.find(what) != std::string::npos) ++count;
  return count;
}

// How the kit takes a construct.
enum class verdict { accepted, warning, error };

// A construct of older C++ and how the kit's compiler must take it.
struct eracase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores.
  const char *name;
  // The whole program, written to main.cpp as it stands.
  const char *source;
  verdict expected;
};

// Shows a case by its name in test output.
void PrintTo(const eracase &c, std::ostream *os) { *os << c.name; }

// Each row is compiled alone, so sources may reuse names. Some rows come in pairs of meaning:
// cast_as_lvalue must fail, while its rewritten form, which assigns the flipped value back, must
// compile silently; there 0x6000000 ^ 0xA000 gives 0x600A000, and a second flip returns to
// 0x6000000. In the narrowing rows the values don't fit their types: signed char ends at 127, so
// 128 is out of range. Standard C++ since C++11 forbids that inside braces, yet the kit is
// expected to go on with a warning.
const eracase eracases[] = {
    {"constants_narrowed_in_braces", "signed char s[] = {128};\nshort t[] = {0x12345};\n", verdict::warning},
    {"negative_constant_into_unsigned", "unsigned char u[] = {300, -1};\n", verdict::warning},
    {"member_of_dependent_base_unqualified",
     "template <class T> struct B { void g() {} int m; };\n"
     "template <class T> struct D : B<T> { int h() { g(); return m; } };\nint x = D<int>().h();\n",
     verdict::error},
    {"implicit_typename",
     "template <class T> struct S { typedef int type; };\n"
     "template <class T> struct U { S<T>::type x; };\nU<int> u;\n",
     verdict::error},
    {"friend_called_unqualified", "struct F { friend void fr(); };\nvoid call() { fr(); }\n", verdict::error},
    {"string_literal_to_char_pointer", "char *p = \"text\";\n", verdict::warning},
    {"register_variable", "int f() { register int r = 1; return r; }\n", verdict::warning},
    {"implicit_int", "f() { return 0; }\n", verdict::error},
    {"void_main", "void main() {}\n", verdict::error},
    {"for_variable_after_the_loop", "int f() { for (int i = 0; i < 3; i++) {} return i; }\n", verdict::error},
    {"label_right_before_brace", "void f() { goto end; end: }\n", verdict::error},
    {"default_argument_repeated", "void f(int a = 1);\nvoid f(int a = 1) {}\n", verdict::error},
    {"cast_as_lvalue",
     "typedef unsigned short u16;\nu16 *ecran;\nvoid flip() { (unsigned long)ecran ^= 0xA000; }\n", verdict::error},
    {"cast_as_lvalue_rewritten",
     "typedef unsigned short u16;\nu16 *ecran;\nvoid flip() { ecran = (u16 *)((unsigned long)ecran ^ 0xA000); }\n",
     verdict::accepted},
    {"correct_cplusplus17",
     "#include <stdint.h>\n#include <utility>\nconstexpr uint8_t table[] = {1, 2, 255};\n"
     "int f(int v) { auto [a, b] = std::pair<int, int>{v, 2}; char c[] = {static_cast<char>(a)}; "
     "return c[0] + b + table[2]; }\n",
     verdict::accepted},
};

// Joins the folder and compile() of the fixture with a table row, which the test body reads
// through GetParam().
class kitera : public kitcompile, public ::testing::WithParamInterface<eracase> {};

// The verdict rests on two things together: the exit status, and which words gcc wrote to its
// error output.
TEST_P(kitera, compiles_as_it_did_on_devkit_advance_where_it_can) {
  const eracase &c = GetParam();
  runresult r = compile(c.source);
  // There is no default, so a new verdict needs a case of its own here; without one its rows would
  // compile and check nothing.
  switch (c.expected) {
    case verdict::accepted:
      EXPECT_EQ(r.status, 0) << r.err;
      // Silence is part of being accepted: a lone warning leaves the status at 0 but fails here.
      EXPECT_EQ(r.err, "");
      break;
    case verdict::warning:
      // A warning must not stop the build, so the status is still 0; the two searches below then
      // tell this verdict from the other two.
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.err.find("warning:"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("error:"), std::string::npos) << r.err;
      break;
    case verdict::error:
      // A failing status alone could also mean that the compiler didn't get as far as the source,
      // so the next line asks for a real diagnostic as well.
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.err.find("error:"), std::string::npos) << r.err;
      break;
  }
}

// ValuesIn copies the rows, and the lambda names each test after its row, as in
// table/kitera.compiles_as_it_did_on_devkit_advance_where_it_can/void_main. The prefix "table" can
// serve again below because the suite there is a different one.
INSTANTIATE_TEST_SUITE_P(table, kitera, ::testing::ValuesIn(eracases),
                         [](const auto &p) { return std::string(p.param.name); });

// A program and the warning the kit's checks must give for it: of which
// kind, on which line (0: none), naming what.
struct checkcase {
  // Used as the last part of the test's name, under the same rules as in eracase.
  const char *name;
  const char *source;
  const char *kind;  // the start of the warning's text
  // Counted from 1 in the source below. Only real line breaks of the program count: "\n" in the
  // table starts a new line, while "\\n" is an escape inside the program's own string. With 0,
  // names and fix are not looked at.
  int line;
  const char *names;  // more text the warning holds
  // Ending in .c makes the row a C program. As the fields are filled in order, a row that gives a
  // fix has to spell out the file too, even when it is main.cpp.
  const char *file = "main.cpp";
  const char *fix = nullptr;  // the fix the warning names, when not the kind's usual one
};

// Shows a case by its name in test output.
void PrintTo(const checkcase &c, std::ostream *os) { *os << c.name; }

// Rows must use these constants and not retype their text, because the test picks the usual remedy
// by comparing the pointer in kind.
const char *const registerwarning = "I/O register";
const char *const loopwarning = "empty loop that reads nothing volatile";
const char *const switchwarning = "link switch";
// GCC's own message reads "taking address of packed member", so this text straight after "warning:
// " matches the kit's message and not GCC's.
const char *const packedwarning = "address of packed member";
const char *const header =
    "typedef unsigned int u32;\ntypedef unsigned short u16;\ntypedef volatile unsigned short vu16;\n";

// Rows with a line other than 0 must warn; the rest are near misses that must stay quiet.
// Addresses come out of the whole expression: element 4 of an unsigned short array at 0x4000000
// lies 4 * 2 = 8 bytes on, hence 0x04000008, whereas a struct member is reported at the block's
// start, 0x04000060. For packing, f after a char under pack(1) sits at offset 1 and is sure of
// 1-byte alignment where int32_t needs 4. A const switch differs by language: at namespace scope
// const gives internal linkage in C++, but not in C.
const checkcase checkcases[] = {
    {"register_through_a_macro",
     "typedef unsigned int u32;\n#define REG_DM3CNT *(u32*)0x40000DC\n"
     "void start(int n) {\n  REG_DM3CNT = 0x80000000 | n;\n}\n",
     registerwarning, 4,
     "0x040000DC is written through a pointer that is not volatile (macro 'REG_DM3CNT', defined at main.cpp:2)"},
    {"register_cast_directly", "void f() {\n  *(unsigned int *)0x4000000 = 3;\n}\n", registerwarning, 2,
     "0x04000000 is written"},
    {"register_as_array", "void f() {\n  ((unsigned short *)0x4000000)[4] = 1;\n}\n", registerwarning, 2,
     "0x04000008 is written"},
    {"register_through_a_pointer_variable",
     "int f() {\n  unsigned short *keys = (unsigned short *)0x4000130;\n  return *keys;\n}\n", registerwarning, 3,
     "0x04000130 is read"},
    {"register_block_as_a_struct",
     "struct sound { unsigned short control, frequency; };\nvoid f() {\n"
     "  ((sound *)0x4000060)->frequency = 0x8000;\n}\n",
     registerwarning, 3, "0x04000060 is written"},
    {"register_read_in_a_polling_loop",
     "void f() {\n  int x = 0;\n  while (x == 0)\n    x = *(unsigned short *)0x4000006 & 1;\n}\n", registerwarning, 4,
     "0x04000006 is read"},
    {"register_volatile", "void f() {\n  *(volatile unsigned short *)0x4000000 = 3;\n}\n", registerwarning, 0, ""},
    {"register_volatile_typedef", "typedef volatile unsigned short vu16;\nvoid f() {\n  *(vu16 *)0x4000000 = 3;\n}\n",
     registerwarning, 0, ""},
    {"register_cast_stored_into_a_volatile_pointer",
     "int f() {\n  volatile unsigned short *vcount = (unsigned short *)0x4000006;\n  return *vcount;\n}\n",
     registerwarning, 0, ""},
    {"video_memory_is_plain_memory", "void f() {\n  *(unsigned short *)0x6000000 = 31;\n}\n", registerwarning, 0, ""},
    {"address_never_used", "#define REG_DISPCNT *(unsigned int *)0x4000000\nint f() { return 0; }\n",
     registerwarning, 0, ""},
    {"register_in_c", "void f(void) {\n  *(unsigned int *)0x4000000 = 3;\n}\n", registerwarning, 2,
     "0x04000000 is written", "main.c"},
    {"empty_for_delay", "void delay(unsigned n) {\n  for (unsigned i = 0; i < n * 10; i++);\n}\n", loopwarning, 2,
     "volatile int i"},
    {"empty_while_delay", "void delay(int n) {\n  while (n--) {}\n}\n", loopwarning, 2, "VBlankIntrWait"},
    {"empty_loop_in_c", "void delay(int n) {\n  int i;\n  for (i = 0; i < n; i++);\n}\n", loopwarning, 3, "",
     "main.c"},
    {"volatile_counter", "void delay(unsigned n) {\n  for (volatile unsigned i = 0; i < n; i++);\n}\n", loopwarning, 0,
     ""},
    {"waits_on_a_volatile_register", "void wait() {\n  while (*(volatile unsigned short *)0x4000006 < 160);\n}\n",
     loopwarning, 0, ""},
    {"do_while_zero_of_a_macro", "#define NOTHING(x) do {} while (0)\nint f(int x) {\n  NOTHING(x);\n  while (0);\n  return x;\n}\n",
     loopwarning, 0, ""},
    {"endless_loops", "void stay() {\n  while (1);\n}\nvoid forever() {\n  for (;;) {}\n}\n", loopwarning, 0, ""},
    {"loop_with_a_body",
     "int sum(int n) {\n  int s = 0;\n  for (int i = 0; i < n; i++) s += i;\n  return s;\n}\n", loopwarning, 0, ""},
    {"loop_that_calls", "int ready();\nvoid wait() {\n  while (!ready());\n}\n", loopwarning, 0, ""},
    {"empty_loop_walking_a_local_pointer",
     "void skip(const char *from, const char *to) {\n  const char *p;\n  for (p = from; p != to; p++);\n}\n",
     loopwarning, 3, "volatile int i"},
    {"delay_in_a_function_only_inlined",
     "static void delay(int n) {\n  for (int i = 0; i < n; i++);\n}\nint main() {\n  delay(5000);\n  return 0;\n}\n",
     loopwarning, 2, "volatile int i"},
    {"loop_that_changes_nothing", "void wait(int c) {\n  while (c < 1);\n}\n", loopwarning, 0, ""},
    {"loop_whose_count_is_used",
     "int lowestbit(unsigned x) {\n  int b;\n  unsigned m;\n  for (b = 1, m = 1; !(x & m); b++, m <<= 1);\n  return b;\n}\n",
     loopwarning, 0, ""},
    {"loop_that_may_never_end_in_c",
     "char count(int b) {\n  char a;\n  for (a = 10; a < b; a++);\n  return 0;\n}\n", loopwarning, 0, "", "main.c"},
    {"step_stores_into_array_members",
     "struct vertex { int d, x, z; };\nvoid sum(vertex *src, int n) {\n  int i;\n"
     "  for (i = n; i--; src[i].d = src[i].x + src[i].z);\n}\n",
     loopwarning, 0, ""},
    {"step_clears_an_array", "void clear(int *a, int n) {\n  int i;\n  for (i = 0; i < n; a[i++] = 0);\n}\n",
     loopwarning, 0, ""},
    {"condition_copies_a_string", "void copy(char *p, const char *q) {\n  while ((*p++ = *q++));\n}\n", loopwarning, 0,
     ""},
    {"step_copies_through_pointers",
     "void copy(short *dst, const short *src, int n) {\n  for (; n--; *dst++ = *src++);\n}\n", loopwarning, 0, ""},
    {"global_counter", "int count;\nvoid run(int n) {\n  for (count = 0; count < n; count++);\n}\n", loopwarning, 0,
     ""},
    {"static_counter", "int run(int n) {\n  static int k;\n  for (; k < n; k++);\n  return k;\n}\n", loopwarning, 0,
     ""},
    {"member_counter", "struct timer {\n  int ticks;\n  void run(int n) { for (ticks = 0; ticks < n; ticks++); }\n};\n"
     "void go(timer &t) { t.run(3); }\n",
     loopwarning, 0, ""},
    {"condition_reads_memory", "int length(const char *s) {\n  int n = 0;\n  while (s[n]) n++;\n  return n;\n}\n"
     "int skipall(const char *s) {\n  int n;\n  for (n = 0; s[n]; n++);\n  return n;\n}\n",
     loopwarning, 0, ""},
    {"pointer_to_a_pragma_packed_member",
     "#include <stdint.h>\n#pragma pack(1)\nstruct S { char c; int32_t f; };\n#pragma pack()\n"
     "void set(S &s) {\n  int32_t *p = &s.f;\n  *p |= 1;\n}\n",
     packedwarning, 6, "'f' of 'S' taken into a pointer to 'int32_t'", "main.cpp", "memcpy"},
    {"pointer_to_a_pragma_packed_member_in_c",
     "#include <stdint.h>\n#pragma pack(1)\nstruct S { char c; int32_t f; };\n#pragma pack()\n"
     "void set(struct S *s) {\n  int32_t *p = &s->f;\n  *p |= 1;\n}\n",
     packedwarning, 6, "which needs 4-byte alignment where the member is sure of only 1", "main.c", "memcpy"},
    {"reference_to_a_pragma_packed_member",
     "#include <stdint.h>\n#pragma pack(1)\nstruct S { char c; int32_t f; };\n#pragma pack()\n"
     "void twice(int32_t &v);\nvoid run(S &s) {\n  twice(s.f);\n}\n",
     packedwarning, 7, "'f' of 'S'", "main.cpp", "memcpy"},
    {"pointer_to_an_element_of_a_pragma_packed_array",
     "#include <stdint.h>\n#pragma pack(1)\nstruct S { char c; int16_t h[3]; };\n#pragma pack()\n"
     "int16_t *second(S &s) {\n  return &s.h[1];\n}\n",
     packedwarning, 6, "'h' of 'S'", "main.cpp", "memcpy"},
    {"pointer_to_a_char_member",
     "#include <stdint.h>\n#pragma pack(1)\nstruct S { int32_t f; char c; };\n#pragma pack()\n"
     "char *letter(S &s) {\n  return &s.c;\n}\n",
     packedwarning, 0, ""},
    {"member_at_offset_4_of_a_struct_packed_and_aligned_to_4",
     "#include <stdint.h>\nstruct __attribute__((packed, aligned(4))) B { int32_t a; int32_t f; char c; };\n"
     "int32_t *second(B &b) {\n  return &b.f;\n}\n",
     packedwarning, 0, ""},
    {"packed_member_copied_with_memcpy",
     "#include <stdint.h>\n#include <string.h>\n#pragma pack(1)\nstruct S { char c; int32_t f; };\n#pragma pack()\n"
     "int32_t get(const S &s) {\n  int32_t v;\n  memcpy(&v, &s.f, sizeof v);\n  return v + s.f;\n}\n",
     packedwarning, 0, ""},
    {"compound_assignment_to_a_global", "unsigned seed;\nvoid stir(int n) {\n  while (n-- && (seed *= 69069u));\n}\n",
     loopwarning, 0, ""},
    {"const_switch", "#include <stdlib.h>\nconst int __gba_multiboot = 1;\n", switchwarning, 2,
     "'__gba_multiboot' has internal linkage"},
    {"switch_in_a_namespace", "namespace game {\nint __gba_ewram_data;\n}\n", switchwarning, 2,
     "'__gba_ewram_data' is '_ZN4game16__gba_ewram_dataE' to the linker"},
    {"plain_switch", "int __gba_multiboot;\nextern const int __gba_iwram_heap = 1;\n", switchwarning, 0, ""},
    {"const_switch_in_c", "const int __gba_multiboot = 1;\n", switchwarning, 0, "", "main.c"},
    {"printf_count_n", "#include <stdio.h>\nint f(int x) {\n  int n = 0;\n  printf(\"%d%n items\\n\", x, &n);\n  return n;\n}\n",
     "'%n' in a printf format", 4, "each later conversion takes the argument before its own", "main.cpp",
     "use the count printf returns"},
    {"snprintf_count_n_in_c",
     "#include <stdio.h>\nint f(char *b, int x) {\n  signed char n;\n  snprintf(b, 8, \"%x%hhn\", x, &n);\n  return n;\n}\n",
     "'%hhn' in a printf format", 4, "leaves it out", "main.c", "use the count printf returns"},
    {"printf_wide_string", "#include <stdio.h>\nvoid f() {\n  fprintf(stderr, \"%-8ls|\", L\"wide\");\n}\n",
     "'%-8ls' in a printf format", 3, "prints only the first wide character", "main.cpp", "wcstombs"},
    {"scanf_hexadecimal_float",
     "#include <stdio.h>\ndouble f(const char *s) {\n  double d = 0;\n  sscanf(s, \"%*d %la\", &d);\n  return d;\n}\n",
     "'%la' in a scanf format", 4, "the conversion fails", "main.cpp", "use '%f'"},
    {"formats_the_library_does",
     "#include <stdio.h>\nint f(char *b, const char *s) {\n  int n = 0;\n  sscanf(s, \"%[]an]%n %f\", b, &n, (float *)b);\n"
     "  return snprintf(b, 9, \"%zu %% %s %a %lc %hhd 100%%n\", sizeof n, s, 1.0, L'w', 3) + n;\n}\n",
     "'%", 0, ""},
};

// Same arrangement as kitera, with a checkcase as the row, so each check also starts from an empty
// folder.
class kitchecks : public kitcompile, public ::testing::WithParamInterface<checkcase> {};

// Checks that the build succeeds, then either that the kind of warning is absent or that it
// appears once with its line, its details and a remedy.
TEST_P(kitchecks, warn_once_at_the_line_and_the_build_goes_on) {
  const checkcase &c = GetParam();
  runresult r = compile(c.source, c.file);
  // Holds for quiet and warned rows alike: the kit's checks may warn but must not fail the build.
  EXPECT_EQ(r.status, 0) << r.err;
  // The object takes the source's name up to the last dot, so main.c and main.cpp both give
  // main.o.
  EXPECT_TRUE(exists(folder + "/" + std::string(c.file).substr(0, std::string(c.file).rfind('.')) + ".o"));
  std::string prefix = std::string(c.file) + ":" + std::to_string(c.line) + ":";
  std::string marker = std::string("warning: ") + c.kind;
  // Quiet rows end here. Only the row's own kind has to be absent; another warning from gcc
  // doesn't fail them.
  if (c.line == 0) {
    EXPECT_EQ(r.err.find(marker), std::string::npos) << r.err;
    return;
  }
  // Exactly one line, so a check that runs again on an inlined copy of a function must not repeat
  // itself; the row delay_in_a_function_only_inlined depends on this.
  EXPECT_EQ(linesholding(r.err, marker), 1) << r.err;
  EXPECT_NE(r.err.find(prefix), std::string::npos) << "not at line " << c.line << ":\n" << r.err;
  EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
  // The row's own text wins; otherwise a link switch must be told how to define it, and other
  // kinds must mention volatile. The comparison is of addresses, not text, and works because the
  // rows hold the switchwarning pointer itself. Kinds with another remedy, such as memcpy for
  // packed members, therefore have to give it in the row.
  const char *fix = c.fix ? c.fix : c.kind == switchwarning ? "define it as 'int " : "volatile";
  EXPECT_NE(r.err.find(fix), std::string::npos) << "the fix is not named:\n" << r.err;
}

// Names each test after its row, so one case can be run alone with a GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(table, kitchecks, ::testing::ValuesIn(checkcases),
                         [](const auto &p) { return std::string(p.param.name); });

// With debug information (-g), which puts marks into the empty body, the
// delay loop still gets its warning.
TEST_F(kitcompile, delay_loop_warned_with_debug_information_too) {
  runresult r = compile("void delay(int n) {\n  for (int i = 0; i < n; i++);\n}\n", "main.cpp", {"-g"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Searching for place and text as one string ties them to the same line of output, column
  // included.
  EXPECT_EQ(linesholding(r.err, std::string("main.cpp:2:3: warning: ") + loopwarning), 1) << r.err;
}

// A member of a struct declared packed by attribute keeps GCC's own
// warning, and gets no second one from the kit's checks.
TEST_F(kitcompile, attribute_packed_member_keeps_gccs_own_warning_alone) {
  runresult r = compile("#include <stdint.h>\nstruct __attribute__((packed)) A { char c; int32_t f; };\n"
                        "void set(A &a) {\n  int32_t *p = &a.f;\n  *p |= 1;\n}\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // gcc ends a warning with the switch that controls it, so this tag identifies GCC's own warning
  // whatever its wording.
  EXPECT_EQ(linesholding(r.err, "[-Waddress-of-packed-member]"), 1) << r.err;
  // Together with the line above, this shows that the user hears of the same pointer once, not
  // twice.
  EXPECT_EQ(linesholding(r.err, std::string("warning: ") + packedwarning), 0) << r.err;
}

// One warning a line, however many accesses the line holds, and each line its own.
TEST_F(kitcompile, one_register_warning_a_line) {
  runresult r = compile(std::string(header) +
                        "void copy(const void *s, void *d, int n) {\n"
                        "  *(u32 *)0x40000D4 = (u32)s; *(u32 *)0x40000D8 = (u32)d;\n"
                        "  *(u32 *)0x40000DC = 0x80000000 | n;\n}\n");
  // Three register writes on two lines must give two warnings: 0x40000D4 and 0x40000D8 share one,
  // and 0x40000DC has its own.
  EXPECT_EQ(linesholding(r.err, "warning: I/O register"), 2) << r.err;
  EXPECT_NE(r.err.find("main.cpp:5:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("main.cpp:6:"), std::string::npos) << r.err;
}

// The stores of a DMA start, in the order the kit's compiler puts them in
// the object code: the register offsets from 0x04000000 of each str.
std::vector<int> storeorder(const std::string &folder) {
  // Reads main.o, so compile() must have succeeded in this folder first.
  runresult r = runprogram(ARM_OBJDUMP, {"-d", "main.o"}, folder);
  std::vector<int> offsets;
  // Takes word stores with a decimal offset: "str r0, [r3, #212]" gives 212, which is 0xD4. The
  // blank required after str leaves out strh and strb, and stores with a negative offset or none
  // are skipped.
  std::regex store(R"(\bstr\s+\w+, \[\w+, #(\d+)\])");
  // The matches come in listing order, which is the order of the instructions in the object code.
  // The pattern needs a variable of its own because the iterator refers to it while it runs.
  for (std::sregex_iterator i(r.out.begin(), r.out.end(), store), end; i != end; ++i)
    offsets.push_back(std::stoi((*i)[1]));
  return offsets;
}

// Why the register warning matters: without volatile the compiler stores
// the DMA's control word, which starts it, before its two addresses.
TEST_F(kitcompile, dma_start_is_stored_first_unless_volatile) {
  // The same program is built twice, differing only in the qualifier, so a different order of
  // stores can come from nothing else.
  for (const char *qualifier : {"", "volatile "}) {
    // The qualifier goes into all three register macros, giving for example *(volatile
    // u32*)0x40000D4. Volatile accesses may not be reordered among themselves, so qualifying just
    // one of them would not fix the order.
    std::string source = std::string("typedef unsigned int u32;\n") + "#define REG_DM3SAD *(" + qualifier +
                         "u32*)0x40000D4\n#define REG_DM3DAD *(" + qualifier + "u32*)0x40000D8\n#define REG_DM3CNT *(" +
                         qualifier + "u32*)0x40000DC\n" +
                         "void copy(const void* s, void* d, int n) { REG_DM3SAD = (u32)s; REG_DM3DAD = (u32)d; "
                         "REG_DM3CNT = 0x80000000 | n; }\n";
    // Stops the test on failure; otherwise the second round could read the object left by the
    // first.
    ASSERT_EQ(compile(source).status, 0);
    std::vector<int> order = storeorder(folder);
    // Source address, destination address, then control word, as copy() writes them.
    std::vector<int> programorder = {0xD4, 0xD8, 0xDC};
    // Has to stop the test, since front() below is undefined on an empty list. Another count means
    // that the stores were not found in the expected form, so their order would say nothing.
    ASSERT_EQ(order.size(), 3u) << qualifier;
    // With volatile the full order is checked. Without it only the first store matters, because a
    // control word written first starts the transfer before either address is set; the order of
    // the two addresses is left open.
    if (*qualifier)
      EXPECT_EQ(order, programorder) << "with volatile the stores keep the program's order";
    else
      EXPECT_EQ(order.front(), 0xDC) << "the control word is no longer stored first: the example lost its point";
  }
}

}  // namespace
