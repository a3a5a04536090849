// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvplot/markers.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

// A flight flown by zeniloft's engine, its data-point file read back: the figures the
// comparison shows must be the ones zeniloft itself reports for that flight.
TEST(FlightStats, AgreeWithTheEngineOnASimulatedFlight) {
  zeniloft::State s = zeniloft::test::single_c_rocket();
  s.resolution = 0.01f;
  s.write_output = 1;
  s.start_dir = zeniloft::test::fresh_dir("orvplot_flight_stats");
  common::ScriptedPlatform platform;
  ASSERT_TRUE(zeniloft::test::run_both(s, platform));
  ReadResult r = read_data_point_file(s.start_dir + "/" + zeniloft::kDataPointFileName);
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  const FlightStats st = flight_stats(r.data);
  // The highest line lies at most half a step's climb above the engine's reported step.
  EXPECT_GE(st.apogee_m, s.max_alt_m - 0.0005);
  EXPECT_LT(st.apogee_m - s.max_alt_m, 0.01);
  ASSERT_TRUE(st.max_velocity_mps.has_value());
  EXPECT_NEAR(*st.max_velocity_mps, s.max_vel_mps, 0.0006);
  ASSERT_TRUE(st.max_acceleration_mps2.has_value());
  EXPECT_NEAR(*st.max_acceleration_mps2, s.max_acc_mps2, 0.01);
  ASSERT_TRUE(st.burnout_altitude_m.has_value());
  EXPECT_NEAR(*st.burnout_altitude_m, s.burnout_alt, 0.0006);
  // The apogee is where the graph's marker stands.
  for (const Marker& m : find_markers(r.data)) {
    if (m.kind == MarkerKind::kApogee) {
      EXPECT_DOUBLE_EQ(r.data.t[m.index], st.apogee_time_s);
    }
  }
}

TEST(FlightStats, WhatAFlightDoesNotShowStaysUnknown) {
  FlightData log;
  log.t = {-1, 0, 1, 2, 3, 4};
  log.h = {0, 0, 50, std::numeric_limits<double>::quiet_NaN(), 80, 20};
  FlightStats s = flight_stats(log);
  EXPECT_EQ(s.apogee_m, 80);
  EXPECT_EQ(s.apogee_time_s, 3);
  EXPECT_FALSE(s.max_velocity_mps.has_value());
  EXPECT_FALSE(s.max_acceleration_mps2.has_value());
  EXPECT_FALSE(s.burnout_altitude_m.has_value());
  // A log has no mass and may have no velocity: the markers cope.
  EXPECT_EQ(find_markers(log).size(), 1u);
  const FlightStats empty = flight_stats(FlightData{});
  EXPECT_EQ(empty.apogee_m, 0);
  EXPECT_FALSE(empty.max_velocity_mps.has_value());
}

struct DifferenceCase {
  std::optional<double> base, other, absolute, percent;
};

TEST(FlightStats, DifferencesToTheFirstFlight) {
  const std::vector<DifferenceCase> cases = {
      {400.0, 440.0, 40.0, 10.0},
      {400.0, 300.0, -100.0, -25.0},
      {-20.0, -10.0, 10.0, 50.0},  // percent of the size of the first
      {0.0, 5.0, 5.0, std::nullopt},
      {std::nullopt, 5.0, std::nullopt, std::nullopt},
      {5.0, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const DifferenceCase& c : cases) {
    const Difference d = difference(c.base, c.other);
    ASSERT_EQ(d.absolute.has_value(), c.absolute.has_value());
    ASSERT_EQ(d.percent.has_value(), c.percent.has_value());
    if (c.absolute) {
      EXPECT_DOUBLE_EQ(*d.absolute, *c.absolute);
    }
    if (c.percent) {
      EXPECT_DOUBLE_EQ(*d.percent, *c.percent);
    }
  }
  FlightStats a, b;
  a.apogee_m = 500;
  a.apogee_time_s = 10;
  a.max_velocity_mps = 100;
  b.apogee_m = 450;
  b.apogee_time_s = 9;
  const StatsDifference d = stats_difference(a, b);
  EXPECT_DOUBLE_EQ(*d.apogee_m.absolute, -50);
  EXPECT_DOUBLE_EQ(*d.apogee_m.percent, -10);
  EXPECT_DOUBLE_EQ(*d.apogee_time_s.percent, -10);
  EXPECT_FALSE(d.max_velocity_mps.absolute.has_value());
}

}  // namespace
}  // namespace orvplot
