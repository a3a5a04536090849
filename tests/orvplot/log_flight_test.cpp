// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/log_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/orvplot/log_fixtures.h"

namespace orvplot {
namespace {

// Both ends are included, so -2 to 75 s at 20 a second gives 1541 samples. Each time comes from
// its index rather than a running sum, so rounding errors don't build up.
std::vector<double> times(double from, double to, double rate) {
  std::vector<double> t;
  for (int i = 0; i <= static_cast<int>(std::lround((to - from) * rate)); ++i)
    t.push_back(from + i / rate);
  return t;
}

std::vector<double> flight(const std::vector<double>& t) {
  std::vector<double> h;
  for (double x : t) h.push_back(test::true_altitude(x));
  return h;
}

TEST(RemoveSpikes, RunsOfWildSamplesGoRealShapesStay) {
  // The parachute descent reaches the ground at about 70.7 s, so 75 s takes in the landing and
  // some rest after it.
  const std::vector<double> t = times(-2, 75, 20);
  const std::vector<double> clean = flight(t);
  struct Case {
    const char* what;
    std::vector<std::size_t> wild;
    double value;  // what the wild samples read
  };
  // Sample i is at -2 + i / 20 s: 250 is 10.5 s, just before the apogee, and 300 is 13 s, on the
  // descent. The run at the end leaves the last sample good.
  const std::vector<Case> cases = {
      {"one spike up", {250}, 4800},
      {"one dip below the ground", {100}, -50},
      {"four in a row", {300, 301, 302, 303}, 4800},
      {"at the very end", {clean.size() - 3, clean.size() - 2}, 4800},
      {"at the very start", {0, 1}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> h = clean;
    for (std::size_t i : c.wild) h[i] = c.value;
    EXPECT_EQ(remove_spikes(h), c.wild.size());
    // The count alone would not show which samples were changed; each must also be back within 1 m
    // of the true flight.
    for (std::size_t i = 0; i < h.size(); ++i) ASSERT_NEAR(h[i], clean[i], 1.0) << i;
  }
  // The smooth flight itself, at 1 sample a second too, is left exactly as it was.
  for (double rate : {20.0, 1.0}) {
    std::vector<double> h = flight(times(-2, 75, rate));
    const std::vector<double> before = h;
    EXPECT_EQ(remove_spikes(h), 0u);
    EXPECT_EQ(h, before);
  }
  // Too short to judge.
  std::vector<double> few = {0, 100, 0};
  EXPECT_EQ(remove_spikes(few), 0u);
}

TEST(FindLiftoff, ClearRiseOrThrust) {
  const std::vector<double> t = times(-3, 20, 20);
  std::vector<double> h;
  for (double x : t) h.push_back(312.0 + test::true_altitude(x));
  Liftoff lo = find_liftoff(t, h, {});
  ASSERT_TRUE(lo.found);
  EXPECT_FALSE(lo.by_acceleration);
  // The tolerance is two sample intervals of 0.05 s and a little slack.
  EXPECT_NEAR(t[lo.index], 0.0, 0.11);
  EXPECT_DOUBLE_EQ(lo.pad_m, 312.0);
  // An accelerometer sees the thrust before a lagging baro altitude moves.
  std::vector<double> lagging, a;
  for (double x : t) {
    lagging.push_back(312.0 + test::true_altitude(x - 0.6));
    // The reading is 9.8 at rest and in the coast as well, so that level must not count as thrust.
    a.push_back(x > 0 && x <= test::kBurn ? 70.0 : 9.8);
  }
  lo = find_liftoff(t, lagging, a);
  ASSERT_TRUE(lo.found);
  EXPECT_TRUE(lo.by_acceleration);
  // Sample 61 is the first with x > 0; the tolerance is far below one interval, so no other sample
  // passes.
  EXPECT_NEAR(t[lo.index], 0.05, 0.001);
  // Acceleration that is not there (NaN) is no thrust.
  std::vector<double> unknown(t.size(), std::numeric_limits<double>::quiet_NaN());
  lo = find_liftoff(t, lagging, unknown);
  EXPECT_FALSE(lo.by_acceleration);
  // Altitude alone decides here, so lift-off comes 0.6 s late, with the lag.
  EXPECT_NEAR(t[lo.index], 0.6, 0.11);
}

TEST(FindLiftoff, NoFlightOrAlreadyFlying) {
  const std::vector<double> t = times(0, 10, 10);
  EXPECT_FALSE(find_liftoff(t, std::vector<double>(t.size(), 5.0), {}).found);
  EXPECT_FALSE(find_liftoff({}, {}, {}).found);
  std::vector<double> h;
  // Climbing at 40 m/s from the first sample, with no time on the pad.
  for (double x : t) h.push_back(50 + 40 * x - 4.9 * x * x);
  const Liftoff lo = find_liftoff(t, h, {});
  EXPECT_TRUE(lo.in_flight);
  EXPECT_EQ(lo.index, 0u);
}

TEST(StandardAtmosphere, KnownAltitudes) {
  EXPECT_NEAR(standard_altitude_m(101325.0), 0.0, 0.01);
  EXPECT_NEAR(standard_altitude_m(89874.6), 1000.0, 1.0);
  EXPECT_NEAR(standard_altitude_m(54019.9), 5000.0, 2.0);
  EXPECT_NEAR(standard_altitude_m(22632.1), 11000.0, 2.0);
  // Above 11 km the standard temperature stops falling, so the power law used lower down no longer
  // fits.
  EXPECT_NEAR(standard_altitude_m(5474.89), 20000.0, 5.0);
  EXPECT_NEAR(standard_altitude_m(test::standard_pressure(480.0)), 480.0, 1e-6);
}

}  // namespace
}  // namespace orvplot
