// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/maincalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/errors.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace zeniloft {
namespace {

using test::c_motor;
using test::crlf_lines;
using test::DataPoint;
using test::fly_pass;
using test::fresh_dir;
using test::make_burn;
using test::parse_point;
using test::read_all;
using test::run_both;
using test::single_c_rocket;

// A platform whose event processing can run a "handler" between steps.
class HookPlatform : public common::ScriptedPlatform {
 public:
  std::function<void(long)> hook;
  void do_events() override {
    ScriptedPlatform::do_events();
    if (hook) hook(events_processed);
  }
};

// Marks the results so that a test can tell whether a pass stored its own.
void mark_results(State& s) {
  s.max_alt_m = 111.0f;
  s.max_vel_mps = 22.0f;
  s.max_acc_mps2 = 33.0f;
  s.min_acc_mps2 = -4.0f;
  s.flight_time = 5.5f;
  s.max_drag_n = 0.66f;
}

void expect_marked_results(const State& s) {
  EXPECT_EQ(s.max_alt_m, 111.0f);
  EXPECT_EQ(s.max_vel_mps, 22.0f);
  EXPECT_EQ(s.max_acc_mps2, 33.0f);
  EXPECT_EQ(s.min_acc_mps2, -4.0f);
  EXPECT_EQ(s.flight_time, 5.5f);
  EXPECT_EQ(s.max_drag_n, 0.66f);
}

void expect_one_report(const common::ScriptedPlatform& p, const std::string& text) {
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].title, "Maincalc");
  EXPECT_EQ(p.messages[0].text, text);
  EXPECT_EQ(p.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(p.messages[0].buttons, common::MsgButtons::ok);
}

// Runs a pass that must fail with `number`: one "Maincalc" report, calc_error set,
// and the results of the pass before it left as they were.
void expect_pass_fails(State& s, common::ScriptedPlatform& p, int number, const std::string& text) {
  mark_results(s);
  fly_pass(s, p);
  EXPECT_EQ(s.calc_error, number);
  expect_one_report(p, text);
  expect_marked_results(s);
}

std::vector<DataPoint> data_points(const std::string& path) {
  std::vector<DataPoint> points;
  auto lines = crlf_lines(read_all(path));
  for (std::size_t i = 2; i < lines.size(); ++i) points.push_back(parse_point(lines[i]));
  return points;
}

// The data point nearest to time t.
DataPoint at_time(const std::vector<DataPoint>& points, double t) {
  DataPoint best{};
  double gap = 1e9;
  for (const auto& p : points) {
    if (std::fabs(p.t - t) < gap) {
      gap = std::fabs(p.t - t);
      best = p;
    }
  }
  return best;
}

// One 0.04 s step of 7.4 N on 0.5 kg lifts the rocket; the second step, without
// thrust, turns it back down, which ends the pass. Both steps by hand.
TEST(Maincalc, FirstStepsBySemiImplicitEuler) {
  State s;
  s.burn[0] = make_burn({{0.02f, 7.4f}, {0.04f, 7.4f}, {0.05f, 0.0f}}, 0.5f, 0.0f);
  s.sim.check_mach = 0;
  s.sim.check_dens = 0;
  common::ScriptedPlatform p;
  s.final_pass = 0;
  fly_pass(s, p);
  ASSERT_EQ(s.calc_error, 0);

  const double g = s.const_g, dt = 0.04, thrust = 7.4f;
  const double a1 = thrust / 0.5 - g;  // about 4.99379
  const double v1 = a1 * dt;
  const double h1 = v1 * dt;
  const double a2 = -g;
  const double v2 = v1 + a2 * dt;  // below 0: the step past apogee
  const double h2 = h1 + v2 * dt;
  ASSERT_LT(v2, 0.0);
  EXPECT_EQ(s.max_acc_mps2, static_cast<float>(a1));
  EXPECT_EQ(s.max_vel_mps, static_cast<float>(v1));
  EXPECT_EQ(s.min_acc_mps2, static_cast<float>(a2));
  EXPECT_EQ(s.max_alt_m, static_cast<float>(h2));  // the altitude of the last step
  EXPECT_EQ(s.flight_time, static_cast<float>(2 * dt));
  EXPECT_EQ(s.max_drag_n, 0.0f);
  EXPECT_EQ(p.events_processed, 2);
  EXPECT_TRUE(p.messages.empty());
}

// Without motor or drag the body falls from the start; it never rises, so the pass
// runs to 1000 s. Semi-implicit Euler: v_n = -g n dt, h_n = -g dt^2 n (n + 1) / 2.
TEST(Maincalc, FreeFallRunsToTheTimeLimit) {
  State s;
  s.sim.stage_weight[0] = 100.0f;  // grams
  common::ScriptedPlatform p;
  fly_pass(s, p);
  ASSERT_EQ(s.calc_error, 0);
  const double dt = 0.04, g = s.const_g;
  const long n = p.events_processed;  // one event call per step
  EXPECT_NEAR(n * dt, s.flight_time, 1e-3);
  EXPECT_GT(s.flight_time, 1000.0f);
  EXPECT_LT(s.flight_time, 1000.05f);
  EXPECT_FLOAT_EQ(s.max_alt_m, static_cast<float>(-g * dt * dt * n * (n + 1) / 2.0));
  EXPECT_EQ(s.max_vel_mps, 0.0f);
  EXPECT_EQ(s.max_acc_mps2, 0.0f);
  EXPECT_FLOAT_EQ(s.min_acc_mps2, static_cast<float>(-g));
}

// 100 N for 1 s on a 1 kg rocket with negligible drag, against the closed form:
// a = F/m - g, v_b = a t_b, h_b = a t_b^2 / 2, apogee = h_b + v_b^2 / (2 g). The
// curve gives full thrust to exactly the 1000 steps of 0.001 s up to 1.0 s.
TEST(Maincalc, PoweredFlightWithoutDragMatchesClosedForm) {
  State s;
  s.units = MeasureSystem::metric;  // cm, kg
  s.burn[0] = make_burn({{0.0001f, 100.0f}, {1.0005f, 100.0f}, {1.0006f, 0.0f}}, 1.0f, 0.0f);
  s.sim.stage_dia[0] = 10.0f;
  s.sim.stage_cd[0] = 1e-6f;  // some drag, so that the graph has a scale
  s.sim.check_mach = 0;
  s.sim.check_dens = 0;
  s.resolution = 0.001f;
  common::ScriptedPlatform p;
  ASSERT_TRUE(run_both(s, p));
  ASSERT_EQ(s.calc_error, 0);
  const double g = s.const_g;
  const double a = 100.0 - g, vb = a * 1.0, hb = a / 2.0;
  EXPECT_NEAR(s.max_vel_mps, vb, 0.02);
  EXPECT_NEAR(s.max_acc_mps2, a, 1e-3);
  EXPECT_NEAR(s.max_alt_m, hb + vb * vb / (2.0 * g), 0.3);
  EXPECT_NEAR(s.flight_time, 1.0 + vb / g, 0.003);
}

TEST(Maincalc, ZeroStackMassIsDivisionByZero) {
  State s;  // no motor, no stage weight
  common::ScriptedPlatform p;
  expect_pass_fails(s, p, 11, "# 11 - Division by zero");
}

// Burns 1 and 2 at liftoff with no third burn: nothing drops off at the later burnout
// (there is no upper stage to fly on), so the two burns fly as the cluster they are, to
// the apogee a cluster of the same burns reaches, with either separation setting. (The
// stack once changed to the empty stage 3 there and stopped on a division by zero.)
TEST(Maincalc, Mode2WithoutThirdBurnFliesAsACluster) {
  for (int16_t sep : {1, 2}) {
    SCOPED_TRACE(sep);
    auto rocket = [sep](int16_t mode) {
      State s = single_c_rocket();
      s.burn[1] = c_motor(1, 0.2f);  // ends at 2.0 s
      s.last_burn = 1;
      s.sim.burn_mode = mode;
      s.sim.stage_sep = sep;
      return s;
    };
    State two = rocket(2), cluster = rocket(3);
    common::ScriptedPlatform p;
    ASSERT_TRUE(run_both(two, p));
    EXPECT_EQ(two.calc_error, 0);
    EXPECT_TRUE(p.messages.empty());
    ASSERT_TRUE(run_both(cluster, p));
    EXPECT_GT(two.max_alt_m, 100.0f);
    EXPECT_EQ(two.max_alt_m, cluster.max_alt_m);
    EXPECT_EQ(two.flight_time, cluster.flight_time);
    EXPECT_EQ(two.burnout_alt, cluster.burnout_alt);
  }
}

// A burn time beyond the curve's last sample walks the sample index past 20.
TEST(Maincalc, CurveIndexPast20IsSubscriptOutOfRange) {
  State s = single_c_rocket();
  BurnRecord& br = s.burn[0];
  for (int j = 1; j <= 20; ++j) {
    br.curve_time[j] = 0.05f * j;
    br.curve_thrust[j] = 8.0f;
  }
  br.burn_time = 1.5f;  // the curve itself ends at 1.0 s
  common::ScriptedPlatform p;
  expect_pass_fails(s, p, 9, "# 9 - Subscript out of range");
}

TEST(Maincalc, TwoSamplesAtOneTimeIsDivisionByZero) {
  State s = single_c_rocket();
  s.burn[0] = make_burn({{0.1f, 12.0f}, {0.1f, 10.0f}, {1.0f, 0.0f}}, 0.024f, 0.0108f);
  common::ScriptedPlatform p;
  fly_pass(s, p);
  EXPECT_EQ(s.calc_error, 11);
  expect_one_report(p, "# 11 - Division by zero");
}

// A light, broad body that never rises: drag acts downwards during the fall too, so
// the velocity runs away until it no longer fits.
TEST(Maincalc, RunawayFallIsOverflow) {
  State s;
  s.units = MeasureSystem::metric;
  s.sim.stage_weight[0] = 0.001f;  // kg
  s.sim.stage_dia[0] = 100.0f;     // cm
  s.sim.stage_cd[0] = 1.0f;
  s.sim.check_mach = 0;
  common::ScriptedPlatform p;
  expect_pass_fails(s, p, 6, "# 6 - Overflow");
  EXPECT_LT(p.events_processed, 50);
}

// A display step that is not positive, or finer than the finest the menu offers, is
// refused before the graph is drawn or the data-point file is written.
TEST(Maincalc, DisplayStepThatCannotEndTheFlightIsRefused) {
  const float refused[] = {0.0f,
                           -0.01f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           1e-30f,
                           9e-7f,
                           1e-6f,
                           1e-5f,
                           0.0009f};
  for (float step : refused) {
    SCOPED_TRACE(step);
    State s = single_c_rocket();
    s.write_output = 1;
    s.start_dir = fresh_dir("refused_step");
    common::ScriptedPlatform p;
    fly_pass(s, p);
    ASSERT_EQ(s.calc_error, 0);
    const long coarse_steps = p.events_processed;
    s.resolution = step;
    s.final_pass = 1;
    fly_pass(s, p);
    EXPECT_EQ(s.calc_error, 5);
    expect_one_report(p, "# 5 - Invalid procedure call or argument");
    EXPECT_EQ(p.events_processed, coarse_steps);
    EXPECT_FALSE(std::filesystem::exists(s.start_dir + "/" + kDataPointFileName));
  }
  // The smallest accepted step still flies the whole flight.
  State s = single_c_rocket();
  common::ScriptedPlatform p;
  s.resolution = kSmallestStep;
  ASSERT_TRUE(run_both(s, p));
  EXPECT_EQ(s.calc_error, 0);
  EXPECT_GT(s.flight_time, 6.0f);
}

TEST(Maincalc, OneEventCallPerStep) {
  State s = single_c_rocket();
  common::ScriptedPlatform p;
  fly_pass(s, p);
  ASSERT_EQ(s.calc_error, 0);
  EXPECT_NEAR(p.events_processed * 0.04, s.flight_time, 1e-4);
}

TEST(Maincalc, SingleCMotorFlight) {
  State s = single_c_rocket();
  common::ScriptedPlatform p;
  ASSERT_TRUE(run_both(s, p));
  ASSERT_EQ(s.calc_error, 0);
  // A slim 54 g rocket on about 10.6 N s: a few hundred metres.
  EXPECT_GT(s.max_alt_m, 250.0f);
  EXPECT_LT(s.max_alt_m, 450.0f);
  EXPECT_GT(s.flight_time, 6.0f);
  EXPECT_LT(s.flight_time, 9.0f);
  EXPECT_GT(s.max_drag_n, 0.0f);
  EXPECT_LT(s.min_acc_mps2, -9.8f);  // gravity plus drag after burnout
  EXPECT_GT(s.burnout_alt, 0.0f);
  EXPECT_GT(s.lrod_vel_mps, 0.0f);
  EXPECT_TRUE(p.messages.empty());
}

TEST(Maincalc, LaunchSiteElevation) {
  auto apogee = [](float elevation) {
    State s = single_c_rocket();
    s.sim.elevation = elevation;
    common::ScriptedPlatform p;
    fly_pass(s, p);
    EXPECT_EQ(s.calc_error, 0);
    return s.max_alt_m;
  };
  EXPECT_EQ(apogee(100.0f), apogee(0.0f));    // sea-level density up to 100 m
  EXPECT_GT(apogee(101.0f), apogee(100.0f));  // one step thinner
  EXPECT_GT(apogee(2000.0f), apogee(101.0f));
}

TEST(Maincalc, DensityOptionOffKeepsTheSiteDensity) {
  State thin = single_c_rocket();
  State fixed = single_c_rocket();
  fixed.sim.check_dens = 0;
  common::ScriptedPlatform p;
  fly_pass(thin, p);
  fly_pass(fixed, p);
  EXPECT_GT(thin.max_alt_m, fixed.max_alt_m);
}

// Two 60 N motors, stages of 1.0 kg and 0.5 kg, motors of 0.2 kg with 0.1 kg of
// propellant burning 1 s; burn 2 starts 2 s after burn 1 ends. The mass column of the
// data-point file shows when the spent stage drops off.
class Staging : public ::testing::Test {
 protected:
  static BurnRecord big_motor(float delay) {
    return make_burn({{0.01f, 60.0f}, {0.99f, 60.0f}, {1.0f, 0.0f}}, 0.2f, 0.1f, 1, delay);
  }

  State rocket(int16_t burn_mode, int16_t stage_sep) {
    State s;
    s.units = MeasureSystem::metric;  // cm, kg
    s.sim.burn_mode = burn_mode;
    s.sim.stage_sep = stage_sep;
    s.burn[0] = big_motor(0.0f);
    s.burn[1] = big_motor(2.0f);
    s.last_burn = 1;
    s.sim.stage_weight = {1.0f, 0.5f, 0.0f, 0.0f};
    s.sim.stage_dia = {5.0f, 4.0f, 0.0f, 0.0f};
    s.sim.stage_cd = {0.6f, 0.5f, 0.0f, 0.0f};
    s.write_output = 1;
    s.start_dir = fresh_dir("staging");
    return s;
  }

  std::vector<DataPoint> fly(State& s) {
    common::ScriptedPlatform p;
    EXPECT_TRUE(run_both(s, p));
    EXPECT_EQ(s.calc_error, 0);
    EXPECT_TRUE(p.messages.empty());
    return data_points(s.start_dir + "/" + kDataPointFileName);
  }
};

TEST_F(Staging, SeparateAtIgnitionCarriesTheSpentStage) {
  State s = rocket(1, 1);
  auto pts = fly(s);
  EXPECT_NEAR(at_time(pts, 0.5).m, 1.9 - 0.05, 0.002);
  EXPECT_NEAR(at_time(pts, 2.0).m, 1.8, 0.001);  // burnt out, still attached
  EXPECT_NEAR(at_time(pts, 2.9).m, 1.8, 0.001);
  EXPECT_NEAR(at_time(pts, 3.5).m, 0.65, 0.002);  // upper stage burning alone
}

TEST_F(Staging, DragSeparateDropsAtBurnout) {
  State s = rocket(1, 2);
  auto pts = fly(s);
  EXPECT_NEAR(at_time(pts, 0.5).m, 1.85, 0.002);
  EXPECT_NEAR(at_time(pts, 1.5).m, 0.7, 0.001);  // coasting alone, fully loaded
  EXPECT_NEAR(at_time(pts, 2.9).m, 0.7, 0.001);
  EXPECT_NEAR(at_time(pts, 3.5).m, 0.65, 0.002);
}

TEST_F(Staging, SingleMotorNeverSeparates) {
  State s = rocket(1, 2);
  s.last_burn = 0;
  auto pts = fly(s);
  EXPECT_NEAR(at_time(pts, 1.5).m, 1.2 - 0.1, 0.001);  // burn 2's stage plays no part
  EXPECT_NEAR(pts.back().m, 1.1, 0.001);
}

TEST_F(Staging, ClusterKeepsOneBody) {
  State s = rocket(3, 1);
  s.sim.stage_weight[1] = 0.0f;
  s.sim.stage_dia[1] = 0.0f;
  s.sim.stage_cd[1] = 0.0f;
  s.burn[1].delay = 0.5f;  // from liftoff
  auto pts = fly(s);
  EXPECT_NEAR(at_time(pts, 0.25).m, 1.4 - 0.025, 0.002);
  EXPECT_NEAR(at_time(pts, 0.75).m, 1.4 - 0.075 - 0.025, 0.002);  // both burning
  EXPECT_NEAR(at_time(pts, 3.0).m, 1.2, 0.001);                   // never separates
}

TEST_F(Staging, Mode2JumpsToTheThirdStage) {
  State s = rocket(2, 1);
  s.burn[1].delay = 0.5f;       // burn 2 from liftoff: 0.5..1.5 s
  s.burn[2] = big_motor(1.0f);  // burn 3 from 2.5 s
  s.last_burn = 2;
  s.sim.stage_weight = {1.0f, 0.0f, 0.3f, 0.0f};
  s.sim.stage_dia = {5.0f, 0.0f, 3.0f, 0.0f};
  s.sim.stage_cd = {0.6f, 0.0f, 0.5f, 0.0f};
  auto pts = fly(s);
  EXPECT_NEAR(at_time(pts, 2.0).m, 1.9 - 0.2, 0.001);   // both first burns spent, attached
  EXPECT_NEAR(at_time(pts, 3.0).m, 0.5 - 0.05, 0.002);  // stage 3 alone
}

// Three burns in every burn mode, against the results of a separate, straightforward
// model of the same flight (both passes; the display pass at 0.005 s): the order of
// the updates in a step, the single-precision tables and the density steps all show
// in these figures.
TEST(Maincalc, ThreeBurnFlightsMatchAnIndependentModel) {
  struct Case {
    int16_t burn_mode, stage_sep, units;
    float elevation;
    float coarse_alt, alt, vel, acc, acc_lo, time, drag, rod, burnout;
  } cases[] = {
      {1, 2, 0, 250.0f, 1590.16089f, 1595.55896f, 234.004715f, 217.776245f, -67.9593887f,
       16.7099991f, 26.7801991f, 27.9604263f, 705.315002f},
      {2, 1, 1, 101.0f, 21.0381794f, 20.6127434f, 8.38928699f, 18.9593258f, -9.8124361f, 4.1500001f,
       0.0651518777f, 4.43426132f, 17.8838329f},
      {3, 1, 3, 1234.0f, 10053.5479f, 10035.0908f, 445.649323f, 400.748993f, -11.3872023f,
       45.8600006f, 0.60804981f, 36.736599f, 457.0354f},
  };
  // Two motors of about 100 N s in burn 1, a small one in each of burns 2 and 3.
  const BurnRecord big = make_burn({{0.05f, 50.0f},
                                    {0.15f, 140.0f},
                                    {0.25f, 120.0f},
                                    {0.4f, 60.0f},
                                    {1.0f, 50.0f},
                                    {1.7f, 45.0f},
                                    {1.8f, 0.0f}},
                                   0.24f, 0.108f, 2);
  const BurnRecord small =
      make_burn({{0.1f, 30.0f}, {0.3f, 25.0f}, {0.9f, 20.0f}, {1.2f, 0.0f}}, 0.1f, 0.05f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burn_mode);
    State s;
    s.units = measure_system_of(c.units);
    s.sim.burn_mode = c.burn_mode;
    s.sim.stage_sep = c.stage_sep;
    s.sim.elevation = c.elevation;
    s.last_burn = 2;
    s.burn = {big, small, small, BurnRecord{}};
    s.burn[1].delay = 0.7f;
    s.burn[2].delay = 0.3f;
    s.sim.stage_weight = {12.0f, 5.0f, 3.0f, 0.0f};
    s.sim.stage_dia = {2.6f, 1.6f, 1.0f, 0.0f};
    s.sim.stage_cd = {0.7f, 0.6f, 0.55f, 0.0f};
    s.resolution = 0.005f;
    common::ScriptedPlatform p;
    s.final_pass = 0;
    fly_pass(s, p);
    ASSERT_EQ(s.calc_error, 0);
    EXPECT_FLOAT_EQ(s.max_alt_m, c.coarse_alt);
    s.final_pass = 1;
    fly_pass(s, p);
    ASSERT_EQ(s.calc_error, 0);
    EXPECT_FLOAT_EQ(s.max_alt_m, c.alt);
    EXPECT_FLOAT_EQ(s.max_vel_mps, c.vel);
    EXPECT_FLOAT_EQ(s.max_acc_mps2, c.acc);
    EXPECT_FLOAT_EQ(s.min_acc_mps2, c.acc_lo);
    EXPECT_FLOAT_EQ(s.flight_time, c.time);
    EXPECT_FLOAT_EQ(s.max_drag_n, c.drag);
    EXPECT_FLOAT_EQ(s.lrod_vel_mps, c.rod);
    EXPECT_FLOAT_EQ(s.burnout_alt, c.burnout);
  }
}

// A display pass that fails part way leaves a file that ends after the last
// completed step.
TEST(MaincalcDataPoints, FailedDisplayPassKeepsCompletedSteps) {
  State s = single_c_rocket();
  s.write_output = 1;
  s.start_dir = fresh_dir("failed_display");
  HookPlatform p;
  s.final_pass = 0;
  fly_pass(s, p);
  ASSERT_EQ(s.calc_error, 0);
  State before = s;
  long start = p.events_processed;
  // The pass flies a copy of its inputs, so a fault between steps 120 and 121 comes
  // from what runs there: a handler that overflows.
  p.hook = [start](long n) {
    if (n - start == 121) common::raise(common::kOverflow);
  };
  s.final_pass = 1;
  fly_pass(s, p);
  EXPECT_EQ(s.calc_error, 6);
  expect_one_report(p, "# 6 - Overflow");
  EXPECT_EQ(s.max_alt_m, before.max_alt_m);
  EXPECT_EQ(s.flight_time, before.flight_time);
  std::string text = read_all(s.start_dir + "/" + kDataPointFileName);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  auto lines = crlf_lines(text);
  ASSERT_EQ(lines.size(), 2u + 120u);
  EXPECT_EQ(lines[121].substr(0, 4), "1.2,");
}

TEST(MaincalcDataPoints, FileMatchesTheDisplayPass) {
  State s = single_c_rocket();
  s.write_output = 1;
  s.start_dir = fresh_dir("dp_run") + "/";
  std::string comments = "  first flight  ";
  common::ScriptedPlatform p;
  long before = 0;
  s.final_pass = 0;
  fly_pass(s, p);
  before = p.events_processed;
  s.final_pass = 1;
  fly_pass(s, p, &comments);
  ASSERT_EQ(s.calc_error, 0);
  auto lines = crlf_lines(read_all(s.start_dir + kDataPointFileName));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], " -   first flight  ");  // no simulation file opened
  EXPECT_EQ(lines[1], ".01,3");
  EXPECT_EQ(static_cast<long>(lines.size()) - 2, p.events_processed - before);
  // The first step: 0.01 s, the rocket's mass of 54 g less one step of propellant.
  DataPoint first = parse_point(lines[2]);
  EXPECT_DOUBLE_EQ(first.t, 0.01);
  EXPECT_DOUBLE_EQ(first.m, 0.054);
  DataPoint last = parse_point(lines.back());
  EXPECT_NEAR(last.t, s.flight_time, 0.005);
  EXPECT_NEAR(last.h, s.max_alt_m, 0.0005);
  EXPECT_LT(last.v, 0.0);
  // Launch rod: the velocity of the first step at or above 2 m.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    DataPoint pt = parse_point(lines[i]);
    if (pt.h >= 2.0) {
      EXPECT_NEAR(s.lrod_vel_mps, pt.v, 0.0006);
      break;
    }
  }
}

TEST(MaincalcDataPoints, TitleLineNamesTheSimulation) {
  State s = single_c_rocket();
  s.write_output = 1;
  s.start_dir = fresh_dir("dp_title");
  s.sim_title = "rocket.znl";
  s.sim.comments = "stored comment";
  common::ScriptedPlatform p;
  ASSERT_TRUE(run_both(s, p));
  auto lines = crlf_lines(read_all(s.start_dir + "/" + kDataPointFileName));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "rocket.znl - stored comment");
}

TEST(MaincalcDataPoints, NoFileWhenOutputIsOff) {
  State s = single_c_rocket();
  s.start_dir = fresh_dir("dp_off");
  common::ScriptedPlatform p;
  ASSERT_TRUE(run_both(s, p));
  EXPECT_FALSE(std::filesystem::exists(s.start_dir + "/" + kDataPointFileName));
}

TEST(MaincalcDataPoints, UnwritableDirectoryFailsThePass) {
  State s = single_c_rocket();
  s.write_output = 1;
  s.start_dir = fresh_dir("dp_unwritable") + "/missing";
  common::ScriptedPlatform p;
  s.final_pass = 0;
  fly_pass(s, p);
  State before = s;
  s.final_pass = 1;
  fly_pass(s, p);
  EXPECT_EQ(s.calc_error, 76);
  expect_one_report(p, "# 76 - Path not found");
  EXPECT_EQ(s.max_alt_m, before.max_alt_m);
}

}  // namespace
}  // namespace zeniloft
