// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_physics.h"

#include <gtest/gtest.h>

#include "tests/zeniloft/core/flight/engine_fixtures.h"

namespace zeniloft {
namespace {

using test::make_burn;

// Burn times 1.0, 2.0, 3.0 s; delays 0, 0.5, 1.5 s.
State three_burns(int16_t burn_mode, int16_t stage_sep) {
  // Unequal burn times and delays give each way of chaining the burns its own sums, so a wrong
  // reference time shows up in the expected figures.
  State s;
  s.sim.burn_mode = burn_mode;
  s.sim.stage_sep = stage_sep;
  for (int b = 0; b < 3; ++b) {
    s.burn[b].burn_time = static_cast<float>(b + 1);
    s.burn[b].delay = b == 0 ? 0.0f : (b == 1 ? 0.5f : 1.5f);
  }
  return s;
}

// One row of inputs with the expected times per burn; last_burn is a zero-based index, so 2 means
// three burns.
struct ScheduleCase {
  const char* name;
  int16_t burn_mode, stage_sep, last_burn;
  double ign[3], bo[3];
  float sep[3];
};

// In mode 1 each burn ignites at the previous burnout plus its own delay: 1 + 0.5 = 1.5, burnout
// 3.5, then 3.5 + 1.5 = 5 and burnout 8. Separation is the next ignition for stage_sep 1 and the
// stage's own burnout for 2. In mode 3 each delay counts from liftoff, so the third burn runs from
// 1.5 to 4.5.
TEST(BurnSchedule, ModesAndSeparation) {
  const float never = static_cast<float>(kNeverSeparates);
  const ScheduleCase cases[] = {
      {"stages, separate at ignition", 1, 1, 2, {0, 1.5, 5.0}, {1, 3.5, 8.0}, {1.5f, 5.0f, never}},
      {"stages, drag separate at burnout",
       1,
       2,
       2,
       {0, 1.5, 5.0},
       {1, 3.5, 8.0},
       {1.0f, 3.5f, never}},
      {"two stages never drop the second",
       1,
       1,
       1,
       {0, 1.5, 5.0},
       {1, 3.5, 8.0},
       {1.5f, never, never}},
      {"single motor never separates", 1, 2, 0, {0, 1.5, 5.0}, {1, 3.5, 8.0}, {never, 3.5f, never}},
      // Burn 2 ends at 2.5 s, after burn 1: burn 3 counts from 2.5 s.
      {"1 & 2 at liftoff, separate at ignition",
       2,
       1,
       2,
       {0, 0.5, 4.0},
       {1, 2.5, 7.0},
       {4.0f, 0.0f, never}},
      {"1 & 2 at liftoff, drag separate",
       2,
       2,
       2,
       {0, 0.5, 4.0},
       {1, 2.5, 7.0},
       {2.5f, 0.0f, never}},
      {"cluster", 3, 1, 2, {0, 0.5, 1.5}, {1, 2.5, 4.5}, {never, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s = three_burns(c.burn_mode, c.stage_sep);
    BurnSchedule p = burn_schedule(s, c.last_burn);
    // All three entries are compared even when last_burn is lower: ignition and burnout are still
    // filled in for the burns past it.
    for (int b = 0; b < 3; ++b) {
      EXPECT_DOUBLE_EQ(p.ign[b], c.ign[b]) << "ign " << b;
      EXPECT_DOUBLE_EQ(p.bo[b], c.bo[b]) << "bo " << b;
      EXPECT_FLOAT_EQ(p.sep[b], c.sep[b]) << "sep " << b;
    }
  }
}

TEST(BurnSchedule, LaterFirstBurnoutIsTheReferenceInMode2) {
  State s = three_burns(2, 2);
  s.burn[0].burn_time = 4.0f;  // burn 1 now ends after burn 2 (2.5 s)
  BurnSchedule p = burn_schedule(s, 2);
  // Burn 3 counts from the later burnout: 4.0 + 1.5 = 5.5. Counting from burn 2 would give 4.0.
  EXPECT_DOUBLE_EQ(p.ign[2], 5.5);
  EXPECT_FLOAT_EQ(p.sep[0], 4.0f);
}

// Air density falls in steps, and a step is taken only once the elevation exceeds a multiple of
// 100: 100 still gives ratio 1, 101 gives 1 - 0.009878. Each decrement is the previous one times
// 0.990552, and dec is the one to subtract next.
TEST(LaunchSite, ElevationSteps) {
  const double d1 = 0.009878, d2 = 0.009878 * 0.990552;
  struct Case {
    float elevation;
    double ratio, dec;
  } cases[] = {
      {-50.0f, 1.0, d1},      {0.0f, 1.0, d1},
      {100.0f, 1.0, d1},      {101.0f, 1.0 - d1, d2},  // 0.990122
      {200.0f, 1.0 - d1, d2}, {201.0f, 1.0 - d1 - d2, d2 * 0.990552},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elevation);
    SiteAtmosphere at = launch_site_atmosphere(c.elevation, 1.205f);
    EXPECT_NEAR(at.ratio, c.ratio, 1e-15);
    EXPECT_NEAR(at.dec, c.dec, 1e-15);
    // The density is a float widened to double; the literal 1.205 as a double would differ by far
    // more than the 1e-15 tolerance.
    EXPECT_NEAR(at.rho0, c.ratio * static_cast<double>(1.205f), 1e-15);
  }
  EXPECT_NEAR(launch_site_atmosphere(101.0f, 1.205f).ratio, 0.990122, 1e-12);
}

TEST(LaunchSite, RatioNeverBelowOnePercentAndHugeElevationsEnd) {
  // Unchecked, the decrements would add up to about 0.009878 / (1 - 0.990552) = 1.046, taking the
  // ratio below zero; the floor of 0.01 prevents that.
  SiteAtmosphere high = launch_site_atmosphere(50000.0f, 1.205f);
  EXPECT_DOUBLE_EQ(high.ratio, 0.01);
  EXPECT_DOUBLE_EQ(high.rho0, 0.01 * static_cast<double>(1.205f));
  // Stepping 100 at a time up to 1e30 would not finish in practice, so this call also checks that
  // the walk ends early.
  SiteAtmosphere absurd = launch_site_atmosphere(1e30f, 1.205f);
  EXPECT_DOUBLE_EQ(absurd.ratio, 0.01);
}

TEST(CurveThrust, InterpolatesFromTheImplicitOrigin) {
  BurnRecord br = make_burn({{0.1f, 12.0f}, {0.5f, 6.0f}, {1.0f, 0.0f}}, 0.02f, 0.01f);
  CurveCursor c;
  // Halfway between the origin (0, 0) and the first sample (0.1, 12) the thrust is 6. The sample
  // arrays are filled from index 1, and seg is the index of the sample that ends the current
  // segment.
  EXPECT_NEAR(curve_thrust(br, c, 0.05), 6.0, 1e-6);
  EXPECT_EQ(c.seg, 1);
  EXPECT_NEAR(curve_thrust(br, c, 0.3), 12.0 + 0.2 * (6.0 - 12.0) / 0.4, 1e-5);
  EXPECT_EQ(c.seg, 2);
}

// With samples every 0.01 s and a 0.04 s step, the cursor advances one sample per
// step and the interpolation runs on along the last segment (overshooting).
TEST(CurveThrust, LongStepLagsOneSamplePerStep) {
  BurnRecord br = make_burn({{0.01f, 10.0f},
                             {0.02f, 20.0f},
                             {0.03f, 30.0f},
                             {0.04f, 40.0f},
                             {0.05f, 50.0f},
                             {0.06f, 0.0f}},
                            0.02f, 0.01f);
  CurveCursor c;
  // Times are read back from the float samples, since 0.01f is not exactly 0.01 and the 1e-9
  // tolerance would expose the difference.
  const double t1 = br.curve_time[1], t2 = br.curve_time[2], t3 = br.curve_time[3];
  double f = curve_thrust(br, c, 0.04);
  EXPECT_EQ(c.seg, 2);
  EXPECT_NEAR(f, 10.0 + (0.04 - t1) * 10.0 / (t2 - t1), 1e-9);  // about 40 N
  // The same cursor must be passed on: it moves from 2 to 3 here, although 0.08 s lies past the
  // whole curve.
  f = curve_thrust(br, c, 0.08);
  EXPECT_EQ(c.seg, 3);
  EXPECT_NEAR(f, 20.0 + (0.08 - t2) * 10.0 / (t3 - t2), 1e-9);  // about 80 N
  EXPECT_GT(f, 50.0);                                           // beyond any sample of the curve
}

TEST(CurveThrust, IndexPast20IsSubscriptOutOfRange) {
  BurnRecord br;
  for (int j = 1; j <= 20; ++j) {
    br.curve_time[j] = 0.1f * j;
    br.curve_thrust[j] = 5.0f;
  }
  CurveCursor c;
  // The cursor sits on the last sample, at 2.0 s, so asking for 2.5 s makes it advance to 21,
  // which must raise an error rather than read beyond the curve.
  c.seg = 20;
  try {
    curve_thrust(br, c, 2.5);
    FAIL() << "no fault";
  } catch (const common::RuntimeError& e) {
    EXPECT_EQ(e.number(), common::kSubscriptOutOfRange);
  }
}

TEST(CurveThrust, SamplesAtTheSameTimeDivideByZero) {
  BurnRecord br = make_burn({{0.1f, 12.0f}, {0.1f, 6.0f}, {1.0f, 0.0f}}, 0.02f, 0.01f);
  CurveCursor c;
  try {
    // 0.15 s is past the first sample, so the cursor moves to the segment from 0.1 to 0.1, whose
    // width is zero.
    curve_thrust(br, c, 0.15);
    FAIL() << "no fault";
  } catch (const common::RuntimeError& e) {
    EXPECT_EQ(e.number(), common::kDivisionByZero);
  }
}

// From lo to mach the coefficient is 2 cd (v - lo) / (mach - lo), never less than cd: at 0.95 of
// the speed of sound, 49.72 / 66.29 gives 0.75. It peaks at 2 cd, then falls linearly back to cd
// at hi; Mach 2 is halfway down, again 0.75.
TEST(MachRamp, CoefficientAlongTheRamp) {
  State s;  // default constants: 331.46 m/s, ramp from 265.168 to 994.38
  const double lo = s.mach_lo, mach = s.const_mach, hi = s.mach_hi;
  struct Case {
    const char* name;
    double v, expected;
  } cases[] = {
      {"falling", -400.0, 0.5},
      {"below the ramp", 200.0, 0.5},
      {"exactly at mach_lo: ramp value 0 clamped to cdt", lo, 0.5},
      {"0.95 of the speed of sound", 0.95 * mach, 2.0 * 0.5 * (0.95 * mach - lo) / (mach - lo)},
      {"at the speed of sound", mach, 1.0},
      {"at Mach 2", 2.0 * mach, 0.5 * (2.0 - (mach) / (hi - mach))},
      {"at mach_hi", hi, 0.5},
      {"beyond", 2000.0, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mach_drag_coefficient(0.5, c.v, lo, mach, hi), c.expected, 1e-12) << c.name;
  }
  // Just above mach_lo the ramp value is still below cdt and is clamped.
  EXPECT_DOUBLE_EQ(mach_drag_coefficient(0.5, lo + 1.0, lo, mach, hi), 0.5);
  // At 0.9 of the speed of sound the ramp is half done, 2 * 0.5 * 0.5 = 0.5, which is where it
  // overtakes the clamp.
  EXPECT_NEAR(mach_drag_coefficient(0.5, 0.9 * mach, lo, mach, hi), 0.5, 1e-3);
}

// The ramp limits are 0.8 and 3 times the default speed of sound: 0.8 * 331.46 = 265.168 and 3 *
// 331.46 = 994.38.
TEST(StateDefaults, ConstantsFollowTheSpeedOfSound) {
  State s;
  EXPECT_FLOAT_EQ(s.mach_lo, 265.168f);
  EXPECT_FLOAT_EQ(s.mach_hi, 994.38f);
  EXPECT_EQ(stored_number(s.units), 3);
  EXPECT_FLOAT_EQ(s.resolution, 0.01f);
  EXPECT_FLOAT_EQ(s.sim.base_drag, 0.92f);
  EXPECT_EQ(s.sim.stage_sep, 1);
  EXPECT_EQ(s.sim.burn_mode, 1);
  EXPECT_EQ(s.motor_file, "MASTER");
}

}  // namespace
}  // namespace zeniloft
