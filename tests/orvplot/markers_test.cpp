// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

using zeniloft::BurnRecord;
using zeniloft::State;

std::vector<Marker> of_kind(const std::vector<Marker>& all, MarkerKind kind) {
  std::vector<Marker> out;
  for (const Marker& m : all)
    if (m.kind == kind) out.push_back(m);
  return out;
}

// Flies `s` with zeniloft's engine, writing the data-point file, and reads it back.
FlightData fly(State& s, const std::string& dir_name) {
  s.write_output = 1;
  s.start_dir = zeniloft::test::fresh_dir(dir_name);
  common::ScriptedPlatform platform;
  EXPECT_TRUE(zeniloft::test::run_both(s, platform));
  ReadResult r = read_data_point_file(s.start_dir + "/" + zeniloft::kDataPointFileName);
  EXPECT_EQ(r.status, ReadStatus::kOk) << r.message;
  return r.data;
}

// The engine reports the altitude of its last burning step; the marker must sit on
// that very line, at every time step of the menu.
TEST(Markers, SingleMotorFlightAtEveryStep) {
  for (float step : {0.02f, 0.01f, 0.005f, 0.001f}) {
    SCOPED_TRACE(step);
    State s = zeniloft::test::single_c_rocket();
    s.resolution = step;
    FlightData d = fly(s, "orvplot_markers_single");
    ASSERT_FALSE(d.empty());
    std::vector<Marker> m = find_markers(d);
    std::vector<Marker> burnouts = of_kind(m, MarkerKind::kBurnout);
    ASSERT_EQ(burnouts.size(), 1u);
    EXPECT_NEAR(d.h[burnouts[0].index], s.burnout_alt, 0.0006);
    EXPECT_NEAR(d.t[burnouts[0].index], 1.8, step + 1e-6);

    std::vector<Marker> apogee = of_kind(m, MarkerKind::kApogee);
    ASSERT_EQ(apogee.size(), 1u);
    // The engine stops on the first step down and reports that step's altitude; the
    // highest line is the one before it.
    EXPECT_LT(std::fabs(d.v[apogee[0].index]), 9.81 * step + 0.001);
    EXPECT_GE(d.h[apogee[0].index], s.max_alt_m - 0.0005);
    EXPECT_LT(d.h[apogee[0].index] - s.max_alt_m, 0.5 * step + 0.0005);
    std::vector<Marker> vmax = of_kind(m, MarkerKind::kMaxVelocity);
    ASSERT_EQ(vmax.size(), 1u);
    EXPECT_NEAR(d.v[vmax[0].index], s.max_vel_mps, 0.0006);
  }
}

// Two stages, the second lit 2 s after the first burns out: two burnouts, neither
// mistaken for the spent stage dropping off.
TEST(Markers, TwoStagesWithACoastBetween) {
  auto motor = [](float delay) {
    return zeniloft::test::make_burn({{0.01f, 60.0f}, {0.99f, 60.0f}, {1.0f, 0.0f}}, 0.2f, 0.1f, 1,
                                     delay);
  };
  for (int16_t sep : {1, 2}) {
    SCOPED_TRACE(sep);
    State s;
    s.units = zeniloft::MeasureSystem::metric;
    s.sim.burn_mode = 1;
    s.sim.stage_sep = sep;
    s.burn[0] = motor(0.0f);
    s.burn[1] = motor(2.0f);
    s.last_burn = 1;
    s.sim.stage_weight = {1.0f, 0.5f, 0.0f, 0.0f};
    s.sim.stage_dia = {5.0f, 4.0f, 0.0f, 0.0f};
    s.sim.stage_cd = {0.6f, 0.5f, 0.0f, 0.0f};
    FlightData d = fly(s, "orvplot_markers_staging");
    std::vector<Marker> burnouts = of_kind(find_markers(d), MarkerKind::kBurnout);
    ASSERT_EQ(burnouts.size(), 2u);
    EXPECT_NEAR(d.t[burnouts[0].index], 1.0, 0.011);
    EXPECT_NEAR(d.t[burnouts[1].index], 4.0, 0.011);
    EXPECT_NEAR(d.h[burnouts[1].index], s.burnout_alt, 0.0006);
  }
}

TEST(Markers, NoBurnoutWhileStillBurningOrWithoutMass) {
  // The mass falls to the very end: the data stops before the motor does.
  std::vector<double> burning, accel;
  for (int i = 0; i < 400; ++i) {
    burning.push_back(std::round((0.5 - i * 0.0003) * 1000.0) / 1000.0);
    accel.push_back(10.0);
  }
  EXPECT_TRUE(find_burnouts(burning, accel).empty());
  // Constant mass (a glider, or a file without a burn): nothing to mark.
  EXPECT_TRUE(find_burnouts(std::vector<double>(100, 0.2), std::vector<double>(100, -9.8)).empty());
  EXPECT_TRUE(find_markers(FlightData{}).empty());
}

}  // namespace
}  // namespace orvplot
