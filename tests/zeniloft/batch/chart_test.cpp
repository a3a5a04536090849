// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/zeniloft/batch/batch_fixture.h"
#include "zeniloft/batch/batch_chart.h"

namespace zeniloft {
namespace {

using testing::BatchTest;

// Checks how the batch chart picks its tick step and what drawdat puts on the canvases. A test
// fills rows of batch_result, draws, and reads back the operations that the recording canvases
// logged as text, picked out by their opening word. Row 0 goes to the strip in Picture4, the next
// rows to the plot in Picture3, and the ticks to Picture5, with the longest bar setting the scale.
std::vector<std::string> ops_starting(const common::RecordingCanvas& c, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& op : c.ops)
    if (op.compare(0, prefix.size(), prefix) == 0) out.push_back(op);
  return out;
}

class ChartTest : public BatchTest {
 protected:
  // Rows past the end of the list keep what they held, so a shorter second list does not empty the
  // table. The label carries the row index, which lets a printed label be traced to its row.
  void set_rows(const std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      program.state.batch_result[i].value = values[i];
      program.state.batch_result[i].label = "R" + std::to_string(i);
    }
  }
  void draw() {
    // The canvases keep adding to their logs, so without this a second draw in one test would
    // count the first draw's bars and ticks too.
    for (common::PictureBox* b :
         {&program.main.Picture3, &program.main.Picture4, &program.main.Picture5})
      canvas(*b).ops.clear();
    drawdat(program);
  }
};

TEST(ChartTicks, StepByLongestBar) {
  // The pairs sit on both sides of each limit: 1200 still steps by 100 and 1201 by 200, so a limit
  // belongs to the smaller step.
  const std::pair<double, double> cases[] = {
      {50, 100},    {1200, 100},   {1201, 200},   {3000, 200},   {3001, 500},   {5000, 500},
      {5001, 1000}, {10000, 1000}, {10001, 2000}, {14000, 2000}, {14001, 5000}, {90000, 5000}};
  for (const auto& [max, step] : cases) EXPECT_EQ(chart_tick_step(max), step) << max;
}

TEST_F(ChartTest, BarsLabelsAndColours) {
  // Row 0 on the strip; rows 1..5 on the plot, row 2's zero leaves no gap.
  set_rows({1000, 500, 0, 800, 300, 200, 100, -5});
  draw();
  const State& st = program.state;
  common::RecordingCanvas& strip = canvas(program.main.Picture4);
  common::RecordingCanvas& plot = canvas(program.main.Picture3);

  // The scale is 5 percent wider than the longest bar: 1000 * 1.05 = 1050. One row needs a height
  // of 10.
  EXPECT_EQ(ops_starting(strip, "scale"), std::vector<std::string>{"scale 0 0 1050 10"});
  // The plot has the strip's width, so bars on both compare directly, and a height of 100 for ten
  // rows of 10.
  EXPECT_EQ(ops_starting(plot, "scale"), std::vector<std::string>{"scale 0 0 1050 100"});
  EXPECT_EQ(ops_starting(strip, "box"), std::vector<std::string>{"box 0 0 1000 8 &HFF filled"});
  EXPECT_EQ(ops_starting(strip, "print"), std::vector<std::string>{"print 10 0 R0        "});
  EXPECT_NE(std::find(strip.ops.begin(), strip.ops.end(), "fore_color &H80000005"),
            strip.ops.end());
  EXPECT_NE(std::find(plot.ops.begin(), plot.ops.end(), "fore_color &H80000005"), plot.ops.end());

  // Colours after the first: altitude, drag, velocity, then acceleration and round again.
  EXPECT_EQ(program.shown.colors.alt, 0xFF0000u);
  // Row 3 lands at y 10, right under row 1, and takes the next colour, so a row without a bar uses
  // up neither a place nor a colour. The negative row 7 gets no bar. Each bar is 8 high in a place
  // of 10.
  const std::vector<std::string> boxes = {
      "box 0 0 500 8 &HFF0000 filled",    // row 1
      "box 0 10 800 18 &HC000C0 filled",  // row 3
      "box 0 20 300 28 &H8000 filled",    // row 4
      "box 0 30 200 38 &HFF filled",      // row 5
      "box 0 40 100 48 &HFF0000 filled",  // row 6
  };
  EXPECT_EQ(ops_starting(plot, "box"), boxes);
  const std::vector<std::string> labels = {"print 10 0 R1        ", "print 10 10 R3        ",
                                           "print 10 20 R4        ", "print 10 30 R5        ",
                                           "print 10 40 R6        "};
  EXPECT_EQ(ops_starting(plot, "print"), labels);
  EXPECT_EQ(st.graph_ymax, 8.0f);
  EXPECT_EQ(st.batch_result[0].value, 1000.0f);  // metric: the table keeps meters
}

TEST_F(ChartTest, ScaleStripUnderTheGraphFrame) {
  set_rows({1200});
  // Hidden first, so that only the drawing itself can make the strip visible again.
  program.main.Picture5.visible = false;
  draw();
  const MainForm& f = program.main;
  EXPECT_TRUE(f.Picture5.visible);
  EXPECT_EQ(f.Picture5.rect.left, f.gpanel.rect.left);
  EXPECT_EQ(f.Picture5.rect.top, f.gpanel.rect.top + f.gpanel.rect.height);
  EXPECT_EQ(f.Picture5.back_color, 0xC0C0C0u);
  common::RecordingCanvas& scale = canvas(program.main.Picture5);
  // 1200 * 1.05 = 1260.
  EXPECT_EQ(ops_starting(scale, "scale"), std::vector<std::string>{"scale 0 0 1260 10"});
  const auto ticks = ops_starting(scale, "line");
  ASSERT_EQ(ticks.size(), 13u);  // 0, 100, ..., 1200
  EXPECT_EQ(ticks.front(), "line 0 0 0 2 &H0");
  EXPECT_EQ(ticks.back(), "line 1200 0 1200 2 &H0");
  const auto numbers = ops_starting(scale, "print");
  ASSERT_EQ(numbers.size(), 13u);
  // Centring would put this number at 0 - 48, so it is held at the left edge.
  EXPECT_EQ(numbers[0], "print 0 2  0 ");
  EXPECT_EQ(numbers[1], "print 52 2  100 ");  // left edge at 100 - 1200 / 25
  EXPECT_EQ(numbers[12], "print 1152 2  1200 ");

  set_rows({1201});
  draw();
  // 1201 is past the limit for steps of 100. With steps of 200 the ticks are 0 to 1200, since 1400
  // would pass the longest bar.
  EXPECT_EQ(ops_starting(canvas(program.main.Picture5), "line").size(),
            7u);  // every 200 up to 1200
}

TEST_F(ChartTest, AnAltitudeBeyondAnyRocketKeepsTheScaleStripShort) {
  set_rows({500000.0f});  // 100 ticks of 5000: the usual step still holds
  draw();
  EXPECT_EQ(ops_starting(canvas(program.main.Picture5), "line").size(), 101u);

  set_rows({3.0e38f});  // a flight no motor file of real motors gives
  draw();
  const auto ticks = ops_starting(canvas(program.main.Picture5), "line");
  // Steps of 5000 would need about 6e34 ticks here, so the step has to grow with the value. The
  // test fixes only the bounds on the tick count, not the step.
  EXPECT_GE(ticks.size(), 2u);
  EXPECT_LE(ticks.size(), 101u);
  EXPECT_EQ(ops_starting(canvas(program.main.Picture4), "box").size(), 1u);
}

TEST_F(ChartTest, EnglishSystemsChartFeetAndKeepThem) {
  program.state.units = MeasureSystem::english;
  set_rows({100.0f, 50.0f});
  draw();
  // The feet are written back into the table: 100 * 3.28084 = 328.084. The expected values hold
  // after one draw.
  EXPECT_FLOAT_EQ(program.state.batch_result[0].value, 328.084f);
  EXPECT_FLOAT_EQ(program.state.batch_result[1].value, 164.042f);
  const auto strip_boxes = ops_starting(canvas(program.main.Picture4), "box");
  ASSERT_EQ(strip_boxes.size(), 1u);
  // Only the first two decimals are compared, as the later digits depend on float rounding.
  EXPECT_EQ(strip_boxes[0].substr(0, 14), "box 0 0 328.08");
}

TEST_F(ChartTest, OnlyRowsZeroToTenAreCharted) {
  std::vector<float> values(15, 100.0f);
  set_rows(values);
  draw();
  // Rows 1 to 10 fill the plot and row 0 the strip, so rows 11 to 14 get no bar although they hold
  // values.
  EXPECT_EQ(ops_starting(canvas(program.main.Picture3), "box").size(), 10u);
  EXPECT_EQ(ops_starting(canvas(program.main.Picture4), "box").size(), 1u);
}

TEST_F(ChartTest, NoPositiveAltitudeLeavesTheChartEmpty) {
  set_rows({0, -3, 0});
  draw();
  // The strip is shown even though nothing is drawn on it. With no positive value there is no
  // longest bar to scale by, so no scale, bar or tick may be logged.
  EXPECT_TRUE(program.main.Picture5.visible);
  for (common::PictureBox* b :
       {&program.main.Picture3, &program.main.Picture4, &program.main.Picture5}) {
    EXPECT_TRUE(ops_starting(canvas(*b), "scale").empty());
    EXPECT_TRUE(ops_starting(canvas(*b), "box").empty());
    EXPECT_TRUE(ops_starting(canvas(*b), "line").empty());
  }
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace zeniloft
