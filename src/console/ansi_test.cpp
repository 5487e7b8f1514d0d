// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// Windows console attributes, titles and the smiley as ANSI terminal text.
#include "console/ansi.h"

#include <gtest/gtest.h>

TEST(ansi, attributesbecomesgrcolours) {
  struct colourcase {
    unsigned short attribute;
    const char *sequence;
  };
  for (const colourcase &c : {
           colourcase{0x6E, "\x1b[0;93;43m"},   // bright yellow on dark yellow
           colourcase{0x09, "\x1b[0;94;49m"},   // bright blue on the terminal's own background
           colourcase{0x0C, "\x1b[0;91;49m"},   // bright red
           colourcase{0x0A, "\x1b[0;92;49m"},   // bright green
           colourcase{0x0B, "\x1b[0;96;49m"},   // bright cyan
           colourcase{0x0D, "\x1b[0;95;49m"},   // bright magenta
           colourcase{0x5D, "\x1b[0;95;45m"},   // bright magenta on dark magenta
           colourcase{0x07, "\x1b[0;37;49m"},   // plain grey
           colourcase{0x00, "\x1b[0;30;49m"},   // black text stays black
           colourcase{0x14, "\x1b[0;31;44m"},   // dark red on dark blue
           colourcase{0xF7, "\x1b[0;37;107m"},  // grey on bright white, the longest sequence
       }) {
    EXPECT_EQ(sgrsequence(c.attribute), c.sequence) << std::hex << c.attribute;
    EXPECT_LE(sgrsequence(c.attribute).size(), sgrmaxlength);
  }
}

TEST(ansi, titleandterminaltypes) {
  EXPECT_EQ(titlesequence("VelmoraGBA v1.9c"), "\x1b]0;VelmoraGBA v1.9c\x07");
  EXPECT_TRUE(termunderstandsescapes("xterm-256color"));
  EXPECT_TRUE(termunderstandsescapes(nullptr));
  EXPECT_FALSE(termunderstandsescapes("dumb"));
}

TEST(ansi, onlyanonemptynocolorturnscolouroff) {
  EXPECT_TRUE(colourwanted(nullptr));
  EXPECT_TRUE(colourwanted(""));
  EXPECT_FALSE(colourwanted("1"));
  EXPECT_FALSE(colourwanted("0"));
}

TEST(ansi, smileyforutf8) {
  EXPECT_TRUE(isutf8codeset("UTF-8"));
  EXPECT_TRUE(isutf8codeset("utf8"));
  EXPECT_FALSE(isutf8codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(isutf8codeset("ISO-8859-1"));
  EXPECT_FALSE(isutf8codeset(nullptr));
  EXPECT_EQ(withsmiley("ELF Built! \x02"), "ELF Built! \xe2\x98\xbb");
  EXPECT_EQ(withsmiley("\x02\x02"), "\xe2\x98\xbb\xe2\x98\xbb");
  EXPECT_EQ(withsmiley("No errors were found."), "No errors were found.");
}
