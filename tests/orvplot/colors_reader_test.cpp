// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/colors_reader.h"

#include <gtest/gtest.h>

#include "tests/orvplot/temp_files.h"

namespace orvplot {
namespace {

using common::rgb;

// What zeniloft writes with its default colours and the white background.
const char* kDefaultFile = " 12583104 \r\n 16711680 \r\n 255 \r\n 32768 \r\n-2147483643 \r\n";

// The lines are read in the order mass, altitude, acceleration, velocity, background. Each number
// holds red in its lowest byte, so 16711680 (0xFF0000) is blue and 255 is red. The negative last
// line has its top bit set, which marks a Windows system colour; its low byte, 5, is the window
// background, expected as white.
TEST(ColorsReader, DefaultFileWithTheWhiteSystemColour) {
  ColorsResult r = parse_colors(kDefaultFile);
  ASSERT_EQ(r.status, ColorsStatus::kOk) << r.message;
  EXPECT_EQ(r.colors.mass, rgb(192, 0, 192));  // the drag line's colour
  EXPECT_EQ(r.colors.altitude, rgb(0, 0, 255));
  EXPECT_EQ(r.colors.acceleration, rgb(255, 0, 0));
  EXPECT_EQ(r.colors.velocity, rgb(0, 128, 0));
  EXPECT_EQ(r.colors.background, common::kWhite);
  EXPECT_TRUE(r.message.empty());
}

TEST(ColorsReader, Variants) {
  struct Case {
    const char* name;
    const char* text;
    common::Color altitude, background;
  };
  // A bare 2 lands in the red byte, hence rgb(2, 0, 0). 16777215 is the largest 24-bit value and
  // must still pass. The fifth line may lack its line end, and what follows it is not judged.
  const Case cases[] = {
      {"black background", " 1 \r\n 65280 \r\n 2 \r\n 3 \r\n 0 \r\n", rgb(0, 255, 0),
       common::kBlack},
      {"line feeds only, no blanks", "1\n16777215\n2\n3\n-2147483643\n", common::kWhite,
       common::kWhite},
      {"no line end after the last", "1\r\n2\r\n3\r\n4\r\n0", rgb(2, 0, 0), common::kBlack},
      {"button-face system colour", "1\r\n2\r\n3\r\n4\r\n-2147483633\r\n", rgb(2, 0, 0),
       common::kLightGrey},
      {"plus sign and extra lines", "+1\r\n+2\r\n3\r\n4\r\n0\r\nanything\r\n", rgb(2, 0, 0),
       common::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorsResult r = parse_colors(c.text);
    EXPECT_EQ(r.status, ColorsStatus::kOk) << r.message;
    EXPECT_EQ(r.colors.altitude, c.altitude);
    EXPECT_EQ(r.colors.background, c.background);
  }
}

// A bad line keeps the colours read before it and the defaults from there on.
TEST(ColorsReader, BadLinesAreNamedAndDefaultsFillIn) {
  struct Case {
    const char* name;
    const char* text;
    // Counted from 1. When the file ends early it is the first absent line: three good lines give
    // 4, an empty file gives 1.
    std::size_t line;
  };
  const Case cases[] = {
      {"a word", " 1 \r\n blue \r\n 3 \r\n 4 \r\n 0 \r\n", 2},
      {"beyond 24 bits", " 1 \r\n 2 \r\n 16777216 \r\n 4 \r\n 0 \r\n", 3},
      {"beyond 32 bits", " 1 \r\n 2 \r\n 3 \r\n-2147483649 \r\n 0 \r\n", 4},
      {"huge", " 99999999999999999999999 \r\n", 1},
      {"fraction", " 1.5 \r\n", 1},
      {"blank line", " 1 \r\n\r\n 3 \r\n", 2},
      {"short file", " 1 \r\n 2 \r\n 3 \r\n", 4},
      {"empty file", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorsResult r = parse_colors(c.text);
    EXPECT_EQ(r.status, ColorsStatus::kMalformed);
    EXPECT_EQ(r.bad_line, c.line);
    EXPECT_FALSE(r.message.empty());
    if (c.line > 1) {
      EXPECT_EQ(r.colors.mass, 1u);
    }
    EXPECT_EQ(r.colors.background, common::kWhite);  // the default
  }
  EXPECT_EQ(parse_colors(" 1 \r\n blue \r\n").message,
            "color.set: line 2 is not a colour; default colours are used from there on.");
  // A short file's message names the last line present, 3, although bad_line is 4.
  EXPECT_EQ(parse_colors(" 1 \r\n 2 \r\n 3 \r\n").message,
            "color.set ends after line 3; default colours are used for the rest.");
}

TEST(ColorsReader, MissingFileGivesTheDefaults) {
  const std::string dir = test::fresh_dir();
  ColorsResult missing = read_colors_file(dir + "/color.set");
  EXPECT_EQ(missing.status, ColorsStatus::kMissing);
  EXPECT_EQ(missing.message, "color.set not found; default colours are used.");
  EXPECT_EQ(missing.colors.altitude, PlotColors{}.altitude);

  test::write_text(dir + "/color.set", kDefaultFile);
  EXPECT_EQ(read_colors_file(dir + "/color.set").status, ColorsStatus::kOk);
}

}  // namespace
}  // namespace orvplot
