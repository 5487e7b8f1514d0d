// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Tests of the header fixer: the real program on real files, and the library
// functions it is made of.
#include "header.h"
#include "logo.h"
#include "options.h"
#include "romfile.h"

#include "files.h"
#include "run.h"
#include "sha256.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Published SHA-256 of the 156 header logo bytes.
const char *logodigest = "08a0153cfd6b0ea54b938f7d209933fa849da0d56f5a34c481060c9ff2fad818";

// A ROM-like file of the given size whose every byte differs from its neighbours.
bytes patternfile(std::size_t size) {
  bytes data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 7 + 3);
  return data;
}

// Sum check of the header, computed here on its own: 0x19 plus bytes 0xA0..0xBD.
unsigned headersum(const bytes &rom) {
  unsigned sum = 0x19;
  for (std::size_t i = 0xA0; i <= 0xBD; ++i) sum += rom[i];
  return sum & 0xFF;
}

// Runs the built gbafix with args in folder.
runresult rungbafix(const std::vector<std::string> &args, const std::string &folder) {
  return runprogram(GBAFIX_PROGRAM, args, folder);
}

// A test with its own temporary folder.
class gbafixfolder : public ::testing::Test {
 protected:
  void SetUp() override { folder = maketempfolder("gbafix"); }
  void TearDown() override { removetree(folder); }
  std::string folder;
};

// The fields a run sets: offset and the bytes expected there.
using fieldbytes = std::vector<std::pair<std::size_t, std::string>>;

// One successful run: its arguments and what it must write.
struct fieldcase {
  const char *name;
  std::vector<std::string> args;
  fieldbytes expected;
};

// Shows a case by its name in test output.
void PrintTo(const fieldcase &c, std::ostream *os) { *os << c.name; }

const fieldcase fieldcases[] = {
    {"title", {"game.gba", "-tKWT_Advance"}, {{0xA0, std::string("KWT_Advance\0", 12)}}},
    {"full_length_title", {"game.gba", "-tABCDEFGHIJKL"}, {{0xA0, "ABCDEFGHIJKL"}}},
    {"short_title_zero_filled", {"game.gba", "-tAB"}, {{0xA0, std::string("AB\0\0\0\0\0\0\0\0\0\0", 12)}}},
    {"code", {"game.gba", "-cKWTA"}, {{0xAC, "KWTA"}}},
    {"short_code_zero_filled", {"game.gba", "-cAB"}, {{0xAC, std::string("AB\0\0", 4)}}},
    {"maker", {"game.gba", "-m01"}, {{0xB0, "01"}}},
    {"version", {"game.gba", "-v1"}, {{0xBC, "\x01"}}},
    {"version_zero", {"game.gba", "-v0"}, {{0xBC, std::string("\0", 1)}}},
    {"version_by_r", {"game.gba", "-r255"}, {{0xBC, "\xFF"}}},
    {"the_tools_own_call",
     {"game.gba", "-tKWT_Advance", "-cKWTA", "-v1"},
     {{0xA0, std::string("KWT_Advance\0", 12)}, {0xAC, "KWTA"}, {0xBC, "\x01"}}},
    {"everything_file_last",
     {"-tT", "-cCODE", "-m77", "-v9", "game.gba"},
     {{0xA0, std::string("T\0\0\0\0\0\0\0\0\0\0\0", 12)}, {0xAC, "CODE"}, {0xB0, "77"}, {0xBC, "\x09"}}},
    {"no_fields", {"game.gba"}, {}},
};

class gbafixfields : public gbafixfolder, public ::testing::WithParamInterface<fieldcase> {};

TEST_P(gbafixfields, writes_fields_logo_fixed_byte_and_complement_and_nothing_else) {
  const fieldcase &c = GetParam();
  std::string rom = folder + "/game.gba";
  bytes before = patternfile(headersize + 300);
  writebytes(rom, before);
  runresult r = rungbafix(c.args, folder);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  bytes after = readbytes(rom);
  ASSERT_EQ(after.size(), before.size());
  std::set<std::size_t> written;
  for (const auto &[offset, text] : c.expected) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(after[offset + i], static_cast<unsigned char>(text[i])) << "offset " << offset + i;
      written.insert(offset + i);
    }
  }
  EXPECT_EQ(sha256hex(after.data() + 0x04, 156), logodigest);
  EXPECT_EQ(after[0xB2], 0x96);
  EXPECT_EQ(headersum(after), 0u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    bool stamped = (i >= 0x04 && i < 0xA0) || i == 0xB2 || i == 0xBD || written.count(i);
    if (!stamped) {
      EXPECT_EQ(after[i], before[i]) << "offset " << i << " changed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(table, gbafixfields, ::testing::ValuesIn(fieldcases),
                         [](const auto &p) { return std::string(p.param.name); });

// One padding run: the file's size before and after -p.
struct padcase {
  std::size_t before;
  std::size_t after;
};

// Shows a case by its sizes in test output.
void PrintTo(const padcase &c, std::ostream *os) { *os << c.before << " -> " << c.after; }

const padcase padcases[] = {
    {192, 256}, {256, 256}, {1000, 1024}, {4097, 8192}, {65536, 65536}, {65537, 131072},
};

class gbafixpadding : public gbafixfolder, public ::testing::WithParamInterface<padcase> {};

TEST_P(gbafixpadding, pads_with_ff_to_the_next_power_of_two) {
  const padcase &c = GetParam();
  std::string rom = folder + "/game.gba";
  bytes before = patternfile(c.before);
  writebytes(rom, before);

  runresult r = rungbafix({"game.gba", "-p", "-tPAD"}, folder);
  ASSERT_EQ(r.status, 0) << r.err;

  bytes after = readbytes(rom);
  ASSERT_EQ(after.size(), c.after);
  EXPECT_EQ(headersum(after), 0u);
  for (std::size_t i = headersize; i < c.before; ++i) ASSERT_EQ(after[i], before[i]) << "offset " << i;
  for (std::size_t i = c.before; i < c.after; ++i) ASSERT_EQ(after[i], 0xFF) << "offset " << i;
}

INSTANTIATE_TEST_SUITE_P(table, gbafixpadding, ::testing::ValuesIn(padcases), [](const auto &p) {
  return std::to_string(p.param.before) + "_to_" + std::to_string(p.param.after);
});

// What lies at the path a bad run is pointed at.
enum class target { rom, shortrom, emptyrom, folder, missing };

// One bad run: what is on disk, the arguments ("@" stands for the path), and
// a word the message must contain.
struct badcase {
  const char *name;
  target what;
  std::vector<std::string> args;
  const char *says;
};

// Shows a case by its name in test output.
void PrintTo(const badcase &c, std::ostream *os) { *os << c.name; }

const badcase badcases[] = {
    {"no_file_name", target::rom, {"-tKWT"}, "no file name"},
    {"missing_file", target::missing, {"@", "-tKWT"}, "cannot open"},
    {"path_through_a_file", target::rom, {"@/inside", "-tKWT"}, "cannot open"},
    {"a_folder", target::folder, {"@", "-tKWT"}, "not a regular file"},
    {"shorter_than_header", target::shortrom, {"@", "-tKWT"}, "shorter"},
    {"empty_file", target::emptyrom, {"@"}, "shorter"},
    {"title_without_value", target::rom, {"@", "-t"}, "needs a value"},
    {"code_without_value", target::rom, {"@", "-c"}, "needs a value"},
    {"maker_without_value", target::rom, {"@", "-m"}, "needs a value"},
    {"version_without_value", target::rom, {"@", "-v"}, "needs a number"},
    {"r_without_value", target::rom, {"@", "-r"}, "needs a number"},
    {"title_too_long", target::rom, {"@", "-tABCDEFGHIJKLM"}, "at most 12"},
    {"code_too_long", target::rom, {"@", "-cKWTAX"}, "at most 4"},
    {"maker_too_long", target::rom, {"@", "-m012"}, "at most 2"},
    {"unknown_option", target::rom, {"@", "-x"}, "unknown option"},
    {"unknown_option_with_value", target::rom, {"@", "-q5"}, "unknown option"},
    {"version_too_big", target::rom, {"@", "-v256"}, "0 to 255"},
    {"version_not_a_number", target::rom, {"@", "-vone"}, "0 to 255"},
    {"version_negative", target::rom, {"@", "-v-1"}, "0 to 255"},
    {"version_with_tail", target::rom, {"@", "-v1x"}, "0 to 255"},
    {"version_huge", target::rom, {"@", "-v99999999999999999999"}, "0 to 255"},
    {"pad_with_value", target::rom, {"@", "-pX"}, "takes no value"},
    {"two_file_names", target::rom, {"@", "other.gba"}, "only one file"},
    {"bad_option_after_good_ones", target::rom, {"@", "-tKWT", "-cKWTA", "-p", "-z"}, "unknown option"},
};

class gbafixbadinput : public gbafixfolder, public ::testing::WithParamInterface<badcase> {};

TEST_P(gbafixbadinput, fails_with_a_message_and_leaves_the_file_alone) {
  const badcase &c = GetParam();
  std::string path = folder + "/game.gba";
  bytes before;
  if (c.what == target::rom) before = patternfile(headersize + 64);
  if (c.what == target::shortrom) before = patternfile(headersize - 1);
  if (c.what == target::rom || c.what == target::shortrom || c.what == target::emptyrom)
    writebytes(path, before);
  if (c.what == target::folder) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  }
  std::vector<std::string> args;
  for (const std::string &a : c.args) args.push_back(a[0] == '@' ? path + a.substr(1) : a);

  runresult r = rungbafix(args, folder);

  EXPECT_NE(r.status, 0);
  EXPECT_LT(r.status, 128) << "gbafix was killed";
  EXPECT_NE(r.err.find("gbafix: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  if (c.what == target::folder) {
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  } else if (c.what == target::missing) {
    EXPECT_FALSE(exists(path));
  } else {
    EXPECT_EQ(readbytes(path), before);
  }
}

INSTANTIATE_TEST_SUITE_P(table, gbafixbadinput, ::testing::ValuesIn(badcases),
                         [](const auto &p) { return std::string(p.param.name); });

// A large sparse file stays sparse: only the header's block gets written.
TEST_F(gbafixfolder, touches_only_the_header_of_a_large_file) {
  std::string rom = folder + "/big.gba";
  writebytes(rom, patternfile(headersize));
  const off_t bigsize = 256 << 20;
  ASSERT_EQ(truncate(rom.c_str(), bigsize), 0);
  struct stat info {};
  ASSERT_EQ(stat(rom.c_str(), &info), 0);
  blkcnt_t blocksbefore = info.st_blocks;

  runresult r = rungbafix({"big.gba", "-tBIG"}, folder);
  ASSERT_EQ(r.status, 0) << r.err;

  ASSERT_EQ(stat(rom.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, bigsize);
  EXPECT_LE(info.st_blocks, blocksbefore + 8) << "more than the header was written";
}

// The logo compiled into the program is the published one.
TEST(gbafixlogo, embedded_logo_has_the_published_digest) {
  EXPECT_EQ(sha256hex(headerlogo, headerlogosize), logodigest);
}

// The complement function agrees with the sum check for many headers.
TEST(gbafixcomplement, makes_the_sum_check_zero) {
  for (unsigned seed = 0; seed < 256; ++seed) {
    bytes header(headersize);
    for (std::size_t i = 0; i < headersize; ++i) header[i] = static_cast<unsigned char>(static_cast<std::size_t>(seed) * 31 + i * 13);
    header[0xBD] = headercomplement(header.data());
    EXPECT_EQ(headersum(header), 0u) << "seed " << seed;
  }
}

// One power-of-two rounding and its answer.
struct roundcase {
  unsigned long long size;
  unsigned long long padded;
};

TEST(gbafixpaddedsize, rounds_up_to_a_power_of_two) {
  const roundcase cases[] = {{1, 1}, {2, 2}, {3, 4}, {192, 256}, {0x400000, 0x400000}, {0x400001, 0x800000}};
  for (const roundcase &c : cases) EXPECT_EQ(paddedsize(c.size), c.padded) << c.size;
}

// The parser keeps every value of a full command line.
TEST(gbafixoptions, reads_a_full_command_line) {
  fixoptions o;
  std::string error;
  ASSERT_TRUE(parseoptions({"-tKWT_Advance", "kwt.gba", "-cKWTA", "-m01", "-v1", "-p"}, o, error)) << error;
  EXPECT_EQ(o.path, "kwt.gba");
  EXPECT_EQ(o.title, "KWT_Advance");
  EXPECT_EQ(o.code, "KWTA");
  EXPECT_EQ(o.maker, "01");
  EXPECT_EQ(o.version, 1);
  EXPECT_TRUE(o.pad);
}

}  // namespace
