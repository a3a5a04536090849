// SPDX-License-Identifier: GPL-3.0-or-later
// What the user reads when a data-point file or a colour file is not what it should
// be: each message whole, with its line number and its count of points, and the limits
// the readers apply exactly at the limit and one past it.
#include <gtest/gtest.h>

#include <string>

#include "orvplot/colors_reader.h"
#include "orvplot/data_point_reader.h"

namespace orvplot {
namespace {

const std::string kHead = "T.ZNL - c\r\n.01,3\r\n";
const std::string kLine1 = "0.01,1,2,3,4\r\n";
const std::string kLine2 = "0.02,1,2,3,4\r\n";

TEST(ReaderMessages, EachStopSaysWhereAndHowManyPointsAreShown) {
  const struct {
    const char* name;
    std::string text;
    ReadStatus status;
    // Counted from 1 over the whole file: two head lines and kLine1 put a following bad line at 4.
    std::size_t line;
    const char* message;
  } cases[] = {
      {"bad line after one point", kHead + kLine1 + "x\r\n", ReadStatus::kMalformed, 4,
       "Z.PRN: line 4 \"x\" is not a data line (time, altitude, velocity, acceleration, mass); "
       "showing the 1 data point before it."},
      {"bad first data line", kHead + "x\r\n", ReadStatus::kMalformed, 3,
       "Z.PRN: line 3 \"x\" is not a data line (time, altitude, velocity, acceleration, mass); "
       "no data points could be read."},
      {"blank line inside", kHead + kLine1 + " \t\r\n" + kLine2, ReadStatus::kMalformed, 4,
       "Z.PRN: line 4 is blank, inside the data; showing the 1 data point before it."},
      {"two blank lines inside: the first is named", kHead + kLine1 + kLine2 + "\r\n\r\n" + kLine1,
       ReadStatus::kMalformed, 5,
       "Z.PRN: line 5 is blank, inside the data; showing the 2 data points before it."},
      {"back in time after one point", kHead + kLine2 + kLine1, ReadStatus::kMalformed, 4,
       "Z.PRN: line 4 goes back in time; showing the 1 data point before it."},
      {"cut inside line 2", "T\r\n.01", ReadStatus::kTruncated, 2, "Z.PRN ends inside line 2."},
      {"cut inside the first data line", kHead + "0.01,1", ReadStatus::kTruncated, 3,
       "Z.PRN ends inside line 3; no data points could be read."},
      {"cut after one point", kHead + kLine1 + "0.02", ReadStatus::kTruncated, 4,
       "Z.PRN ends inside line 4; showing the 1 data point before it."},
      {"overlong title", std::string(70000, 'x') + "\r\n", ReadStatus::kMalformed, 1,
       "Z.PRN: line 1 is far too long for this file; nothing could be read."},
      {"overlong settings", "T\r\n" + std::string(70000, '1') + "\r\n", ReadStatus::kMalformed, 2,
       "Z.PRN: line 2 is far too long for this file; nothing could be read."},
      {"overlong first data line", kHead + std::string(70000, '1') + "\r\n", ReadStatus::kMalformed,
       3, "Z.PRN: line 3 is far too long for this file; no data points could be read."},
      {"settings without a step", "T\r\n,3\r\n" + kLine1, ReadStatus::kMalformed, 2,
       "Z.PRN: line 2 \",3\" is not the time step and measurement system (such as \".01,3\")."},
  };
  for (const auto& c : cases) {
    // All rows share the checks below, so the row's name is what tells a failure apart.
    SCOPED_TRACE(c.name);
    const ReadResult r = parse_data_points(c.text, "Z.PRN");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.stop_line, c.line);
    // Compared whole, so the singular "1 data point" and the plural "2 data points" are both held
    // to.
    EXPECT_EQ(r.message, c.message);
  }
}

// A bad line is quoted up to 40 characters; only a longer one is cut with "...".
TEST(ReaderMessages, QuotesKeepFortyCharactersWhole) {
  const std::string forty(40, 'q');
  EXPECT_EQ(parse_data_points(kHead + forty + "\r\n", "Z.PRN").message,
            "Z.PRN: line 3 \"" + forty +
                "\" is not a data line (time, altitude, velocity, acceleration, mass); no data "
                "points could be read.");
  // The 41st character is an r, not a q, so a quote that kept it would differ from the expected
  // forty q's and dots.
  EXPECT_EQ(parse_data_points(kHead + forty + "r\r\n", "Z.PRN").message,
            "Z.PRN: line 3 \"" + forty +
                "...\" is not a data line (time, altitude, velocity, acceleration, mass); no data "
                "points could be read.");
}

// A file of exactly the most lines is read whole; one line more is refused.
TEST(ReaderMessages, TheLineLimitIsExact) {
  ReadLimits limits;
  // The limit counts the title and settings lines too: 2 head lines and 2 data lines make 4, which
  // leaves 2 points.
  limits.max_lines = 4;
  const ReadResult at = parse_data_points(kHead + kLine1 + kLine2, "Z.PRN", limits);
  EXPECT_EQ(at.status, ReadStatus::kOk) << at.message;
  EXPECT_EQ(at.data.size(), 2u);
  const ReadResult past =
      parse_data_points(kHead + kLine1 + kLine2 + "0.03,1,2,3,4\r\n", "Z.PRN", limits);
  EXPECT_EQ(past.status, ReadStatus::kTooLarge);
  EXPECT_EQ(past.stop_line, 5u);
  // Unlike a malformed line, which leaves the points before it on show, passing the limit yields
  // no points at all.
  EXPECT_TRUE(past.data.empty());
  EXPECT_EQ(past.message,
            "Z.PRN holds more than 4 lines, far more than any flight (zeniloft writes at most "
            "about a million data lines): it is not shown.");
}

// Thinning: exactly the room is kept whole; one point more thins, and the note says
// how many points the file held, the group size and how many are shown.
TEST(ReaderMessages, ThinningStartsOnePastTheRoomAndSaysWhatWasKept) {
  ReadLimits limits;
  limits.kept_points = 100;  // the least room a read is given
  // Times rise by one second per line, so no line goes back in time; the second column cycles
  // through 0 to 6, giving groups distinct lows and highs.
  const auto flight = [](int lines) {
    std::string text = kHead;
    for (int i = 1; i <= lines; ++i) {
      text += std::to_string(i) + ".00," + std::to_string(i % 7) + ",2,3,4\r\n";
    }
    return text;
  };
  const ReadResult full = parse_data_points(flight(100), "Z.PRN", limits);
  EXPECT_EQ(full.status, ReadStatus::kOk);
  EXPECT_FALSE(full.data.thinned());
  EXPECT_EQ(full.data.size(), 100u);
  EXPECT_TRUE(full.message.empty());

  const ReadResult over = parse_data_points(flight(101), "Z.PRN", limits);
  EXPECT_EQ(over.status, ReadStatus::kOk);
  EXPECT_TRUE(over.data.thinned());
  // The count from the file stays 101 even though fewer points are held after thinning.
  EXPECT_EQ(over.data.points_in_file, 101u);
  EXPECT_LE(over.data.size(), 100u);
  // The kept count is taken from the result, so the wording and the group size of 32 are fixed
  // here but not the exact number of points kept.
  EXPECT_EQ(over.message,
            "Z.PRN holds 101 data points, more than zeniloft's longest flight: they "
            "were thinned as read to the first, last, lowest and highest of every 32 (" +
                std::to_string(over.data.size()) +
                " points), which the plot, the read-out and the CSV export show.");
  // A room asked below the least is the least.
  limits.kept_points = 1;
  // Taken literally, a room of 1 would thin these 100 points; they stay whole because the read
  // still gets room for 100.
  EXPECT_FALSE(parse_data_points(flight(100), "Z.PRN", limits).data.thinned());
}

TEST(ReaderMessages, ColourFileMessagesAndValueLimits) {
  EXPECT_EQ(parse_colors("").message, "color.set is empty; default colours are used for the rest.");
  // A file that stops early is described by the last line it has, not by the missing one.
  EXPECT_EQ(parse_colors("1\r\n").message,
            "color.set ends after line 1; default colours are used for the rest.");
  EXPECT_EQ(parse_colors("1\r\n2\r\n3\r\n4\r\nx\r\n").message,
            "color.set: line 5 is not a colour; default colours are used from there on.");
  const struct {
    // Wide enough to hold values beyond 32 bits. The accepted range runs from -2147483648 to
    // 0xFFFFFF; 4294967295 is refused although its low 32 bits equal those of -1, so the value
    // counts, not the bit pattern.
    long long value;
    bool colour;
  } cases[] = {
      {0, true},
      {0xFFFFFF, true},
      {0x1000000, false},
      {-1, true},
      {-2147483648LL, true},
      {-2147483649LL, false},
      {4294967295LL, false},
  };
  for (const auto& c : cases) {
    // Starts at a number no row uses, so an accepted 0 that was never stored would show.
    common::Color out = 12345;
    EXPECT_EQ(colour_from_value(c.value, out), c.colour) << c.value;
    // For negative values only acceptance is checked, not the colour they produce.
    if (c.colour && c.value >= 0) {
      EXPECT_EQ(out, static_cast<common::Color>(c.value)) << c.value;
    }
  }
}

}  // namespace
}  // namespace orvplot
