// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot's command line, word by word: files and logs in their order, the log options,
// --export and every way of getting them wrong.
#include "orvplot/view/command_line.h"

#include <gtest/gtest.h>

namespace orvplot {
namespace {

TEST(CommandLine, FilesLogsAndOptionsInTheirOrder) {
  const CommandLine c = parse_command_line(
      {"A.PRN", "--log", "flight.csv", "B.PRN", "--time-column", "2", "--altitude-column",
       "Altitude (Ft-AGL)", "--unit", "HPA", "--export", "out.SVG"});
  ASSERT_TRUE(c.error.empty()) << c.error;
  ASSERT_EQ(c.inputs.size(), 3u);
  EXPECT_EQ(c.inputs[0].path, "A.PRN");
  EXPECT_FALSE(c.inputs[0].log);
  EXPECT_EQ(c.inputs[1].path, "flight.csv");
  EXPECT_TRUE(c.inputs[1].log);
  EXPECT_EQ(c.inputs[2].path, "B.PRN");
  EXPECT_EQ(c.time_column, "2");
  EXPECT_EQ(c.altitude_column, "Altitude (Ft-AGL)");
  EXPECT_EQ(c.unit, "hPa");  // as the log reader names it
  EXPECT_EQ(c.export_path, "out.SVG");
  EXPECT_EQ(export_kind(c.export_path), "svg");

  // After "--" a name may start with a dash.
  const CommandLine dashed = parse_command_line({"--", "-odd.PRN"});
  ASSERT_TRUE(dashed.error.empty());
  ASSERT_EQ(dashed.inputs.size(), 1u);
  EXPECT_EQ(dashed.inputs[0].path, "-odd.PRN");
  EXPECT_TRUE(parse_command_line({}).inputs.empty());
}

TEST(CommandLine, UsageErrorsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"A.PRN", "--log"}, "--log needs a value"},
      {{"--unit"}, "--unit needs a value"},
      {{"--log", "x.csv", "--unit", "yd"}, "--unit takes m, ft, Pa, hPa or kPa, not yd"},
      {{"--export", "out.jpg", "A.PRN"},
       "--export writes .png, .svg, .pdf or .csv files, not out.jpg"},
      {{"--export", "dir.png/out", "A.PRN"},
       "--export writes .png, .svg, .pdf or .csv files, not dir.png/out"},
      {{"--export", "out.png"}, "--export needs a FILE or --log LOG to draw"},
      {{"--unit", "m", "--unit", "ft"}, "--unit is given twice"},
      {{"--time-column", ""}, "--time-column needs a value"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_command_line(c.args).error, c.error);
}

}  // namespace
}  // namespace orvplot
