// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "common/errors.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"

namespace zeniloft {
namespace {

using test::count_ops;
using test::described;
using test::set_curve;

// The core's draw hands back what the curve display shows, or nothing after a fault it
// reported; the window's draw (window/motor_list_box_test.cpp) puts it in the labels.
TEST(Draw, GivesTheCaptionsOrNothing) {
  test::MotorBench b;
  set_curve(b.st, {{0.1f, 12.0f}, {0.5f, 6.0f}, {1.0f, 0.0f}});
  b.st.motor_rec = test::make_motor("C6-5", "  Estes  ");
  common::RecordingCanvas canvas;
  const std::optional<CurveCaptions> shown = draw(b.st, canvas, common::kBlack, b.report);
  ASSERT_TRUE(shown);
  // By trapezoids from the origin: 0.5*12*0.1 + 0.5*18*0.4 + 0.5*6*0.5 = 0.6 + 3.6 + 1.5 = 5.7 Ns.
  EXPECT_EQ(shown->impulse_total, "5.7");
  EXPECT_EQ(shown->max_thrust, "12.0");
  EXPECT_EQ(shown->mfg, "Estes");
  EXPECT_EQ(shown->name, "C6-5");
  EXPECT_TRUE(b.platform.messages.empty());
  EXPECT_EQ(count_ops(canvas, "circle"), 3);

  // With its only sample at time 0 the curve has no burn time, and the average thrust, impulse
  // over time, divides by zero. draw turns that into one message and an empty result.
  set_curve(b.st, {{0.0f, 0.0f}});
  EXPECT_FALSE(draw(b.st, canvas, common::kBlack, b.report));
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Draw");
  EXPECT_EQ(b.platform.messages[0].text, "# 11 - Division by zero");
}

TEST(Draw, TrapezoidsOfAnUnevenCurve) {
  const CurveArray time{0, 0.02f, 0.05f, 0.25f, 0.8f, 0.85f};
  const CurveArray thrust{0, 5.0f, 14.0f, 9.0f, 4.0f, 0.0f};
  // 0.5*5*0.02 + 0.5*19*0.03 + 0.5*23*0.2 + 0.5*13*0.55 + 0.5*4*0.05
  const double expected = 0.05 + 0.285 + 2.3 + 3.575 + 0.1;
  const CurveFigures f = curve_figures(time, thrust);
  EXPECT_EQ(f.curve_count, 5);
  // The sum is 6.31 Ns. The samples are floats, so the result can match the decimal figure only
  // within a tolerance.
  EXPECT_NEAR(f.impulse_total_ns, expected, 1e-5);
  EXPECT_NEAR(f.impulse_average_n, expected / 0.85, 1e-5);
  EXPECT_FLOAT_EQ(f.max_thrust_n, 14.0f);
}

TEST(Draw, Descriptions) {
  // Units 0 and 1 show inches, 2 and 3 millimetres: 18 / 25.4 = 0.71 and 70 / 25.4 = 2.76. Zero
  // delays are skipped wherever they stand, and "0 delays" appears only if none is left.
  // Propellant codes are found without regard to case and come in a fixed order, so WL precedes SS
  // although smoke is named first.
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
      {described(29, 124, "  smoke and WHITE lightning ", {6, 0, 0, 0, 0}), 3,
       "29x124mm, WL, SS, 6 delays"},
      {described(29, 124, "blue thunder, black jack", {0, 0, 0, 0, 0}, " PLUGGED "), 3,
       "29x124mm, BT, BJ, plugged, 0 delays"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(motor_description(c.rec, measure_system_of(c.units)), c.text) << c.text;
}

}  // namespace
}  // namespace zeniloft
