#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "common/errors.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"
#include "zeniloft/core/motors/motor_curve.h"

namespace zeniloft {
namespace {

using test::MotorBench;

void set_curve(State& st, std::initializer_list<std::pair<float, float>> samples) {
  int j = 1;
  for (const auto& [t, f] : samples) {
    st.curve_time[static_cast<std::size_t>(j)] = t;
    st.curve_thrust[static_cast<std::size_t>(j)] = f;
    ++j;
  }
}

long count_ops(const common::RecordingCanvas& c, const std::string& prefix) {
  return std::count_if(c.ops.begin(), c.ops.end(),
                       [&](const std::string& op) { return op.rfind(prefix, 0) == 0; });
}

TEST(Draw, FiguresOfTheHandWorkedCurve) {
  MotorBench b;
  set_curve(b.st, {{0.1f, 12.0f}, {0.5f, 6.0f}, {1.0f, 0.0f}, {1.5f, 99.0f}});
  b.st.motor_rec = test::make_motor("C6-5", "  Estes  ");
  draw(b.ctx);
  ASSERT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 3);
  EXPECT_FLOAT_EQ(b.st.burn_time_s, 1.0f);
  EXPECT_FLOAT_EQ(b.st.max_thrust_n, 12.0f);  // the sample after the end is not counted
  // 0.5*12*0.1 + 0.5*18*0.4 + 0.5*6*0.5 = 0.6 + 3.6 + 1.5
  EXPECT_NEAR(b.st.impulse_total_ns, 5.7, 1e-6);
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
  EXPECT_NEAR(c.scale_x2, 1.04, 1e-6);
  EXPECT_NEAR(c.scale_y1, 12.0 * 1.07, 1e-5);
  EXPECT_DOUBLE_EQ(c.scale_y2, 0.0);
}

TEST(Draw, TrapezoidsOfAnUnevenCurve) {
  const CurveArray time{0, 0.02f, 0.05f, 0.25f, 0.8f, 0.85f};
  const CurveArray thrust{0, 5.0f, 14.0f, 9.0f, 4.0f, 0.0f};
  // 0.5*5*0.02 + 0.5*19*0.03 + 0.5*23*0.2 + 0.5*13*0.55 + 0.5*4*0.05
  const double expected = 0.05 + 0.285 + 2.3 + 3.575 + 0.1;
  const CurveFigures f = curve_figures(time, thrust);
  EXPECT_EQ(f.curve_count, 5);
  EXPECT_NEAR(f.impulse_total_ns, expected, 1e-5);
  EXPECT_NEAR(f.impulse_average_n, expected / 0.85, 1e-5);
  EXPECT_FLOAT_EQ(f.max_thrust_n, 14.0f);
}

TEST(Draw, EndSampleAtIndexTwentyDrawsTwentySegments) {
  MotorBench b;
  for (int j = 1; j <= 20; ++j) {
    b.st.curve_time[static_cast<std::size_t>(j)] = 0.05f * static_cast<float>(j);
    b.st.curve_thrust[static_cast<std::size_t>(j)] = j == 20 ? 0.0f : 10.0f;
  }
  draw(b.ctx);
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
  b.st.curve_count = 4;
  b.st.burn_time_s = 1.5f;
  b.st.impulse_total_ns = 7.0f;
  b.panel.impulse_total.caption = "7.0";
  draw(b.ctx);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Draw");
  EXPECT_EQ(b.platform.messages[0].text, "# 9 - Subscript out of range");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(b.st.curve_count, 4);
  EXPECT_EQ(b.st.burn_time_s, 1.5f);
  EXPECT_EQ(b.st.impulse_total_ns, 7.0f);
  EXPECT_EQ(b.panel.impulse_total.caption, "7.0");
  EXPECT_TRUE(b.canvas().ops.empty());
  EXPECT_THROW(curve_end(b.st.curve_thrust), common::RuntimeError);
}

TEST(Draw, EndSampleAtTimeZeroIsReported) {
  MotorBench b;
  set_curve(b.st, {{0.0f, 0.0f}});
  draw(b.ctx);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Draw");
  EXPECT_EQ(b.platform.messages[0].text, "# 11 - Division by zero");
}

TEST(Draw, CurveWithoutThrustShowsZeroesWithoutFailing) {
  MotorBench b;
  set_curve(b.st, {{0.4f, 0.0f}});
  draw(b.ctx);
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 1);
  EXPECT_EQ(b.st.max_thrust_n, 0.0f);
  EXPECT_EQ(b.st.impulse_total_ns, 0.0f);
  EXPECT_EQ(b.panel.max_thrust.caption, "0.0");
  EXPECT_GT(b.canvas().scale_y1, 0.0);
}

TEST(Draw, NonFiniteSampleIsReportedAsOverflow) {
  MotorBench b;
  set_curve(b.st, {{0.1f, 10.0f}, {0.2f, std::numeric_limits<float>::infinity()}, {0.3f, 0.0f}});
  draw(b.ctx);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].text, "# 6 - Overflow");
}

TEST(Draw, WorksWithoutACanvas) {
  MotorBench b;
  b.panel.Picture1.canvas.reset();
  set_curve(b.st, {{0.1f, 12.0f}, {1.0f, 0.0f}});
  draw(b.ctx);
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(b.st.curve_count, 2);
}

MotorRecord described(float dia, float len, const char* comments, std::array<int16_t, 5> delays,
                      const char* plugged = "") {
  MotorRecord r;
  r.dia_mm = dia;
  r.len_mm = len;
  r.comments = comments;
  r.delays = delays;
  r.plugged = plugged;
  return r;
}

TEST(Draw, Descriptions) {
  const struct {
    MotorRecord rec;
    int units;
    const char* text;
  } cases[] = {
      {described(18, 70, "Black Powder", {3, 5, 7, 0, 0}), 0, "0.71x2.76\", BP, 3-5-7 delays"},
      {described(18, 70, "Black Powder", {3, 5, 7, 0, 0}), 1, "0.71x2.76\", BP, 3-5-7 delays"},
      {described(18, 70, "Black Powder", {3, 5, 7, 0, 0}), 2, "18x70mm, BP, 3-5-7 delays"},
      {described(18, 70, "Black Powder", {3, 5, 7, 0, 0}), 3, "18x70mm, BP, 3-5-7 delays"},
      {described(24, 70.5f, "", {0, 0, 0, 0, 0}), 3, "24x70.5mm, 0 delays"},
      {described(24, 70, "", {4, 0, 6, 0, 0}), 3, "24x70mm, 4-6 delays"},
      {described(0, 70, "", {4, 0, 0, 0, 0}), 0, "No dims, 4 delays"},
      {described(29, 124, "  smoke and WHITE lightning ", {6, 0, 0, 0, 0}), 3, "29x124mm, WL, SS, 6 delays"},
      {described(29, 124, "blue thunder, black jack", {0, 0, 0, 0, 0}, " PLUGGED "), 3,
       "29x124mm, BT, BJ, plugged, 0 delays"},
  };
  for (const auto& c : cases) EXPECT_EQ(motor_description(c.rec, c.units), c.text) << c.text;
}

TEST(Draw, DescriptionShownForTheRecordBuffer) {
  MotorBench b;
  b.st.units = 2;
  b.st.motor_rec = described(18, 70, "Black Powder", {3, 5, 7, 0, 0});
  set_curve(b.st, {{0.1f, 12.0f}, {1.0f, 0.0f}});
  draw(b.ctx);
  EXPECT_EQ(b.panel.motorcomments.caption, "18x70mm, BP, 3-5-7 delays");
}

}  // namespace
}  // namespace zeniloft
