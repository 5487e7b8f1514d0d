// Windows console attributes as ANSI colours.
#include "console/ansi.h"

#include <gtest/gtest.h>

TEST(ansi, attributesbecomesgrcolours) {
  struct colourcase {
    unsigned short attribute;
    const char *sequence;
  };
  for (const colourcase &c : {
           colourcase{0x6E, "\x1b[0;93;43m"},  // bright yellow on dark yellow
           colourcase{0x09, "\x1b[0;94;40m"},  // bright blue
           colourcase{0x0C, "\x1b[0;91;40m"},  // bright red
           colourcase{0x0A, "\x1b[0;92;40m"},  // bright green
           colourcase{0x0B, "\x1b[0;96;40m"},  // bright cyan
           colourcase{0x0D, "\x1b[0;95;40m"},  // bright magenta
           colourcase{0x5D, "\x1b[0;95;45m"},  // bright magenta on dark magenta
           colourcase{0x07, "\x1b[0;37;40m"},  // plain grey
           colourcase{0x14, "\x1b[0;31;44m"},  // dark red on dark blue
       })
    EXPECT_EQ(sgrsequence(c.attribute), c.sequence) << std::hex << c.attribute;
}

TEST(ansi, titleandterminaltypes) {
  EXPECT_EQ(titlesequence("VelmoraGBA v1.9c"), "\x1b]0;VelmoraGBA v1.9c\x07");
  EXPECT_TRUE(termunderstandsescapes("xterm-256color"));
  EXPECT_TRUE(termunderstandsescapes(nullptr));
  EXPECT_FALSE(termunderstandsescapes("dumb"));
}
