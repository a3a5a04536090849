// SPDX-License-Identifier: GPL-3.0-or-later
// Burnouts when a stage drops off while a motor still burns: the upper stage lit the
// moment the lower one burns out, so the mass falls without a pause and the only break
// is the spent stage's single large step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orvplot/markers.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

std::vector<std::size_t> burnout_lines(const FlightData& d) {
  std::vector<std::size_t> out;
  for (const Marker& m : find_markers(d))
    if (m.kind == MarkerKind::kBurnout) out.push_back(m.index);
  return out;
}

// Flown by zeniloft's engine and read back from the data-point file it writes.
TEST(MarkersStaging, AStageDroppingOffWhileTheNextBurnsEndsTheFirstBurnOnly) {
  const auto motor = [](float burn, float delay) {
    return zeniloft::test::make_burn({{0.01f, 60.0f}, {burn - 0.01f, 60.0f}, {burn, 0.0f}}, 0.2f,
                                     0.1f, 1, delay);
  };
  zeniloft::State s;
  s.units = zeniloft::MeasureSystem::metric;
  s.sim.burn_mode = 1;
  s.sim.stage_sep = 1;  // the spent stage drops when the next motor lights
  s.burn[0] = motor(1.0f, 0.0f);
  s.burn[1] = motor(1.5f, 0.0f);  // lit at once: no coast between the burns
  s.last_burn = 1;
  s.sim.stage_weight = {1.0f, 0.5f, 0.0f, 0.0f};
  s.sim.stage_dia = {5.0f, 4.0f, 0.0f, 0.0f};
  s.sim.stage_cd = {0.6f, 0.5f, 0.0f, 0.0f};
  s.write_output = 1;
  s.start_dir = zeniloft::test::fresh_dir("orvplot_markers_hot_staging");
  common::ScriptedPlatform platform;
  ASSERT_TRUE(zeniloft::test::run_both(s, platform));
  const ReadResult r = read_data_point_file(s.start_dir + "/" + zeniloft::kDataPointFileName);
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  const std::vector<std::size_t> burnouts = burnout_lines(r.data);
  ASSERT_EQ(burnouts.size(), 2u);
  EXPECT_NEAR(r.data.t[burnouts[0]], 1.0, 0.011);
  EXPECT_NEAR(r.data.t[burnouts[1]], 2.5, 0.011);
  EXPECT_NEAR(r.data.h[burnouts[1]], s.burnout_alt, 0.0006);
}

// A burn going on from line 0 to line 200 in steps every 4 lines, with one larger drop
// on line 100 amid it, then a coast. Masses in binary fractions, so each drop is exact:
// a drop more than 3 times both its neighbours and of 2 g or more is a stage dropping
// off and ends the burn before it; at 3 times either neighbour, or below 2 g, it is
// still burning.
TEST(MarkersStaging, OnlyADropPastBothLimitsIsAStage) {
  constexpr double kG = 1.0 / 1024;  // about a gram
  const struct {
    const char* name;
    double before, drop, after;
    std::vector<std::size_t> burnouts;
  } cases[] = {
      {"50 g amid 1 g steps", kG, 50 * kG, kG, {96, 200}},
      {"just over 3 times both", kG, 3.25 * kG, kG, {96, 200}},
      {"3 times the step before", kG, 3 * kG, 0.75 * kG, {200}},
      {"3 times the step after", 0.75 * kG, 3 * kG, kG, {200}},
      {"over 3 times but under 2 g", kG / 4, 7 * kG / 4, kG / 4, {200}},
      {"over 3 times and just over 2 g", kG / 4, 9 * kG / 4, kG / 4, {96, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> mass, accel;
    double m = 1.0;
    for (int i = 0; i < 400; ++i) {
      if (i > 0 && i <= 200 && i % 4 == 0) m -= i < 100 ? c.before : i == 100 ? c.drop : c.after;
      mass.push_back(m);
      accel.push_back(i <= 200 ? 50.0 : -9.8 - 0.01 * (i - 200));
    }
    EXPECT_EQ(find_burnouts(mass, accel), c.burnouts);
  }
}

}  // namespace
}  // namespace orvplot
