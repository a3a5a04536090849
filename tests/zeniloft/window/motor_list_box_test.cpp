// SPDX-License-Identifier: GPL-3.0-or-later
// The motor list control and the curve display of the main window: filling the list
// from the motor file, looking a designation up, selecting a line, and drawing the
// record read into the picture box and its labels.
#include "zeniloft/window/motor_list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "common/errors.h"
#include "common/files.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/window/program.h"

namespace zeniloft {
namespace {

using test::count_ops;
using test::described;
using test::make_motor;
using test::ScratchDir;
using test::set_curve;

// The motor procedures of the window on a fresh program: `panel` is the main window.
struct MotorBench {
  // The program is built from the platform, and `st` and `panel` are references into the program,
  // so the members have to stay in this order.
  common::ScriptedPlatform platform;
  Program program{platform};
  State& st = program.state;
  MainForm& panel = program.main;

  // Only the directory and the motor file name are set here. Nothing is loaded until a test calls
  // load_combo, so a test can first put an old line in the list and see whether it survives.
  explicit MotorBench(const std::string& start_dir = "", const std::string& motor_file = "MASTER") {
    st.start_dir = start_dir;
    st.motor_file = motor_file;
  }
  // The cast is unchecked and the pointer is dereferenced, so this may be called only while
  // Picture1 still holds its recording canvas.
  common::RecordingCanvas& canvas() {
    return static_cast<common::RecordingCanvas&>(*panel.Picture1.canvas);
  }
};

// GoogleTest builds a new fixture for each test, so every test writes its motor files into a
// ScratchDir object of its own.
class LoadCombo : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::vector<MotorRecord>& records) {
    common::write_file_atomic(dir.file(name), test::motor_file_bytes(records));
  }
  ScratchDir dir;
};

TEST_F(LoadCombo, FillsOneLinePerRecordAndShowsTheFirst) {
  write("MASTER.MOT", {make_motor("A8-3", "Estes", {{0.1f, 8.0f}, {0.7f, 0.0f}}),
                       make_motor("D12-5", "Xylo", {{0.2f, 20.0f}, {1.6f, 0.0f}}),
                       make_motor("G40-10W", "AeroTech", {{0.3f, 50.0f}, {2.0f, 0.0f}})});
  MotorBench b(dir.path());
  load_combo(b.program);
  // Each line has 15 characters: the short maker code padded to 5, then the designation padded to
  // 10. For the third record that is "AT" with three blanks, then "G40-10W" with three more.
  EXPECT_EQ(b.panel.motordes.items,
            (std::vector<std::string>{"EST  A8-3      ", "XYL  D12-5     ", "AT   G40-10W   "}));
  EXPECT_EQ(b.panel.motordes.list_index, 0);
  EXPECT_EQ(b.panel.motordes.text, "EST  A8-3      ");
  EXPECT_EQ(b.panel.recnum.caption, "1");
  // The selection read record 1 again after the list had passed every record through.
  EXPECT_EQ(common::trim(b.st.motor_rec.name), "A8-3");
  // 0.7 s is the end of the A8-3 curve. Had the last record passed through stayed in the buffer,
  // this would be 2.0 s.
  EXPECT_FLOAT_EQ(b.st.burn_time_s, 0.7f);
  EXPECT_EQ(b.panel.Picture1.tooltip, "A8-3");
  EXPECT_TRUE(b.platform.messages.empty());
}

// With no motor file name load_combo returns before it clears the list, and it treats this as no
// error.
TEST_F(LoadCombo, EmptyMotorFileChangesNothing) {
  MotorBench b(dir.path(), "");
  b.panel.motordes.add_item("old");
  load_combo(b.program);
  EXPECT_EQ(b.panel.motordes.items, std::vector<std::string>{"old"});
  EXPECT_TRUE(b.platform.messages.empty());
}

// The file has to be opened before the list is cleared. In the other order a failed load would
// leave the user with an empty list.
TEST_F(LoadCombo, MissingFileIsReportedAndKeepsTheList) {
  MotorBench b(dir.path(), "GONE");
  b.panel.motordes.add_item("old");
  load_combo(b.program);
  EXPECT_EQ(b.panel.motordes.items, std::vector<std::string>{"old"});
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Load Combo");
  EXPECT_EQ(b.platform.messages[0].text, "# 53 - File not found");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::critical);
}

TEST_F(LoadCombo, FileWithoutAWholeRecordGivesAnEmptyList) {
  // Unlike a missing file, this one opens, so the old line is cleared. With no whole record to
  // list there is nothing to select, and the index ends at -1 without a message.
  common::write_file_atomic(dir.file("TINY.MOT"), std::vector<unsigned char>(616, ' '));
  MotorBench b(dir.path(), "TINY");
  b.panel.motordes.add_item("old");
  load_combo(b.program);
  EXPECT_TRUE(b.panel.motordes.items.empty());
  EXPECT_EQ(b.panel.motordes.list_index, -1);
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(LoadCombo, TwelveRecordsGiveTwelveLines) {
  std::vector<MotorRecord> records;
  for (int i = 1; i <= 12; ++i) records.push_back(make_motor("M" + std::to_string(i), "Quest"));
  write("MASTER.MOT", records);
  MotorBench b(dir.path());
  load_combo(b.program);
  EXPECT_EQ(b.panel.motordes.list_count(), 12);
  // Lines keep the order of the records. Sorted as text, M12 would stand right after M10 and M11
  // and the last line would be M9.
  EXPECT_EQ(b.panel.motordes.items[11], "QST  M12       ");
  EXPECT_EQ(b.panel.recnum.caption, "1");
}

class FindCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    // C6-5 is there twice, as record 2 from Estes and record 5 from Quest, so the maker tells
    // which of the two a search picked.
    common::write_file_atomic(
        dir.file("MASTER.MOT"),
        test::motor_file_bytes({make_motor("A8-3", "Estes"), make_motor("C6-5", "Estes"),
                                make_motor("B6-4", "Estes"), make_motor("D12-5", "Estes"),
                                make_motor("C6-5", "Quest")}));
    load_combo(b.program);
  }
  // `dir` has to be declared before `b`, whose initialiser takes its path. SetUp runs once both
  // exist and writes the file before loading it.
  ScratchDir dir;
  MotorBench b{dir.path()};
};

TEST_F(FindCombo, SelectsTheFirstMatchingLine) {
  b.st.motor_name = "  C6-5 ";
  int16_t pos = -1;
  find_combo(b.program, pos);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(b.program.shown.motor_found, 1);
  EXPECT_EQ(b.panel.motordes.list_index, 1);
  EXPECT_EQ(b.panel.recnum.caption, "2");  // the selection handler ran
  EXPECT_EQ(common::trim(b.st.motor_rec.mfg), "Estes");
}

// The name differs from two of the lines only in the case of its letter, and neither may match.
TEST_F(FindCombo, IsCaseSensitive) {
  b.st.motor_name = "c6-5";
  int16_t pos = 0;
  find_combo(b.program, pos);
  EXPECT_EQ(b.program.shown.motor_found, 0);
}

TEST_F(FindCombo, MissingDesignationBeepsAndReports) {
  b.panel.motordes.list_index = 3;
  b.program.shown.motor_found = 1;
  b.st.motor_name = "Z99-1";
  int16_t pos = 0;
  find_combo(b.program, pos);
  // A miss also hands back 1, which is a valid record number. Callers therefore have to look at
  // motor_found, which is reset here from 1 to 0, before they use the position.
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(b.program.shown.motor_found, 0);
  EXPECT_EQ(b.panel.motordes.list_index, 3);
  EXPECT_EQ(b.platform.beeps, 1);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Find Combo");
  EXPECT_EQ(b.platform.messages[0].text, "Z99-1 not found in MASTER.MOT");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::exclamation);
}

TEST_F(FindCombo, SelectionHandlerShowsNothingSelectedAsZero) {
  // The caption is list_index + 1, so an index of -1 shows as "0".
  b.panel.motordes.list_index = -1;
  motordes_click(b.program);
  EXPECT_EQ(b.panel.recnum.caption, "0");
}

TEST(Draw, FiguresOfTheHandWorkedCurve) {
  MotorBench b;
  set_curve(b.st, {{0.1f, 12.0f}, {0.5f, 6.0f}, {1.0f, 0.0f}, {1.5f, 99.0f}});
  b.st.motor_rec = test::make_motor("C6-5", "  Estes  ");
  draw(b.program);
  ASSERT_TRUE(b.platform.messages.empty());
  // The curve ends at the first sample with zero thrust, here the third, and curve_count is its
  // index. The search starts at index 1, because the origin at index 0 has zero thrust as well.
  EXPECT_EQ(b.st.curve_count, 3);
  EXPECT_FLOAT_EQ(b.st.burn_time_s, 1.0f);
  EXPECT_FLOAT_EQ(b.st.max_thrust_n, 12.0f);  // the sample after the end is not counted
  // 0.5*12*0.1 + 0.5*18*0.4 + 0.5*6*0.5 = 0.6 + 3.6 + 1.5
  EXPECT_NEAR(b.st.impulse_total_ns, 5.7, 1e-6);
  // The average is the total divided by the burn time, 5.7 / 1.0 s, which is why both labels read
  // the same for this curve.
  EXPECT_NEAR(b.st.impulse_average_n, 5.7, 1e-6);
  EXPECT_EQ(b.panel.impulse_total.caption, "5.7");
  EXPECT_EQ(b.panel.impulse_average.caption, "5.7");
  EXPECT_EQ(b.panel.burn_time.caption, "1.0");
  EXPECT_EQ(b.panel.max_thrust.caption, "12.0");
  EXPECT_EQ(b.panel.motormfg.caption, "Estes");
  EXPECT_EQ(b.panel.Picture1.tooltip, "C6-5");
  // Three segments in blue and three sample circles, on a plot 1.04 s wide and
  // 12.84 N high.
  const auto& c = b.canvas();
  EXPECT_EQ(count_ops(c, "line"), 3);
  EXPECT_EQ(count_ops(c, "circle"), 3);
  EXPECT_DOUBLE_EQ(c.scale_x1, 0.0);
  // The plot leaves a margin of 4 % of the burn time and 7 % of the peak thrust, so the curve does
  // not touch the edge.
  EXPECT_NEAR(c.scale_x2, 1.04, 1e-6);
  EXPECT_NEAR(c.scale_y1, 12.0 * 1.07, 1e-5);
  EXPECT_DOUBLE_EQ(c.scale_y2, 0.0);
}

// Index 20 is the last place an end sample may stand. Segment j joins sample j-1 to sample j,
// starting from the origin, so the end index is also the number of lines.
TEST(Draw, EndSampleAtIndexTwentyDrawsTwentySegments) {
  MotorBench b;
  for (int j = 1; j <= 20; ++j) {
    b.st.curve_time[static_cast<std::size_t>(j)] = 0.05f * static_cast<float>(j);
    b.st.curve_thrust[static_cast<std::size_t>(j)] = j == 20 ? 0.0f : 10.0f;
  }
  draw(b.program);
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 20);
  EXPECT_EQ(count_ops(b.canvas(), "line"), 20);
}

TEST(Draw, CurveWithoutEndSampleIsReportedAndKeepsTheFigures) {
  MotorBench b;
  for (int j = 0; j <= 20; ++j) {
    b.st.curve_time[static_cast<std::size_t>(j)] = 0.05f * static_cast<float>(j);
    b.st.curve_thrust[static_cast<std::size_t>(j)] = 10.0f;
  }
  // These stand for the figures of an earlier motor. They survive only if draw looks for the end
  // sample before it stores, labels or paints anything.
  b.st.curve_count = 4;
  b.st.burn_time_s = 1.5f;
  b.st.impulse_total_ns = 7.0f;
  b.panel.impulse_total.caption = "7.0";
  draw(b.program);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Draw");
  EXPECT_EQ(b.platform.messages[0].text, "# 9 - Subscript out of range");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(b.st.curve_count, 4);
  EXPECT_EQ(b.st.burn_time_s, 1.5f);
  EXPECT_EQ(b.st.impulse_total_ns, 7.0f);
  EXPECT_EQ(b.panel.impulse_total.caption, "7.0");
  EXPECT_TRUE(b.canvas().ops.empty());
  // Called directly, curve_end throws. Inside draw the same error is caught and becomes the
  // message box checked above.
  EXPECT_THROW(curve_end(b.st.curve_thrust), common::RuntimeError);
}

TEST(Draw, EndSampleAtTimeZeroIsReported) {
  MotorBench b;
  // The only sample is the end sample, at 0 s, so the burn time is zero and the average thrust
  // cannot be computed.
  set_curve(b.st, {{0.0f, 0.0f}});
  draw(b.program);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Draw");
  EXPECT_EQ(b.platform.messages[0].text, "# 11 - Division by zero");
}

TEST(Draw, CurveWithoutThrustShowsZeroesWithoutFailing) {
  MotorBench b;
  set_curve(b.st, {{0.4f, 0.0f}});
  draw(b.program);
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 1);
  EXPECT_EQ(b.st.max_thrust_n, 0.0f);
  EXPECT_EQ(b.st.impulse_total_ns, 0.0f);
  EXPECT_EQ(b.panel.max_thrust.caption, "0.0");
  // A height of 1.07 times a peak of zero would give the plot no vertical extent, so draw has to
  // fall back to some positive scale.
  EXPECT_GT(b.canvas().scale_y1, 0.0);
}

TEST(Draw, NonFiniteSampleIsReportedAsOverflow) {
  MotorBench b;
  // The infinite sample lies before the end sample at 0.3 s, so it takes part in the figures and
  // has to raise the overflow error instead of reaching the labels.
  set_curve(b.st, {{0.1f, 10.0f}, {0.2f, std::numeric_limits<float>::infinity()}, {0.3f, 0.0f}});
  draw(b.program);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].text, "# 6 - Overflow");
}

TEST(Draw, WorksWithoutACanvas) {
  MotorBench b;
  // Without a canvas the painting is skipped but the figures are still worked out. The canvas()
  // helper must not be used in this test.
  b.panel.Picture1.canvas.reset();
  set_curve(b.st, {{0.1f, 12.0f}, {1.0f, 0.0f}});
  draw(b.program);
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 2);
}

TEST(Draw, DescriptionShownForTheRecordBuffer) {
  MotorBench b;
  b.st.units = MeasureSystem::metric;
  // The millimetre form depends on the metric setting above. "Black Powder" is shortened to BP,
  // and the two zero delays are left out of "3-5-7".
  b.st.motor_rec = described(18, 70, "Black Powder", {3, 5, 7, 0, 0});
  set_curve(b.st, {{0.1f, 12.0f}, {1.0f, 0.0f}});
  draw(b.program);
  EXPECT_EQ(b.panel.motorcomments.caption, "18x70mm, BP, 3-5-7 delays");
}

}  // namespace
}  // namespace zeniloft
