// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's first time range for a prediction, a log and both, and the marker labels'
// places: clear of each other, beside their points, inside the plot where they fit.
#include "orvplot/plot_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvplot {
namespace {

struct RangeCase {
  std::string what;
  std::vector<FlightSpan> flights;
  double first_lo, first_hi;  // first_time_range
  double whole_lo, whole_hi;  // whole_time_range
};

TEST(TimeRanges, TheFirstViewEndsALittleAfterTheLaterApogee) {
  const FlightSpan prediction{0.01, 90.0, 10.0};  // parachute descent to 90 s
  const FlightSpan log{-30.0, 650.0, 12.0};       // half a minute on the pad, a long descent
  const std::vector<RangeCase> cases = {
      {"a prediction alone", {prediction}, 0.0, 11.5, 0.0, 90.0},
      // The pad before lift-off as far as the margin after the apogee.
      {"prediction and log", {prediction, log}, -1.8, 13.8, -30.0, 650.0},
      {"the log first", {log, prediction}, -1.8, 13.8, -30.0, 650.0},
      // A short ascent still gets half a second past its apogee.
      {"a hop", {{0.0, 20.0, 1.0}}, 0.0, 1.5, 0.0, 20.0},
      // Data that ends about the apogee: nothing beyond it to leave out.
      {"ends at the apogee", {{0.0, 10.5, 10.0}}, 0.0, 10.5, 0.0, 10.5},
      {"no apogee", {{0.0, 8.0, std::nullopt}}, 0.0, 8.0, 0.0, 8.0},
      {"apogee at lift-off", {{-1.0, 8.0, 0.0}}, -1.0, 8.0, -1.0, 8.0},
      {"nothing", {}, 0.0, 1.0, 0.0, 1.0},
  };
  for (const RangeCase& c : cases) {
    const TimeRange first = first_time_range(c.flights);
    const TimeRange whole = whole_time_range(c.flights);
    EXPECT_NEAR(first.lo, c.first_lo, 1e-9) << c.what;
    EXPECT_NEAR(first.hi, c.first_hi, 1e-9) << c.what;
    EXPECT_NEAR(whole.lo, c.whole_lo, 1e-9) << c.what;
    EXPECT_NEAR(whole.hi, c.whole_hi, 1e-9) << c.what;
  }
}

bool overlap_free(const std::vector<LabelBox>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].overlaps(boxes[j])) return false;
  return true;
}

const LabelBox kArea{50, 40, 800, 500};

TEST(MarkerLabels, StandBesideTheirPointsWhereTheyHaveRoom) {
  // Far apart: above and right of each point; near the right edge to its left; near the
  // top below it.
  const std::vector<LabelBox> boxes = lay_out_labels(
      {{100, 400, 150, 14}, {400, 300, 150, 14}, {820, 300, 150, 14}, {300, 45, 150, 14}}, kArea);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_DOUBLE_EQ(boxes[0].x, 108);
  EXPECT_DOUBLE_EQ(boxes[0].y, 382);
  EXPECT_DOUBLE_EQ(boxes[1].x, 408);
  EXPECT_DOUBLE_EQ(boxes[2].x, 820 - 8 - 150);
  EXPECT_DOUBLE_EQ(boxes[3].y, 49);
  EXPECT_TRUE(overlap_free(boxes));
}

TEST(MarkerLabels, NeverOverlapAndStayInsideThePlot) {
  const std::vector<std::vector<LabelWanted>> cases = {
      // Three markers at one point (a burnout at the maximum velocity, say).
      {{300, 300, 180, 14}, {300, 300, 200, 14}, {300, 300, 160, 14}},
      // A squeezed prediction: apogee and maximum velocity side by side at the top.
      {{60, 45, 220, 14}, {110, 42, 200, 14}, {90, 500, 180, 14}},
      // Crowded against the top right corner.
      {{845, 42, 200, 14}, {840, 44, 200, 14}, {842, 46, 200, 14}, {844, 48, 200, 14}},
      // At the bottom: the labels go up.
      {{400, 538, 150, 14}, {405, 538, 150, 14}, {410, 539, 150, 14}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const std::vector<LabelBox> boxes = lay_out_labels(cases[k], kArea);
    ASSERT_EQ(boxes.size(), cases[k].size());
    EXPECT_TRUE(overlap_free(boxes)) << "case " << k;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_GE(boxes[i].y, kArea.y) << "case " << k << " label " << i;
      EXPECT_LE(boxes[i].bottom(), kArea.bottom()) << "case " << k << " label " << i;
      EXPECT_DOUBLE_EQ(boxes[i].width, cases[k][i].width);
    }
  }
}

}  // namespace
}  // namespace orvplot
