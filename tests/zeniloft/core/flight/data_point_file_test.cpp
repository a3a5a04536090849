// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/data_point_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "common/errors.h"
#include "common/format.h"
#include "common/process_setup.h"
#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"

namespace zeniloft {
namespace {

using test::crlf_lines;
using test::fresh_dir;
using test::read_all;

// Pins down the text of the data point file and what the writer does when a file cannot be opened
// or filled. The functions that make a number, a line, the settings and the title are checked
// against fixed strings, and the number writer also against the display formatter over thousands
// of values. DataPointFile is then opened, given one point per step and closed or abandoned, and
// the file is read back. It holds the title, the settings and then the points, each line ending in
// CR LF. Failures arrive as RuntimeError and are told apart by number.
TEST(DataPointLine, ExampleStep) {
  EXPECT_EQ(data_point_line(1.25, 30.4567, 41.5, -9.8066, 0.0456), "1.25,30.457,41.5,-9.807,0.046");
}

TEST(DataPointLine, WholeNumbersKeepOneDecimal) {
  EXPECT_EQ(data_point_line(2.0, 100.0, 0.0, -10.0, 1.0), "2.0,100.0,0.0,-10.0,1.0");
}

// The time has at most two decimals, so 0.001 becomes 0.0. The next two values round to zero at
// three decimals and lose their sign, while 0.0005 lies half way and goes up to 0.001.
TEST(DataPointLine, TinyNegativeValuesShowNoSign) {
  EXPECT_EQ(data_point_line(0.001, -0.0004, -0.00049, 0.0005, -0.0), "0.0,0.0,0.0,0.001,0.0");
}

// The file's own formatter must agree with the display patterns everywhere.
TEST(WriteDecimal, AgreesWithFormatNumber) {
  struct Pattern {
    const char* text;
    // The fewest and the most decimals: "0.0##" has one fixed place and two optional ones, hence 1
    // and 3.
    int min, max;
  };
  const Pattern patterns[] = {{"0.0", 1, 1}, {"0.0#", 1, 2}, {"0.0##", 1, 3}};
  // Chosen for the hard spots: negative zero, halves such as 2.675, carries such as 9.9995 to
  // 10.0, and the smallest and largest doubles.
  std::vector<double> values = {0.0,           -0.0,
                                0.125,         2.675,
                                0.0005,        -0.0005,
                                0.00049999,    9.9995,
                                -9.9995,       999.9996,
                                0.95,          0.05,
                                1e-10,         -1e-10,
                                123456789.123, 1e20,
                                -3.5e25,       1.5e300,
                                4.9e-324,      0.1 + 0.2,
                                1.0 / 3.0,     std::numeric_limits<double>::max()};
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> expo(-6, 8);
  for (int i = 0; i < 20000; ++i) values.push_back(mant(rng) * std::pow(10.0, expo(rng)));
  // The rounding leaves three decimals, and 0.0005 then puts the value on or next to the half way
  // point of the third: 12.345 becomes 12.3455. There the two formatters are most likely to
  // differ.
  for (int i = 0; i < 2000; ++i) values.push_back(std::round(mant(rng) * 1e6) / 1000.0 + 0.0005);

  char buf[kMaxDecimalChars];
  for (double v : values) {
    for (const Pattern& p : patterns) {
      // The string is made from the returned length, so the buffer needs no terminating zero. The
      // largest double takes over 300 digits, and kMaxDecimalChars must leave room for them.
      std::string mine(buf, write_decimal(buf, v, p.min, p.max));
      ASSERT_EQ(mine, common::format_number(v, p.text)) << "value " << v << " pattern " << p.text;
    }
  }
}

TEST(DataPointSettings, TimeStepAndSystem) {
  // The zero before the point is dropped, and the float's error does not show: 0.01f is not
  // exactly 0.01 but gives .01.
  EXPECT_EQ(data_point_settings_line(0.01f, zeniloft::measure_system_of(3)), ".01,3");
  EXPECT_EQ(data_point_settings_line(0.02f, zeniloft::measure_system_of(0)), ".02,0");
  EXPECT_EQ(data_point_settings_line(0.005f, zeniloft::measure_system_of(1)), ".005,1");
  EXPECT_EQ(data_point_settings_line(0.001f, zeniloft::measure_system_of(2)), ".001,2");
}

TEST(DataPointFile, WritesHeaderAndLinesWithCrLf) {
  std::string path = fresh_dir("dpf_basic") + "/" + kDataPointFileName;
  DataPointFile f;
  // The double blank and the one at the end have to reach the file unchanged.
  f.open(path, "rocket.znl - my  comment ",
         data_point_settings_line(0.01f, zeniloft::measure_system_of(3)));
  f.write_point(1.25, 30.4567, 41.5, -9.8066, 0.0456);
  f.write_point(2.0, 100.0, 0.0, -9.80621, 0.05);
  f.close();
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(read_all(path),
            "rocket.znl - my  comment \r\n.01,3\r\n1.25,30.457,41.5,-9.807,0.046\r\n"
            "2.0,100.0,0.0,-9.806,0.05\r\n");
}

TEST(DataPointFile, ReplacesAnOldFile) {
  std::string path = fresh_dir("dpf_replace") + "/" + kDataPointFileName;
  {
    // The inner block closes this stream, so all 5000 bytes are on disk before the new file
    // replaces them. Any left over would show after the settings line.
    std::ofstream old(path, std::ios::binary);
    old << std::string(5000, 'x');
  }
  DataPointFile f;
  f.open(path, " - ", ".01,3");
  f.close();
  EXPECT_EQ(read_all(path), " - \r\n.01,3\r\n");
}

TEST(DataPointFile, ManyLinesPassThroughTheBuffer) {
  std::string path = fresh_dir("dpf_many") + "/" + kDataPointFileName;
  DataPointFile f;
  f.open(path, " - ", ".001,3");
  // Several megabytes of text, so that lines fall across the buffer's edge many times.
  const int n = 200000;
  for (int i = 1; i <= n; ++i) f.write_point(i * 0.001, i * 0.5, 3.25, -9.8, 0.1);
  f.close();
  auto lines = crlf_lines(read_all(path));
  // The points plus the title and the settings line.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(n + 2));
  // The first point is at 0.001 s, which two decimals show as 0.0.
  EXPECT_EQ(lines[2], "0.0,0.5,3.25,-9.8,0.1");
  EXPECT_EQ(lines.back(), "200.0,100000.0,3.25,-9.8,0.1");
}

TEST(DataPointFile, MissingDirectoryIsAFileError) {
  std::string path = fresh_dir("dpf_missing") + "/no/such/dir/" + kDataPointFileName;
  DataPointFile f;
  try {
    f.open(path, " - ", ".01,3");
    FAIL() << "open succeeded";
  } catch (const common::RuntimeError& e) {
    EXPECT_EQ(e.number(), common::kPathNotFound);
  }
  // A failed open leaves the object closed, with nothing to clean up.
  EXPECT_FALSE(f.is_open());
}

TEST(DataPointFile, AbandonKeepsTheCompletedLines) {
  std::string path = fresh_dir("dpf_abandon") + "/" + kDataPointFileName;
  DataPointFile f;
  f.open(path, " - ", ".01,3");
  f.write_point(0.01, 0.0, 0.1, 10.0, 0.05);
  // No close comes before this: abandon itself has to bring the buffered line to the disk.
  f.abandon();
  EXPECT_EQ(read_all(path), " - \r\n.01,3\r\n0.01,0.0,0.1,10.0,0.05\r\n");
}

// Line breaks (and other control characters) in the comment or the file name would
// forge lines that a reader takes for data: the title stays one line.
TEST(DataPointTitle, IsOneLineWhateverTheCommentHolds) {
  EXPECT_EQ(data_point_title_line("", "my rocket"), " - my rocket");
  // Each control character becomes one blank, so CR LF gives two. The tab and the 0x7f character
  // give one each.
  EXPECT_EQ(data_point_title_line("a.znl", "x\r\n1.0,2.0,3.0,4.0,5.0\ny\tz\x7f "),
            "a.znl - x  1.0,2.0,3.0,4.0,5.0 y z  ");
  EXPECT_EQ(data_point_title_line("b\n.znl", "caf\xe9"), "b .znl - caf\xe9");  // 8-bit text is kept
}

// A disk that fills in the middle of a line: the file ends after the last whole step.
// The limit on the file size makes the write stop part way, as a full disk does; the
// writing runs in a forked copy of the test set up as the programs set themselves up,
// where a write past the limit is an error, and its exit status is the error number.
TEST(DataPointFile, FullDiskEndsAfterTheLastWholeLine) {
  std::string path = fresh_dir("dpf_full") + "/" + kDataPointFileName;
  const test_support::Ending e = test_support::in_forked_child([&path] {
    // Needed before the limit is set: by default a write past it ends the process with a signal,
    // and no error number would come back.
    common::setup_process();
    struct rlimit small {};
    // Read first so that the hard limit stays as it is and only the soft one is lowered.
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 100000;  // not a multiple of any line length
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 1;
    DataPointFile f;
    int error = 0;
    try {
      f.open(path, " - ", ".001,3");
      // 20000 lines are several times the limit, so the writing is bound to fail. Because of the
      // buffer the error comes in a later write_point, not at the line that was cut.
      for (int i = 1; i <= 20000; ++i) f.write_point(i * 0.001, i * 0.5, 3.25, -9.8, 0.1);
      f.close();
    } catch (const common::RuntimeError& e) {
      error = e.number();
    }
    // This is the step that takes the broken line off the end. It comes after the catch because
    // the file may still be open then.
    f.abandon();
    return error;
  });
  EXPECT_TRUE(e.exited()) << e.describe();
  EXPECT_EQ(e.code(), common::kDiskFull);
  const std::string text = read_all(path);
  // Guards against a file that passes the checks below only because almost nothing was written.
  ASSERT_GT(text.size(), 1000u);
  EXPECT_LE(text.size(), 100000u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  auto lines = crlf_lines(text);
  // Two lines come before the points, so the last line's step number is the line count less two. A
  // match shows that the last line is whole and that no step before it was lost.
  EXPECT_EQ(lines.back(),
            data_point_line((lines.size() - 2) * 0.001, (lines.size() - 2) * 0.5, 3.25, -9.8, 0.1));
}

// A read-only fault is the same number as everywhere else in the program.
TEST(DataPointFile, ReadOnlyFolderIsPermissionDenied) {
  const std::string dir = fresh_dir("dpf_readonly");
  // Reading and entering are allowed but not writing, for others as well as the owner, since the
  // test may go on as a user who does not own the folder.
  std::filesystem::permissions(
      dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
               std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  int error = 0;
  {
    // The superuser ignores permissions, so the open has to be tried as an ordinary user. The
    // inner block ends that before the permissions are changed back.
    test_support::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << "cannot drop the right to ignore permissions";
    DataPointFile f;
    try {
      f.open(dir + "/" + kDataPointFileName, " - ", ".01,3");
    } catch (const common::RuntimeError& e) {
      error = e.number();
    }
  }
  // Writing is allowed again so that the folder can be cleared away later.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  EXPECT_EQ(error, common::kPermissionDenied);
}

}  // namespace
}  // namespace zeniloft
