// SPDX-License-Identifier: GPL-3.0-or-later
// A flight set up as values and flown by fly(): the same figures as the passes over
// the state block, every figure the panels show, and the data-point file as a report.
#include <gtest/gtest.h>

#include <string>

#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/cd_fit.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/maincalc.h"

namespace zeniloft {
namespace {

using test::c_motor;
using test::crlf_lines;
using test::fresh_dir;
using test::read_all;
using test::run_both;
using test::single_c_rocket;

State two_stage_rocket() {
  State s = single_c_rocket();
  s.burn[1] = c_motor(1, 0.5f);
  s.last_burn = 1;
  s.sim.stage_dia[1] = 18.0f;
  s.sim.stage_weight[1] = 20.0f;
  s.sim.stage_cd[1] = 0.6f;
  return s;
}

State cluster_rocket() {
  State s = single_c_rocket();
  s.burn[0] = c_motor(3);
  s.sim.stage_weight[0] = 60.0f;
  return s;
}

class CountingReport : public FlightReport {
 public:
  void fault(const common::Fault& f) override { faults.push_back(f.text); }
  void step(const FlightStep&) override { ++steps; }
  void results(const PassResults& r) override { shown = r; }
  std::vector<std::string> faults;
  long steps = 0;
  PassResults shown;
};

TEST(Fly, GivesTheFiguresOfBothPassesOverTheStateBlock) {
  struct Case {
    const char* name;
    State s;
  };
  for (const Case& c : {Case{"single", single_c_rocket()}, Case{"two stages", two_stage_rocket()},
                        Case{"cluster", cluster_rocket()}}) {
    SCOPED_TRACE(c.name);
    State s = c.s;
    CountingReport report;
    const FlightResults r = fly(setup_from_state(s), report);
    ASSERT_TRUE(r.completed());
    EXPECT_TRUE(report.faults.empty());

    common::ScriptedPlatform platform;
    ASSERT_TRUE(run_both(s, platform));
    ASSERT_EQ(s.calc_error, 0);
    EXPECT_EQ(r.display.max_alt_m, s.max_alt_m);
    EXPECT_EQ(r.display.max_vel_mps, s.max_vel_mps);
    EXPECT_EQ(r.display.max_acc_mps2, s.max_acc_mps2);
    EXPECT_EQ(r.display.min_acc_mps2, s.min_acc_mps2);
    EXPECT_EQ(r.display.flight_time, s.flight_time);
    EXPECT_EQ(r.display.max_drag_n, s.max_drag_n);
    EXPECT_EQ(r.display.burnout_altitude, s.burnout_alt);
    EXPECT_EQ(r.display.rod_velocity, s.lrod_vel_mps);
    EXPECT_EQ(r.scales.tmax, s.graph_tmax);
    EXPECT_EQ(r.scales.ymax, s.graph_ymax);
    EXPECT_EQ(r.scales.ymin, s.graph_ymin);
    // The coarse pass scales the display pass: its time is the graph's.
    EXPECT_EQ(r.coarse.flight_time, r.scales.tmax);
    // What the report was shown is what fly returns.
    EXPECT_EQ(report.shown.altitude, r.display.altitude);
    EXPECT_EQ(report.shown.burnout_altitude, r.display.burnout_altitude);
    EXPECT_GT(r.display.burnout_altitude, 0.0f);
    EXPECT_GT(r.display.rod_velocity, 0.0f);
    EXPECT_TRUE(r.display.burnt);
    EXPECT_TRUE(r.display.rod_cleared);
  }
}

TEST(Fly, AFlightThatNeverClearsTheRodShowsNoRodVelocity) {
  State s = single_c_rocket();
  common::ScriptedPlatform platform;
  ASSERT_TRUE(run_both(s, platform));
  ASSERT_GT(s.lrod_vel_mps, 0.0f);
  // The same rocket on a rod longer than its flight: nothing of the previous flight
  // stays in the state block or the results.
  s.lrod_length = 10000.0f;
  CountingReport report;
  const FlightResults r = fly(setup_from_state(s), report);
  ASSERT_TRUE(r.completed());
  EXPECT_FALSE(r.display.rod_cleared);
  EXPECT_EQ(r.display.rod_velocity, 0.0f);
  ASSERT_TRUE(run_both(s, platform));
  EXPECT_EQ(s.lrod_vel_mps, 0.0f);
}

TEST(Fly, NoDisplayPassAfterAFailedCoarsePass) {
  State s = single_c_rocket();
  // A rocket without mass cannot be flown.
  s.burn[0].total_weight = s.burn[0].prop_weight = 0.0f;
  s.sim.stage_weight[0] = 0.0f;
  CountingReport report;
  const FlightResults r = fly(setup_from_state(s), report);
  EXPECT_FALSE(r.coarse.completed);
  EXPECT_EQ(r.coarse.error, 11);
  EXPECT_FALSE(r.display.completed);
  EXPECT_EQ(report.steps, 0);
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0], "# 11 - Division by zero");
}

TEST(DataPointWriter, WritesEveryDisplayStepAndNothingForAPassThatCannotBeShown) {
  const std::string dir = fresh_dir("fly_writer");
  const std::string path = dir + "/" + kDataPointFileName;
  const FlightSetup setup = setup_from_state(single_c_rocket());
  CountingReport inner;
  DataPointWriter writer(inner, path, "SIM - comment", ".01,3");
  const FlightResults r = fly(setup, writer);
  ASSERT_TRUE(r.completed());
  const std::vector<std::string> lines = crlf_lines(read_all(path));
  ASSERT_EQ(lines.size(), 2u + static_cast<std::size_t>(inner.steps));
  EXPECT_EQ(lines[0], "SIM - comment");
  EXPECT_EQ(lines[1], ".01,3");

  // A coarse pass without drag leaves the graph nothing to scale: the display pass
  // fails before its first step and starts no file.
  const std::string dir2 = fresh_dir("fly_writer_unscaled");
  FlightSetup dragless = setup;
  dragless.burn[0].cd = 0.0f;
  CountingReport inner2;
  DataPointWriter writer2(inner2, dir2 + "/" + kDataPointFileName, "t", "s");
  const FlightResults r2 = fly(dragless, writer2);
  EXPECT_TRUE(r2.coarse.completed);
  EXPECT_EQ(r2.display.error, 11);
  EXPECT_FALSE(std::filesystem::exists(dir2 + "/" + kDataPointFileName));
}

class KeptFaults : public common::Report {
 public:
  void fault(const common::Fault& f) override { texts.push_back(f.text); }
  std::vector<std::string> texts;
};

TEST(CdFitOnASetup, FindsTheCdThatFliesTheMeasuredApogee) {
  FlightSetup setup = setup_from_state(two_stage_rocket());
  const FlightSetup asked = setup;
  setup.burn[1].cd = 0.45f;
  CountingReport flown;
  const double measured = fly(setup, flown).display.max_alt_m;

  KeptFaults faults;
  const CdFit fit = fit_cd(asked, fit_burn_of(asked, -1), measured, faults);
  EXPECT_TRUE(faults.texts.empty());
  ASSERT_EQ(fit.outcome, CdFitOutcome::fitted);
  EXPECT_EQ(fit.burn, 1);
  EXPECT_EQ(fit.cd_burn, 1);
  EXPECT_FALSE(fit.lower_stage);
  EXPECT_NEAR(fit.apogee_m, measured, std::max(kFitMeters, kFitFraction * measured));
  EXPECT_NEAR(fit.cd, 0.45, 0.02);
  EXPECT_LE(fit.runs, kMostFitRuns);

  // A burn the setup does not fly has no motor to fit.
  EXPECT_EQ(fit_cd(asked, 2, measured, faults).outcome, CdFitOutcome::no_motor);
  // A rocket that cannot fly reports the flight's fault once and fits nothing.
  FlightSetup massless = asked;
  for (BurnSetup& b : massless.burn) b.motor.total_weight = b.motor.prop_weight = b.weight = 0.0f;
  EXPECT_EQ(fit_cd(massless, 0, measured, faults).outcome, CdFitOutcome::cannot_run);
  ASSERT_EQ(faults.texts.size(), 1u);
  EXPECT_EQ(faults.texts[0], "# 11 - Division by zero");
}

}  // namespace
}  // namespace zeniloft
