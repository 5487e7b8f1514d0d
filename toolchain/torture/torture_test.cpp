// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tests of velmoratorture: the directive parser, the selectors and the
// planning of a test against tables of cases written as GCC's tests write
// them; the expected file; and the harness through the real kit and mGBA.
#include "directives.h"
#include "expected.h"
#include "plan.h"
#include "runtest.h"
#include "selectors.h"
#include "suites.h"
#include "tcllist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <thread>

namespace {

// A case of the Tcl word splitter.
struct wordscase {
  const char *text;
  // The words exactly as they come out, with the blanks that stood inside braces.
  std::vector<std::string> words;
};

TEST(tclwords, splits_as_tcl_does) {
  // Only the outer layer is removed: { "-O0" } yields a word that still has its quotes and blanks,
  // which a second split takes off. An empty pair of quotes is a word, while an empty text has
  // none.
  const wordscase cases[] = {
      {"run", {"run"}},
      {"  run   { target int128 } ", {"run", " target int128 "}},
      {"\"-O2 -fno-inline\" { target { ! lp64 } }", {"-O2 -fno-inline", " target { ! lp64 } "}},
      {"\"\" { *-*-* } { \"-O0\" } { \"\" }", {"", " *-*-* ", " \"-O0\" ", " \"\" "}},
      {"pr68661-1b.c", {"pr68661-1b.c"}},
      {"{ unclosed", {" unclosed"}},
      {"", {}},
  };
  // The text is added to the message, since all rows share this one line and a failure would not
  // tell which row it was.
  for (const wordscase &c : cases) EXPECT_EQ(tclwords(c.text), c.words) << c.text;
}

// A line of a test source and the directive DejaGnu reads from it (no name: none).
struct directivecase {
  const char *line;
  // Null when the line must give no directive at all.
  const char *name;
  std::vector<std::string> args;
};

TEST(finddirectives, reads_each_directive_as_dejagnu_does) {
  // The last two rows pin down what is not a directive: a brace without a blank after it, and
  // dg-do without braces.
  const directivecase cases[] = {
      {"/* { dg-do run } */", "dg-do", {"run"}},
      {"// { dg-do run { target c++11 } }", "dg-do", {"run", " target c++11 "}},
      {"/* { dg-options \"-O2 -w\" } */", "dg-options", {"-O2 -w"}},
      {"   { dg-skip-if \"Requires %hhd format\" { hppa*-*-hpux* } }", "dg-skip-if",
       {"Requires %hhd format", " hppa*-*-hpux* "}},
      {"/* { dg-skip-if \"\" short_eq_int } */", "dg-skip-if", {"", "short_eq_int"}},
      {"/* { dg-additional-sources pr68661-1b.c } */", "dg-additional-sources", {"pr68661-1b.c"}},
      {"/* {dg-do run} */", nullptr, {}},
      {"int dg_do = 1; /* dg-do run */", nullptr, {}},
  };
  for (const directivecase &c : cases) {
    std::vector<directive> found = finddirectives(std::string("int x;\n") + c.line + "\n");
    if (!c.name) {
      EXPECT_TRUE(found.empty()) << c.line;
      continue;
    }
    // ASSERT rather than EXPECT, as found[0] below must exist. A wrong count therefore ends the
    // test, and later rows are not tried.
    ASSERT_EQ(found.size(), 1u) << c.line;
    EXPECT_EQ(found[0].name, c.name) << c.line;
    EXPECT_EQ(found[0].args, c.args) << c.line;
    EXPECT_EQ(found[0].line, 2) << c.line;
  }
}

// A selector, the test it is checked for, and what it must say.
struct selectorcase {
  const char *selector;
  // The test's compile options, which any-opts, no-opts and the C++ standard keywords are checked
  // against.
  std::vector<std::string> flags;
  bool cplusplus;
  bool applies;
  bool xfail;
};

TEST(evaluateselector, answers_for_the_kits_target) {
  const std::vector<std::string> o3 = {"-O3", "-mthumb-interwork"};
  // With no -std option the C++ rows count as C++17: c++17_only holds, c++20 and c++14_down do
  // not. In the any-opts rows one matching string is enough, but "-O3 -flto" is a single string
  // whose two globs must both match, and o3 has no -flto.
  const selectorcase cases[] = {
      {"target arm*-*-*", o3, false, true, false},
      {"target *-*-eabi*", o3, false, true, false},
      {"target i?86-*-* x86_64-*-*", o3, false, false, false},
      {"target *-*-linux*", o3, false, false, false},
      {"target { { i?86-*-* x86_64-*-* } && ia32 }", o3, false, false, false},
      {"target int32plus", o3, false, true, false},
      {"target int128", o3, false, false, false},
      {"target { int128 }", o3, false, false, false},
      {"target { ! int128 }", o3, false, true, false},
      {"target { int32plus || lp64 }", o3, false, true, false},
      {"target { lp64 || int128 }", o3, false, false, false},
      {"target { ilp32 && { ! arm*-*-* } }", o3, false, false, false},
      {"xfail { arm*-*-* }", o3, false, true, true},
      {"xfail powerpc*-*-*", o3, false, true, false},
      {"target arm*-*-* xfail lp64", o3, false, true, false},
      {"target lp64 xfail arm*-*-*", o3, false, false, false},
      {"target c++11", o3, true, true, false},
      {"target c++11", o3, false, false, false},
      {"target c++20", o3, true, false, false},
      {"target c++20", {"-O3", "-std=c++2a"}, true, true, false},
      {"target c++14_down", o3, true, false, false},
      {"target c++14_down", {"-O3", "-std=gnu++11"}, true, true, false},
      {"target c++17_only", o3, true, true, false},
      {"target { any-opts \"-O3\" \"-O[2g]\" }", o3, false, true, false},
      {"target { any-opts \"-O3 -flto\" }", o3, false, false, false},
      {"target { no-opts \"-O3 -flto\" }", o3, false, true, false},
      {"target { no-opts \"-O*\" }", o3, false, false, false},
  };
  for (const selectorcase &c : cases) {
    // A fresh set for each row, so a keyword noted by one row cannot fail the next.
    std::set<std::string> unknown;
    selectorcontext context{c.flags, c.cplusplus, &unknown};
    selection s = evaluateselector(c.selector, context);
    EXPECT_EQ(s.applies, c.applies) << c.selector;
    EXPECT_EQ(s.xfail, c.xfail) << c.selector;
    // An unknown keyword counts as held, so a row could give the right answer by luck. Requiring
    // an empty set shows that the keywords looked up are really in the table. The message reads
    // the first element only on failure, when there is one.
    EXPECT_TRUE(unknown.empty()) << c.selector << ": " << *unknown.begin();
  }
}

TEST(evaluateselector, takes_an_unknown_keyword_as_held_and_notes_it) {
  std::set<std::string> unknown;
  selectorcontext context{{"-O3"}, false, &unknown};
  // The unknown keyword stands on the left of &&, so it must count as held for int32plus to be
  // looked at and for the whole to be true.
  EXPECT_TRUE(evaluateselector("target { no_such_keyword && int32plus }", context).applies);
  // Compared as a whole set, so int32plus must not be noted.
  EXPECT_EQ(unknown, std::set<std::string>{"no_such_keyword"});
}

// The arguments of a dg-skip-if, the options, and whether it skips.
struct skipcase {
  // As in the directive: a comment, the selector, then the include and exclude options, which may
  // be left out.
  std::vector<std::string> args;
  std::vector<std::string> flags;
  bool skips;
};

TEST(skipholds, follows_include_and_exclude_options) {
  // The arguments are written as the first split leaves them, with inner blanks and quotes. "-O0"
  // and "-fno-fat-lto-objects" in one list are separate strings, so either one is enough to skip.
  // The cris row has a matching option but the wrong target, so it does not skip.
  const skipcase cases[] = {
      {{"", " *-*-* ", " \"-O0\" ", " \"\" "}, {"-O3"}, false},
      {{"", " *-*-* ", " \"-O0\" ", " \"\" "}, {"-O0"}, true},
      {{"", " ! run_expensive_tests ", " \"*\" ", " \"-O2\" "}, {"-O3"}, true},
      {{"", " ! run_expensive_tests ", " \"*\" ", " \"-O2\" "}, {"-O2"}, false},
      {{"requires alloca", " ! alloca ", " \"-O0\" ", " \"\" "}, {"-O0"}, false},
      {{"", " *-*-* ", " \"-O0\" \"-fno-fat-lto-objects\" ", " \"\" "}, {"-O3"}, false},
      {{"", " *-*-* ", " \"-O0\" \"-fno-fat-lto-objects\" ", " \"\" "}, {"-O3", "-fno-fat-lto-objects"}, true},
      {{"", " *-*-* ", "-flto"}, {"-O3"}, false},
      {{"", " cris*-*-* ", " \"-march*\" ", " \"\" "}, {"-march=v10"}, false},
      {{"", " arm*-*-* ", " \"-march*\" ", " \"\" "}, {"-O3", "-march=armv4t"}, true},
      {{"", "short_eq_int"}, {"-O3"}, false},
      {{"", " arm_hf_eabi || { csky*-*-* avr-*-* } "}, {"-O3"}, false},
      {{"", " hppa*-*-hpux* && { ! lp64 } "}, {"-O3"}, false},
      {{"Too much RAM needed", " \"avr-*-*\" "}, {"-O3"}, false},
      {{"", " *-*-* "}, {"-O3"}, true},
  };
  for (const skipcase &c : cases) {
    std::set<std::string> unknown;
    selectorcontext context{c.flags, false, &unknown};
    // The message uses the selector and the last flag, so every row needs at least two arguments
    // and one flag.
    EXPECT_EQ(skipholds(c.args, context), c.skips) << c.args[1] << " with " << c.flags.back();
  }
}

// A test's source in a suite and what its plan must hold (an empty field checks nothing).
struct plancase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char *name;
  const char *suitename;
  const char *test;
  // The text of the test's source. It is not used for suites with .x scripts.
  const char *source;
  const char *skipped;  // a part of the skip reason; "" when the test runs
  std::vector<std::string> flags;       // the options after the torture options, exactly
  std::vector<std::string> linkflags;   // exactly
  std::vector<std::string> sources;     // exactly, when not empty
  bool xfail;
  const char *unknown;  // what the plan notes as unknown; "" for nothing
};

// Shows a case by its name in test output.
void PrintTo(const plancase &c, std::ostream *os) { *os << c.name; }

// The suite of the name.
const suite &suitenamed(const std::string &name) {
  // Returns the element of suites() itself rather than a copy, so a testcase may keep its address.
  for (const suite &s : suites())
    if (s.name == name) return s;
  // There is no suite to refer to when a row has a misspelled name; GoogleTest reports the
  // exception as that test's failure.
  throw std::runtime_error("no suite " + name);
}

// A skipped test still has its flags planned, as cplusplus_standard_chosen shows: the -std=c++11
// of a later line makes the c++14 selector on dg-do fail, and is still expected among the flags.
// In big_stack, 128 * 128 * 4 + 1024 is 66560, over the limit of 16384. For abs-1.c the script's
// flag replaces all of the suite's extra flags, so the linker option goes too and linkflags is
// empty; for pr38016.c the flags are added after -fno-inline.
const plancase plancases[] = {
    {"execute_default_flags", "gcc.c-torture/execute", "a.c", "int main(){return 0;}", "", {"-w"}, {}, {}, false, ""},
    {"execute_dg_options_replace_w", "gcc.c-torture/execute", "a.c", "/* { dg-options \"-fwrapv\" } */", "",
     {"-fwrapv"}, {}, {}, false, ""},
    {"dg_options_for_another_target", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-options \"-mavx\" { target i?86-*-* } } */", "", {}, {}, {}, false, ""},
    {"additional_and_add_options", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-additional-options \"-lm -fno-tree-vrp\" } */\n/* { dg-add-options stack_size } */",
     "", {"-lm", "-fno-tree-vrp", "-DSTACK_SIZE=16384"}, {"-lm"}, {}, false, ""},
    {"target_selector_on_dg_do", "gcc.dg/torture", "a.c", "/* { dg-do run { target { ! int32plus } } } */",
     "not for arm-none-eabi", {}, {}, {}, false, ""},
    {"lacking_effective_target", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-require-effective-target int128 } */", "int128: no __int128 on a 32-bit target",
     {}, {}, {}, false, ""},
    {"requirement_for_another_target_only", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-require-effective-target sse2_runtime { target i?86-*-* } } */", "", {}, {}, {},
     false, ""},
    {"held_effective_target", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-require-effective-target alloca } */", "", {}, {}, {}, false, ""},
    {"unknown_effective_target_runs", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-require-effective-target no_such_thing } */", "", {}, {}, {}, false,
     "effective target no_such_thing"},
    {"big_stack", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-require-stack-size \"128 * 128 * 4 + 1024\" } */",
     "needs a stack of more than 16384 bytes", {}, {}, {}, false, ""},
    {"small_stack", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-require-stack-size \"4000\" } */", "", {},
     {}, {}, false, ""},
    {"fork_required", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-require-fork \"\" } */", "fork: no OS",
     {}, {}, {}, false, ""},
    {"skip_at_O0_only", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-skip-if \"\" { *-*-* } { \"-O0\" } { \"\" } } */",
     "", {}, {}, {}, false, ""},
    {"skip_everywhere", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-skip-if \"no reason\" { *-*-* } } */",
     "dg-skip-if \"no reason\" { *-*-* }", {}, {}, {}, false, ""},
    {"xfail_run", "gcc.dg/torture", "a.c", "/* { dg-do run } */\n/* { dg-xfail-run-if \"PR1\" { *-*-* } } */", "", {},
     {}, {}, true, ""},
    {"additional_sources", "gcc.dg/torture", "a.c",
     "/* { dg-do run } */\n/* { dg-additional-sources \"b.c\" } */", "", {}, {}, {"gcc.dg/torture/a.c",
     "gcc.dg/torture/b.c"}, false, ""},
    {"tls_defaults", "gcc.dg/torture/tls", "a.c", "/* { dg-do run } */", "", {"-ansi", "-pedantic-errors"}, {}, {},
     false, ""},
    {"cplusplus_standard_chosen", "g++.dg/torture", "a.C",
     "// { dg-do run { target c++14 } }\n// { dg-options \"-std=c++11\" }", "not for arm-none-eabi",
     {"-std=c++11"}, {}, {}, false, ""},
    {"builtins_sources_and_flags", "gcc.c-torture/execute/builtins", "strlen.c", "", "",
     {"-w", "-fno-tree-dse", "-fno-tree-loop-distribute-patterns", "-fno-tracer", "-fno-ipa-ra",
      "-fno-inline-functions", "-Wl,--allow-multiple-definition"},
     {"-Wl,--allow-multiple-definition"},
     {"gcc.c-torture/execute/builtins/strlen.c", "gcc.c-torture/execute/builtins/strlen-lib.c",
      "gcc.c-torture/execute/builtins/lib/main.c"},
     false, ""},
    {"xscript_replaces_flags", "gcc.c-torture/execute/builtins", "abs-1.c", "", "", {"-w", "-fno-builtin-abs"}, {},
     {}, false, ""},
    {"xscript_adds_flags", "gcc.c-torture/execute/ieee", "pr38016.c", "", "",
     {"-w", "-fno-inline", "-fno-ivopts", "-fno-gcse"}, {}, {}, false, ""},
};

class planning : public ::testing::TestWithParam<plancase> {};

TEST_P(planning, reads_the_directives_as_gcc_does) {
  const plancase &c = GetParam();
  // Stands for one round of torture options; the plan must put these before the test's own.
  const std::vector<std::string> torture = {"-O3", "-mthumb-interwork"};
  testcase t;
  // The testcase is put together by hand as findtests would do it, so no source tree is needed.
  t.owner = &suitenamed(c.suitename);
  t.id = t.owner->name + "/" + c.test;
  // As in findtests, suites with .x scripts get no directives.
  if (!t.owner->xscripts) t.directives = finddirectives(c.source);
  // No disk is looked at, so the rows of these suites count as having a script, except strlen.c,
  // which stands for a test without one.
  t.xscript = t.owner->xscripts && std::string(c.test) != "strlen.c";
  testplan plan = plantest(t, torture);
  // A part of the reason is enough when the test is to be skipped. The other case needs a check of
  // its own, because an empty text is found in any reason.
  if (*c.skipped) {
    EXPECT_NE(plan.skipped.find(c.skipped), std::string::npos) << plan.skipped;
  } else {
    EXPECT_EQ(plan.skipped, "");
  }
  // The whole list is compared, so order and repeated options matter as well.
  std::vector<std::string> flags = torture;
  flags.insert(flags.end(), c.flags.begin(), c.flags.end());
  EXPECT_EQ(plan.flags, flags);
  EXPECT_EQ(plan.linkflags, c.linkflags);
  // Most rows leave sources empty, which means they do not check them.
  if (!c.sources.empty()) {
    EXPECT_EQ(plan.sources, c.sources);
  }
  // Only whether there is a reason is compared; its text shows up in the message.
  EXPECT_EQ(!plan.xfail.empty(), c.xfail) << plan.xfail;
  // At most one entry per row. With none given, the plan must note nothing unknown.
  std::vector<std::string> unknown;
  if (*c.unknown) unknown.push_back(c.unknown);
  EXPECT_EQ(plan.unknown, unknown);
}

// Names each test after its row instead of a number, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(table, planning, ::testing::ValuesIn(plancases),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(plantest, notes_a_dot_x_script_no_table_has_read) {
  testcase t;
  t.owner = &suitenamed("gcc.c-torture/execute/ieee");
  t.id = "gcc.c-torture/execute/ieee/new-test.c";
  // Says a script exists, though no table has an entry for this name. The plan must note that
  // rather than quietly use the suite's flags.
  t.xscript = true;
  EXPECT_EQ(plantest(t, {"-O3"}).unknown, std::vector<std::string>{".x script of " + t.id});
}

// An expression of dg-require-stack-size and its value (-1: not one).
struct stackcase {
  const char *text;
  // -1 can mark a failure because the numbers of an expression carry no sign.
  long value;
};

TEST(stackexpression, evaluates_sums_of_products) {
  // * binds tighter than +: 40000 * 4 + 256 is 160256. Blanks around the operators are optional,
  // and a + with nothing after it makes the whole expression invalid, not just its end.
  const stackcase cases[] = {{"4000", 4000},         {"0x12000", 0x12000},  {"128 * 128 * 4 + 1024", 66560},
                             {"40000 * 4 + 256", 160256}, {"8*100*100", 80000}, {"", -1},
                             {"4 +", -1},            {"STACK", -1}};
  for (const stackcase &c : cases) EXPECT_EQ(stackexpression(c.text), c.value) << c.text;
}

TEST(linkoptions, keeps_what_the_link_needs) {
  // -u takes its symbol from the next argument, so the two must stay together and in order. -O3,
  // -fno-inline and -DX=1 matter only to the compiler and are dropped.
  EXPECT_EQ(linkoptions({"-O3", "-lm", "-Wl,--wrap=malloc", "-fno-inline", "-u", "_printf_float", "-DX=1",
                         "-pthread", "-flto", "-static"}),
            (std::vector<std::string>{"-lm", "-Wl,--wrap=malloc", "-u", "_printf_float", "-pthread", "-flto",
                                      "-static"}));
}

// A text of the expected file and what reading it finds.
struct expectedcase {
  const char *text;
  // How many entries and how many complaints reading the text must give; comments and blank lines
  // count as neither.
  std::size_t entries;
  std::size_t problems;
};

TEST(readexpected, reads_entries_and_refuses_bad_lines) {
  // "crashed" is not one of the outcome words, and the bare timeout lacks a reason; each costs its
  // line. A test listed twice gives one entry and one problem.
  const expectedcase cases[] = {
      {"# comment\n\ngcc.dg/torture/a.c run-failure newlib has no %hhd\n", 1, 0},
      {"gcc.dg/torture/a.c crashed it does\n", 0, 1},
      {"gcc.dg/torture/a.c timeout\n", 0, 1},
      {"a.c timeout slow\na.c run-failure again\n", 1, 1},
      {"a.c compile-error x\nb.c link-error y\nc.c timeout z\n", 3, 0},
  };
  for (const expectedcase &c : cases) {
    std::vector<std::string> problems;
    std::vector<expectation> found = readexpected(c.text, problems);
    EXPECT_EQ(found.size(), c.entries) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
  }
  std::vector<std::string> problems;
  std::vector<expectation> found = readexpected("\n  x/y.c run-failure prints %zu as zu\n", problems);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].test, "x/y.c");
  EXPECT_EQ(found[0].outcome, "run-failure");
  EXPECT_EQ(found[0].reason, "prints %zu as zu");
  EXPECT_EQ(found[0].line, 2);
}

// A program for the real kit and mGBA, and how its run must end.
struct programcase {
  const char *name;
  const char *source;  // main.c
  // The outcome runtest must give, from a compile error up to a clean exit.
  outcome what;
  const char *detail;  // a part of the result's detail
  // Compared in full, so it must be empty for programs that print nothing or are never booted.
  const char *output;  // the program's output, exactly
};

// Shows a case by its name in test output.
void PrintTo(const programcase &c, std::ostream *os) { *os << c.name; }

// The two size rows each overflow one memory: 40000 bytes are more than the 32 KiB of IWRAM, and
// 300000 more than the 256 KiB of EWRAM. "three" has no newline in the program but gets one in the
// output, since readrun ends every debug line with one. In loops_for_good the volatile counter
// gives the endless loop something the compiler must keep.
const programcase programcases[] = {
    {"returns_zero", "int main(void) { return 0; }", outcome::passed, "", ""},
    {"exits_zero_after_output", "#include <stdio.h>\n#include <stdlib.h>\nint main(void) { printf(\"one\\ntwo %d\\n\", 2); "
     "fputs(\"three\", stderr); exit(0); }", outcome::passed, "", "one\ntwo 2\nthree\n"},
    {"returns_three", "int main(void) { return 3; }", outcome::runfailure, "exit 3", ""},
    {"aborts", "#include <stdlib.h>\nint main(void) { abort(); }", outcome::runfailure, "exit 134 (abort)", ""},
    {"output_before_abort", "#include <stdio.h>\n#include <stdlib.h>\nint main(void) { printf(\"got %d\\n\", 7); abort(); }",
     outcome::runfailure, "exit 134", "got 7\n"},
    {"loops_for_good", "int main(void) { for (volatile int i = 0;; ++i) {} }", outcome::timeout, "no exit within 30 frames",
     ""},
    {"does_not_compile", "int main(void) { return undeclared; }", outcome::compileerror, "undeclared", ""},
    {"does_not_link", "void missing(void);\nint main(void) { missing(); return 0; }", outcome::linkerror, "missing", ""},
    {"larger_than_iwram", "char big[40000];\nint main(void) { big[1] = 1; return big[0]; }", outcome::skipped,
     "IWRAM overflowed", ""},
    {"larger_than_ewram", "#include <stdlib.h>\n__attribute__((section(\".ewram\"))) char big[300000] = {1};\n"
     "int main(void) { return big[0] - 1; }", outcome::skipped, "EWRAM overflowed", ""},
};

// Gives each test a folder of its own and a way to build and boot a program in it. TEST_F below
// uses this class as well, where there is no parameter, so SetUp and run must not call GetParam().
class programs : public ::testing::TestWithParam<programcase> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and the test's name
    // keeps the tests within one process apart.
    folder = std::filesystem::temp_directory_path() / ("torture-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterized test's name has a slash in it, so the folder can be more than one level deep
    // and create_directories has to make every level.
    std::filesystem::create_directories(folder / "build");
  }
  // Runs after a failed assertion as well, so sources and images do not pile up.
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Builds and boots source as the runner does, with a short frame limit.
  testresult run(const std::string &source) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // gcc reads it. A second call in the same test overwrites it.
    std::ofstream(folder / "main.c") << source << "\n";
    testplan plan;
    // Relative to setup.root, which is this test's folder here instead of gcc/testsuite.
    plan.sources = {"main.c"};
    plan.flags = {"-O3", "-mthumb-interwork"};
    // The kit, the harness object, the root and the frame limit, in the order of buildsetup's
    // fields. The two macros have to come from the build. With 30 frames, loops_for_good ends
    // after half a second of GBA time.
    buildsetup setup{TORTURE_KIT, TORTURE_HARNESS, folder.string(), 30};
    // Objects and images go to build, apart from the source.
    return runtest(plan, setup, (folder / "build").string());
  }

  std::filesystem::path folder;
};

TEST_P(programs, end_as_the_harness_reports_them) {
  const programcase &c = GetParam();
  testresult r = run(c.source);
  // The words are compared instead of the enum values, so a failure prints "timeout" and not a
  // number.
  EXPECT_EQ(outcomeword(r.what), outcomeword(c.what)) << r.detail;
  // An empty detail is found in any text, so rows without one do not check it.
  EXPECT_NE(r.detail.find(c.detail), std::string::npos) << r.detail;
  // The skips in this table all come from an image that does not fit, so toobig must be set for
  // exactly those.
  EXPECT_EQ(r.toobig, c.what == outcome::skipped);
  EXPECT_EQ(r.output, c.output);
}

INSTANTIATE_TEST_SUITE_P(kit, programs, ::testing::ValuesIn(programcases),
                         [](const auto &p) { return std::string(p.param.name); });

// mGBA has one logger for the process: boots on two threads at once must
// each see only their own program's lines.
TEST_F(programs, parallel_boots_keep_their_lines_apart) {
  std::vector<std::string> images;
  // Program 0 prints its lines and returns 0, program 1 returns 1, so both the output and the exit
  // status tell whose run it was.
  for (int which = 0; which < 2; ++which) {
    const std::string number = std::to_string(which);
    std::string source = "#include <stdio.h>\nint main(void) { for (int i = 0; i < 50; ++i) printf(\"program ";
    source += number;
    source += " line %d\\n\", i); return ";
    source += number;
    source += "; }";
    testresult built = run(source);
    // Both programs must work alone first; otherwise a failure below would say nothing about
    // running in parallel.
    ASSERT_EQ(built.what, which == 0 ? outcome::passed : outcome::runfailure) << built.detail;
    // Both builds use the same folder, so the image is copied away before the next run overwrites
    // main.gba.
    std::filesystem::copy_file(folder / "build" / "main.gba", folder / ("program" + number + ".gba"));
    images.push_back((folder / ("program" + number + ".gba")).string());
  }
  // One list for each thread, so neither needs a lock. The checks are made on the main thread
  // after both have ended.
  std::vector<std::string> wrong[2];
  auto boots = [&](int which) {
    // Many rounds, since two boots have to overlap in time for their lines to get mixed.
    for (int round = 0; round < 20; ++round) {
      // Boots the finished image directly, without building it again. The empty pattern turns off
      // the comparison with dg-output.
      testresult r = readrun(bootuntilhalt(images[static_cast<std::size_t>(which)], 60), "");
      std::string want;
      for (int i = 0; i < 50; ++i) want += "program " + std::to_string(which) + " line " + std::to_string(i) + "\n";
      // A line that is lost, out of order or from the other program changes the output, and an
      // exit line of the other program changes the detail: program 0 passes with an empty one,
      // program 1 ends with "exit 1".
      if (r.output != want || r.detail != (which == 0 ? "" : "exit 1")) wrong[which].push_back(r.output + r.detail);
    }
  };
  std::thread first(boots, 0), second(boots, 1);
  // Both joins must come before wrong is read. The lambda also refers to local variables, so no
  // thread may outlive this function.
  first.join();
  second.join();
  // front() is evaluated only when the check fails, and then the list has an element.
  EXPECT_TRUE(wrong[0].empty()) << wrong[0].front();
  EXPECT_TRUE(wrong[1].empty()) << wrong[1].front();
}

}  // namespace
