// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/csv_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace orvplot {
namespace {

TEST(CsvExport, HeadingAndValuesInTheChosenUnits) {
  FlightData d;
  d.t = {0.005, 0.01};
  d.h = {0.3048, 3.048};
  d.v = {0.44704, 1.0};
  d.a = {-9.807, 0.0};
  d.m = {0.45359237, 0.1};
  // Metric values are not converted, so the whole text can be compared exactly; 1.0 is written as
  // 1, without trailing zeros.
  EXPECT_EQ(flight_csv(d, UnitSystem::kMetric),
            "time (s),altitude (m),velocity (m/s),acceleration (m/s^2),mass (kg)\r\n"
            "0.005,0.3048,0.44704,-9.807,0.45359237\r\n"
            "0.01,3.048,1,0,0.1\r\n");
  const std::string imperial = flight_csv(d, UnitSystem::kImperial);
  EXPECT_EQ(imperial.substr(0, imperial.find("\r\n")),
            "time (s),altitude (ft),velocity (mph),acceleration (ft/s^2),mass (lb)");
  // Converted values may differ in their last digits, so the first row is parsed back and compared
  // within tolerances. The + 2 steps over the heading's line end, and all five fields must parse
  // before any is used.
  double t, h, v, a, m;
  ASSERT_EQ(std::sscanf(imperial.c_str() + imperial.find("\r\n") + 2, "%lf,%lf,%lf,%lf,%lf", &t, &h,
                        &v, &a, &m),
            5);
  EXPECT_DOUBLE_EQ(t, 0.005);  // time stays in seconds
  EXPECT_NEAR(h, 1.0, 1e-12);  // one foot
  EXPECT_NEAR(v, 1.0, 1e-12);  // one mile an hour
  // -9.807 / 0.3048 is about -32.1752.
  EXPECT_NEAR(a, -32.175, 0.001);
  EXPECT_NEAR(m, 1.0, 1e-12);  // one pound
}

TEST(CsvExport, EmptyFlightIsTheHeadingOnly) {
  EXPECT_EQ(flight_csv(FlightData{}, UnitSystem::kMetric),
            "time (s),altitude (m),velocity (m/s),acceleration (m/s^2),mass (kg)\r\n");
}

TEST(CsvExport, AMissingValueIsAnEmptyCell) {
  // The mass column is left empty on purpose: a column shorter than the times gives empty cells,
  // as NaN and infinity do, and drops no rows. The commas stay, so the first row, with only time
  // and altitude usable, is 0,1.5,,, and still has five cells.
  FlightData d;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  d.t = {0.0, 0.05};
  d.h = {1.5, nan};
  d.v = {nan, 2.0};
  d.a = {std::numeric_limits<double>::infinity(), 0.0};
  EXPECT_EQ(flight_csv(d, UnitSystem::kMetric),
            "time (s),altitude (m),velocity (m/s),acceleration (m/s^2),mass (kg)\r\n"
            "0,1.5,,,\r\n"
            "0.05,,2,0,\r\n");
}

// A name from a file is text in a spreadsheet, never a formula; quoting as CSV does it.
TEST(CsvExport, TextCellsAreQuotedAndNeverAFormula) {
  // The apostrophe goes in front first, then the cell is quoted if it holds the separator, a quote
  // or a line break, with inner quotes doubled. So =1+2.PRN gains only the apostrophe, while a
  // leading tab with a tab separator gains both. The same a,b is quoted for commas and left plain
  // for tabs.
  const struct {
    std::string text;
    char separator;
    std::string cell;
  } cases[] = {
      {"A.PRN", ',', "A.PRN"},
      {"", ',', ""},
      {"=HYPERLINK(\"http://x\",\"y\").PRN", ',',
       "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\").PRN\""},
      {"=1+2.PRN", ',', "'=1+2.PRN"},
      {"+1.PRN", ',', "'+1.PRN"},
      {"-1.PRN", ',', "'-1.PRN"},
      {"@SUM(A1).csv", ',', "'@SUM(A1).csv"},
      {"\t=1", '\t', "\"'\t=1\""},
      {"\r=1", ',', "\"'\r=1\""},
      {"a=1", ',', "a=1"},  // only a first character starts a formula
      {"a,b", ',', "\"a,b\""},
      {"a,b", '\t', "a,b"},
      {"a\tb", '\t', "\"a\tb\""},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"two\nlines", ',', "\"two\nlines\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_text_cell(c.text, c.separator), c.cell) << c.text;
  // Numbers keep their sign: only text cells are guarded.
  EXPECT_EQ(csv_quoted("-12.5", ','), "-12.5");
  EXPECT_EQ(csv_quoted("+3.0", '\t'), "+3.0");
}

}  // namespace
}  // namespace orvplot
