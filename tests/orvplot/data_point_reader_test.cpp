#include "orvplot/data_point_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/orvplot/temp_files.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

const std::string kHeader = "THREESTG.ZNL - test flight\r\n.01,3\r\n";

// The file as zeniloft writes it, by zeniloft's own writer: `count` steps of `step`.
std::string write_flight(const std::string& dir, float step, int count, int units = 2) {
  const std::string path = dir + "/" + zeniloft::kDataPointFileName;
  zeniloft::DataPointFile out;
  out.open(path, "SINGLE.ZNL - comments", zeniloft::data_point_settings_line(step, units));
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

}  // namespace
}  // namespace orvplot
