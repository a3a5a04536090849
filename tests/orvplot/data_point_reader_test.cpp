// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/data_point_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/orvplot/temp_files.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

const std::string kHeader = "THREESTG.ZNL - test flight\r\n.01,3\r\n";

// The file as zeniloft writes it, by zeniloft's own writer: `count` steps of `step`.
std::string write_flight(const std::string& dir, float step, int count, int units = 2) {
  const std::string path = dir + "/" + zeniloft::kDataPointFileName;
  zeniloft::DataPointFile out;
  out.open(path, "SINGLE.ZNL - comments",
           zeniloft::data_point_settings_line(step, zeniloft::measure_system_of(units)));
  double t = 0.0;
  for (int i = 1; i <= count; ++i) {
    t += static_cast<double>(step);  // the engine's own time keeping
    out.write_point(t, 10.0 * t, 20.0 - t, -9.807, 0.1 - 0.001 * t);
  }
  out.close();
  return path;
}

TEST(DataPointReader, ReadsWhatZeniloftWrites) {
  const std::string dir = test::fresh_dir();
  ReadResult r = read_data_point_file(write_flight(dir, 0.01f, 300, 1));
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(r.data.title, "SINGLE.ZNL - comments");
  EXPECT_DOUBLE_EQ(r.data.step, 0.01);
  EXPECT_EQ(r.data.units, 1);
  ASSERT_EQ(r.data.size(), 300u);
  EXPECT_NEAR(r.data.t[149], 1.5, 1e-12);
  EXPECT_NEAR(r.data.h[149], 15.0, 0.0005);
  EXPECT_NEAR(r.data.v[149], 18.5, 0.0005);
  EXPECT_DOUBLE_EQ(r.data.a[149], -9.807);
  EXPECT_NEAR(r.data.m[149], 0.0985, 0.00051);
}

// At 0.005 s and 0.001 s the two-decimal times repeat; the plot needs the true ones.
TEST(DataPointReader, FineStepsGetTheirTrueTimes) {
  for (float step : {0.005f, 0.001f}) {
    const std::string dir = test::fresh_dir();
    ReadResult r = read_data_point_file(write_flight(dir, step, 2500));
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    EXPECT_TRUE(r.data.times_from_step);
    ASSERT_EQ(r.data.size(), 2500u);
    for (std::size_t i = 1; i < r.data.size(); ++i)
      ASSERT_GT(r.data.t[i], r.data.t[i - 1]) << "step " << step << " line " << i + 3;
    EXPECT_NEAR(r.data.t[0], step, 1e-9);
    EXPECT_NEAR(r.data.t[2499], 2500 * static_cast<double>(step), 1e-6);
  }
}

TEST(DataPointReader, TimesThatDisagreeWithTheStepAreKept) {
  ReadResult r =
      parse_data_points(kHeader + "0.01,1.0,1.0,1.0,1.0\r\n0.5,2.0,1.0,1.0,1.0\r\n", "X.PRN");
  ASSERT_EQ(r.status, ReadStatus::kOk);
  EXPECT_FALSE(r.data.times_from_step);
  EXPECT_DOUBLE_EQ(r.data.t[1], 0.5);
}

TEST(DataPointReader, LineFeedsAloneAndTrailingBlankLinesAreAccepted) {
  ReadResult r = parse_data_points(
      "t - c\n.02,0\n0.02,1.0,2.0,3.0,4.0\n0.04,1.5,2.0,3.0,4.0\n\r\n\n", "X.PRN");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_EQ(r.data.size(), 2u);
  EXPECT_EQ(r.data.units, 0);
}

// Each broken file keeps the lines before the one that stopped it and names that line.
TEST(DataPointReader, BrokenFilesNameTheStoppingLine) {
  const std::string good = "0.01,1.0,2.0,3.0,4.0\r\n0.02,1.1,2.0,3.0,4.0\r\n";
  struct Case {
    const char* name;
    std::string text;
    ReadStatus status;
    std::size_t line;
    std::size_t kept;
    const char* message;
  };
  const Case cases[] = {
      {"cut inside a data line", kHeader + good + "0.03,1.2,2.0", ReadStatus::kTruncated, 5, 2,
       "ZLOUTPUT.PRN ends inside line 5; showing the 2 data points before it."},
      {"last line without its end", kHeader + good + "0.03,1.2,2.0,3.0,4.0", ReadStatus::kTruncated,
       5, 2, nullptr},
      {"four fields", kHeader + good + "0.03,1.2,2.0,3.0\r\n" + good, ReadStatus::kMalformed, 5, 2,
       "ZLOUTPUT.PRN: line 5 \"0.03,1.2,2.0,3.0\" is not a data line (time, altitude, velocity, "
       "acceleration, mass); showing the 2 data points before it."},
      {"six fields", kHeader + "0.01,1,2,3,4,5\r\n", ReadStatus::kMalformed, 3, 0, nullptr},
      {"a word", kHeader + good + "0.03,abc,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 5, 2,
       nullptr},
      {"blanks in a field", kHeader + "0.01, 1.0,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 3, 0,
       nullptr},
      {"not a number", kHeader + good + "0.03,NaN,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 5, 2,
       nullptr},
      {"infinity", kHeader + "0.01,inf,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 3, 0, nullptr},
      {"empty field", kHeader + "0.01,,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 3, 0, nullptr},
      {"blank line inside", kHeader + good + "\r\n" + good, ReadStatus::kMalformed, 5, 2, nullptr},
      {"time goes back", kHeader + good + "0.01,1.2,2.0,3.0,4.0\r\n", ReadStatus::kMalformed, 5, 2,
       "ZLOUTPUT.PRN: line 5 goes back in time; showing the 2 data points before it."},
      {"binary", kHeader + std::string("\x01\xff,\0,", 5) + "\r\n", ReadStatus::kMalformed, 3, 0,
       nullptr},
      {"settings not numbers", "title\r\nfast,3\r\n" + good, ReadStatus::kMalformed, 2, 0,
       "ZLOUTPUT.PRN: line 2 \"fast,3\" is not the time step and measurement system (such as "
       "\".01,3\")."},
      {"zero step", "title\r\n0,3\r\n" + good, ReadStatus::kMalformed, 2, 0, nullptr},
      {"negative step", "title\r\n-.01,3\r\n" + good, ReadStatus::kMalformed, 2, 0, nullptr},
      {"settings without units", "title\r\n.01\r\n" + good, ReadStatus::kMalformed, 2, 0, nullptr},
      {"title only", "title\r\n", ReadStatus::kTruncated, 2, 0, "ZLOUTPUT.PRN ends before line 2."},
      {"cut inside the title", "tit", ReadStatus::kTruncated, 1, 0,
       "ZLOUTPUT.PRN ends inside line 1."},
      {"cut inside line 2", "title\r\n.0", ReadStatus::kTruncated, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult r = parse_data_points(c.text, "ZLOUTPUT.PRN");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.stop_line, c.line);
    EXPECT_EQ(r.data.size(), c.kept);
    if (c.message) {
      EXPECT_EQ(r.message, c.message);
    }
    EXPECT_FALSE(r.message.empty());
  }
}

TEST(DataPointReader, EmptyHeaderOnlyAndMissingFilesSaySo) {
  EXPECT_EQ(parse_data_points("", "ZLOUTPUT.PRN").message, "ZLOUTPUT.PRN is empty.");
  EXPECT_EQ(parse_data_points("", "ZLOUTPUT.PRN").status, ReadStatus::kEmpty);
  ReadResult header_only = parse_data_points(kHeader, "ZLOUTPUT.PRN");
  EXPECT_EQ(header_only.status, ReadStatus::kNoData);
  EXPECT_EQ(header_only.message, "ZLOUTPUT.PRN holds no data points.");

  const std::string dir = test::fresh_dir();
  ReadResult missing = read_data_point_file(dir + "/ZLOUTPUT.PRN");
  EXPECT_EQ(missing.status, ReadStatus::kMissing);
  EXPECT_EQ(missing.message, "ZLOUTPUT.PRN not found.");
  test::write_text(dir + "/empty.PRN", "");
  EXPECT_EQ(read_data_point_file(dir + "/empty.PRN").status, ReadStatus::kEmpty);
  // A directory of that name cannot be read as a file.
  std::filesystem::create_directory(dir + "/D.PRN");
  ReadResult unreadable = read_data_point_file(dir + "/D.PRN");
  EXPECT_EQ(unreadable.status, ReadStatus::kUnreadable);
  EXPECT_EQ(unreadable.message, "D.PRN cannot be read (# 75 - Path/File access error).");
}

TEST(DataPointReader, OverlongLinesAreRefusedUnread) {
  ReadResult r =
      parse_data_points(kHeader + "0.01,1,2,3,4\r\n0.02," + std::string(100000, '1'), "Z.PRN");
  EXPECT_EQ(r.status, ReadStatus::kMalformed);
  EXPECT_EQ(r.stop_line, 4u);
  EXPECT_EQ(r.message,
            "Z.PRN: line 4 is far too long for this file; showing the 1 data point before it.");
  EXPECT_EQ(parse_data_points(std::string(100000, 't') + "\r\n", "Z.PRN").stop_line, 1u);
}

// Reading the file in pieces gives the same result wherever the pieces are cut.
TEST(DataPointReader, FileReadInPiecesMatchesTheWholeText) {
  const std::string dir = test::fresh_dir();
  const std::string path = write_flight(dir, 0.001f, 60000);  // about 2 MB: several pieces
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReadResult whole = parse_data_points(text, "ZLOUTPUT.PRN");
  ReadResult pieces = read_data_point_file(path);
  ASSERT_EQ(pieces.status, ReadStatus::kOk);
  ASSERT_EQ(pieces.data.size(), 60000u);
  EXPECT_EQ(pieces.data.h, whole.data.h);
  EXPECT_EQ(pieces.data.m, whole.data.m);
  // Cut in the middle of a line far into the file.
  std::filesystem::resize_file(path, text.size() - 10);
  ReadResult cut = read_data_point_file(path);
  EXPECT_EQ(cut.status, ReadStatus::kTruncated);
  EXPECT_EQ(cut.stop_line, 60002u);
  EXPECT_EQ(cut.data.size(), 59999u);
}

TEST(DataPointReader, LongBadLinesAreQuotedShortAndPrintable) {
  ReadResult r = parse_data_points(kHeader + std::string(500, 'x') + "\r\n", "Z.PRN");
  EXPECT_EQ(r.status, ReadStatus::kMalformed);
  EXPECT_NE(r.message.find("\"" + std::string(40, 'x') + "...\""), std::string::npos) << r.message;
  EXPECT_LT(r.message.size(), 200u);
}

// Reading stops at the line that stops it: a huge file (sparse here, so its size costs
// no disk) is read no further than that line, whatever follows.
TEST(DataPointReader, ReadingEndsAtTheLineThatStopsIt) {
  const std::string dir = test::fresh_dir();
  constexpr std::uintmax_t kHuge = std::uintmax_t(256) << 30;  // 256 GB of zero bytes
  struct Case {
    const char* name;
    std::string start;
    ReadStatus status;
    std::size_t line;
  };
  const Case cases[] = {
      {"an over-long first line", "", ReadStatus::kMalformed, 1},
      {"a bad line 4", kHeader + "0.01,1,2,3,4\r\n0.02,x\r\n", ReadStatus::kMalformed, 4},
      {"an over-long data line", kHeader + "0.01,1,2,3,4\r\n", ReadStatus::kMalformed, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/ZLOUTPUT.PRN";
    test::write_text(path, c.start);
    std::filesystem::resize_file(path, kHuge);
    std::uint64_t read = 0, total = 0;
    ReadResult r = read_data_point_file(path, [&](std::uint64_t done, std::uint64_t size) {
      read = done;
      total = size;
      return true;
    });
    EXPECT_EQ(r.status, c.status) << r.message;
    EXPECT_EQ(r.stop_line, c.line);
    EXPECT_LE(read, std::uint64_t(4) << 20);  // a few pieces, not the file
    EXPECT_TRUE(total == 0 || total == kHuge);
    std::filesystem::remove(path);  // no huge file left behind, even a sparse one
  }
}

// A file of more lines than any flight is refused, and read no further than the line
// past the limit.
TEST(DataPointReader, FilesFarLargerThanAnyFlightAreRefused) {
  const std::string dir = test::fresh_dir();
  const std::string path = dir + "/ZLOUTPUT.PRN";
  // The data line and then blank lines up to one past the limit: 10 MB, then a sparse
  // tail of 256 GB that is never reached.
  test::write_text(path, kHeader + "0.01,1,2,3,4\r\n" + std::string(kMaxFileLines - 2, '\n'));
  const std::uintmax_t written = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, std::uintmax_t(256) << 30);
  std::uint64_t read = 0;
  ReadResult r = read_data_point_file(path, [&](std::uint64_t done, std::uint64_t) {
    read = done;
    return true;
  });
  EXPECT_EQ(r.status, ReadStatus::kTooLarge);
  EXPECT_EQ(r.stop_line, kMaxFileLines + 1);
  EXPECT_TRUE(r.data.empty());
  EXPECT_EQ(r.message,
            "ZLOUTPUT.PRN holds more than 10000000 lines, far more than any flight (zeniloft "
            "writes at most about a million data lines): it is not shown.");
  EXPECT_LE(read, written + (std::uint64_t(2) << 20));
  std::filesystem::remove(path);

  // The same limit on data lines, at a size a test can afford; a file of just the
  // limit is read whole.
  std::string text = kHeader;
  for (int i = 1; i <= 998; ++i) text += std::to_string(i) + ",1,2,3,4\n";
  ReadLimits limits;
  limits.max_lines = 1000;
  EXPECT_EQ(parse_data_points(text, "Z.PRN", limits).status, ReadStatus::kOk);
  EXPECT_EQ(parse_data_points(text, "Z.PRN", limits).data.size(), 998u);
  ReadResult over = parse_data_points(text + "999,1,2,3,4\n", "Z.PRN", limits);
  EXPECT_EQ(over.status, ReadStatus::kTooLarge);
  EXPECT_EQ(over.stop_line, 1001u);
  EXPECT_TRUE(over.data.empty());
}

// A file of more data points than any flight is read within a bounded memory: the
// points are thinned as read, each group of lines keeping its first, last, lowest and
// highest, so the whole flight still covers what every point would.
TEST(DataPointReader, LongFilesAreThinnedAsTheyAreRead) {
  constexpr int kLines = 100000;
  std::string text = "LONG.ZNL - thinned\r\n.001,3\r\n";
  std::vector<double> h(kLines), v(kLines), a(kLines), m(kLines);
  char line[160];
  for (int i = 0; i < kLines; ++i) {
    const double t = (i + 1) * 0.001;
    h[i] = std::round(1000.0 * (500.0 * std::sin(t * 0.05) + 3.0 * std::sin(t * 7.0))) / 1000.0;
    v[i] = std::round(1000.0 * (30.0 * std::cos(t * 0.05) + 21.0 * std::cos(t * 13.0))) / 1000.0;
    a[i] = i == 43210 ? 900.0 : std::round(1000.0 * std::sin(t * 31.0)) / 1000.0;  // one spike
    m[i] = i < 3000 ? std::round(1000.0 * (1.2 - 0.0001 * i)) / 1000.0 : 0.9;
    std::snprintf(line, sizeof line, "%.2f,%.3f,%.3f,%.3f,%.3f\r\n", t, h[i], v[i], a[i], m[i]);
    text += line;
  }
  ReadLimits limits;
  limits.kept_points = 1000;
  ReadResult r = parse_data_points(text, "LONG.PRN", limits);
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  const FlightData& d = r.data;
  EXPECT_TRUE(d.thinned());
  EXPECT_EQ(d.points_in_file, std::size_t(kLines));
  EXPECT_LE(d.size(), 1000u);
  EXPECT_GT(d.size(), 40u);
  EXPECT_LE(d.t.capacity(), 2000u);
  EXPECT_NE(r.message.find("LONG.PRN holds 100000 data points, more than zeniloft's longest "
                           "flight: they were thinned as read"),
            std::string::npos)
      << r.message;
  EXPECT_TRUE(d.times_from_step);

  // Every point kept is a line of the file at its true time, in time order.
  for (std::size_t k = 0; k < d.size(); ++k) {
    const long i = std::lround(d.t[k] / 0.001) - 1;
    ASSERT_TRUE(i >= 0 && i < kLines) << d.t[k];
    EXPECT_DOUBLE_EQ(d.t[k], (i + 1) * 0.001);
    EXPECT_EQ(d.h[k], h[i]);
    EXPECT_EQ(d.v[k], v[i]);
    EXPECT_EQ(d.a[k], a[i]);
    EXPECT_EQ(d.m[k], m[i]);
    if (k > 0) {
      EXPECT_LT(d.t[k - 1], d.t[k]);
    }
  }
  // The first and last line, and each quantity's lowest and highest, are all there.
  EXPECT_DOUBLE_EQ(d.t.front(), 0.001);
  EXPECT_DOUBLE_EQ(d.t.back(), kLines * 0.001);
  const std::vector<double>* full[] = {&h, &v, &a, &m};
  const std::vector<double>* kept[] = {&d.h, &d.v, &d.a, &d.m};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(*std::min_element(kept[q]->begin(), kept[q]->end()),
              *std::min_element(full[q]->begin(), full[q]->end()));
    EXPECT_EQ(*std::max_element(kept[q]->begin(), kept[q]->end()),
              *std::max_element(full[q]->begin(), full[q]->end()));
  }

  // Read from a file in pieces, the same points are kept.
  const std::string dir = test::fresh_dir();
  test::write_text(dir + "/LONG.PRN", text);
  ReadResult from_file = read_data_point_file(dir + "/LONG.PRN", {}, limits);
  EXPECT_EQ(from_file.data.t, d.t);
  EXPECT_EQ(from_file.data.a, d.a);
  // Up to the room, nothing is thinned.
  limits.kept_points = kLines;
  ReadResult whole = parse_data_points(text, "LONG.PRN", limits);
  EXPECT_FALSE(whole.data.thinned());
  EXPECT_EQ(whole.data.size(), std::size_t(kLines));
  EXPECT_TRUE(whole.message.empty());
}

// The reader tells how far it has come after each piece, and stops when told to.
TEST(DataPointReader, ProgressIsReportedAndTheCallerMayStop) {
  const std::string dir = test::fresh_dir();
  const std::string path = write_flight(dir, 0.001f, 100000);  // several pieces
  const std::uint64_t size = std::filesystem::file_size(path);
  std::vector<std::uint64_t> seen;
  ReadResult all = read_data_point_file(path, [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, size);
    seen.push_back(done);
    return true;
  });
  EXPECT_EQ(all.status, ReadStatus::kOk);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), size);

  int calls = 0;
  ReadResult stopped =
      read_data_point_file(path, [&](std::uint64_t, std::uint64_t) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(stopped.status, ReadStatus::kStopped);
  EXPECT_GT(stopped.data.size(), 1000u);
  EXPECT_LT(stopped.data.size(), 100000u);
  EXPECT_EQ(stopped.message, "Reading ZLOUTPUT.PRN was stopped at line " +
                                 std::to_string(stopped.stop_line) + "; showing the " +
                                 std::to_string(stopped.data.size()) + " data points before it.");
}

}  // namespace
}  // namespace orvplot
