// SPDX-License-Identifier: GPL-3.0-or-later
// The descent under a recovery device against hand calculations: in still air of
// constant density a body of mass m under a drag area Cd A falls toward the steady
// rate vt = sqrt(2 m g / (rho Cd A)), and from a downward speed v0 it covers a long
// height s in s / vt + (vt / g) ln(2 / (1 + v0 / vt)) (the closed form of the fall,
// its exponentially small terms dropped); climbing at v0 under it, it rises
// vt^2 / (2 g) ln(1 + (v0 / vt)^2) in (vt / g) atan(v0 / vt).
#include "zeniloft/core/flight/descent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/flight_physics.h"
#include "zeniloft/core/flight/maincalc.h"

namespace zeniloft {
namespace {

using test::crlf_lines;
using test::fresh_dir;
using test::parse_point;
using test::read_all;
using test::run_both;
using test::single_c_rocket;

constexpr double kPi = 3.14159265358979323846;
// The setup's constants are 32-bit values.
constexpr double kG = static_cast<double>(9.80621f);
constexpr double kRho = static_cast<double>(1.205f);
constexpr double kMass = 0.1;

Device chute(double d, double cd = kParachuteCd) {
  return Device{DeviceKind::parachute, d, 0.0, 0.0, cd};
}
Device streamer(double length, double width, double cd = kStreamerCd) {
  return Device{DeviceKind::streamer, 0.0, length, width, cd};
}

double steady_rate(const Device& d) {
  return std::sqrt(2.0 * kMass * kG / (kRho * d.cd * d.area()));
}
// Time to fall `s` starting down at v0 toward vt.
double fall_time(double s, double v0, double vt) {
  return s / vt + vt / kG * std::log(2.0 / (1.0 + v0 / vt));
}

// Constant density (no thinning with height), the rocket's own airframe a C rocket's.
FlightSetup still_air() {
  FlightSetup f = setup_from_state(single_c_rocket());
  f.check_dens = false;
  f.check_mach = false;
  f.resolution = 0.001f;
  return f;
}

struct Case {
  const char* name;
  Recovery recovery;
  FlightStep last;    // the step just past apogee
  FlightStep deploy;  // the ascent's step at deployment, when it had one (t < 0: none)
  double deploy_alt, deploy_speed, descent_time, drift;
};

TEST(Descent, FiguresMatchTheHandCalculation) {
  const Device main_chute = chute(0.9), drogue = chute(0.3), ribbon = streamer(1.2, 0.08);
  const double vt = steady_rate(chute(0.45)), vt_drogue = steady_rate(drogue),
               vt_main = steady_rate(main_chute), vt_ribbon = steady_rate(ribbon);
  // The C rocket's airframe falls 2 s after apogee before its chute opens: terminal
  // speed vb from its own drag, speed vb tanh(g t / vb), drop vb^2 / g ln cosh(g t / vb).
  const double area_b = kPi * 0.0248 * 0.0248 / 4.0;
  const double vb = std::sqrt(2.0 * kMass * kG / (kRho * 0.75 * area_b));
  const double late_speed = vb * std::tanh(2.0 * kG / vb);
  const double late_alt = 300.0 - vb * vb / kG * std::log(std::cosh(2.0 * kG / vb));
  // Climbing at 20 m/s when it opens at 250 m.
  const double rise = vt * vt / (2.0 * kG) * std::log(1.0 + (20.0 / vt) * (20.0 / vt));
  const double up_time = vt / kG * std::atan(20.0 / vt);

  Recovery only_chute;
  only_chute.device = chute(0.45);
  only_chute.wind = 5.0;
  Recovery dual = only_chute;
  dual.device = drogue;
  dual.main = main_chute;
  dual.main_at = 150.0;
  Recovery ribbon_only = only_chute;
  ribbon_only.device = ribbon;
  Recovery late = only_chute;
  late.deploy = Deploy::ejection;
  Recovery early = late;
  Recovery calm = only_chute;
  calm.wind = 0.0;

  const FlightStep apogee{7.0, 300.0, 0.0, -kG, 0.0, kMass};
  const FlightStep none{-1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  // The C motor burns out at 1.8 s: a delay of 7.2 s ejects 2 s after apogee, one of
  // 3.2 s at 5 s, still climbing.
  late.delay = 7.2;
  early.delay = 3.2;
  const FlightStep climbing{5.0, 250.0, 20.0, -kG, 0.0, kMass};
  const double t_chute = fall_time(300.0, 0.0, vt);
  const double t_dual = fall_time(150.0, 0.0, vt_drogue) + fall_time(150.0, vt_drogue, vt_main);
  const double t_late = fall_time(late_alt, late_speed, vt);
  const double t_early = up_time + fall_time(250.0 + rise, 0.0, vt);
  const double t_ribbon = fall_time(300.0, 0.0, vt_ribbon);

  const std::vector<Case> cases = {
      {"chute only", only_chute, apogee, apogee, 300.0, 0.0, t_chute, 5.0 * t_chute},
      {"dual deployment", dual, apogee, apogee, 300.0, 0.0, t_dual, 5.0 * t_dual},
      {"streamer", ribbon_only, apogee, apogee, 300.0, 0.0, t_ribbon, 5.0 * t_ribbon},
      {"after apogee", late, apogee, none, late_alt, late_speed, t_late, 5.0 * t_late},
      {"before apogee", early, apogee, climbing, 250.0, 20.0, t_early, 5.0 * t_early},
      {"no wind", calm, apogee, apogee, 300.0, 0.0, t_chute, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(recovery_problem(c.recovery), "");
    const DescentResults r =
        fly_descent(still_air(), c.recovery, c.deploy.t < 0.0 ? nullptr : &c.deploy, c.last);
    ASSERT_TRUE(r.flown && r.deployed && r.landed);
    const Device& last =
        c.recovery.main.kind != DeviceKind::none ? c.recovery.main : c.recovery.device;
    EXPECT_NEAR(r.mass, kMass, 1e-12);
    EXPECT_NEAR(r.deploy_alt, c.deploy_alt, 0.1);
    EXPECT_NEAR(r.deploy_speed, c.deploy_speed, 0.05);
    EXPECT_NEAR(r.descent_rate, steady_rate(last), 1e-9);
    EXPECT_NEAR(r.landing_speed, steady_rate(last), 0.01);
    EXPECT_NEAR(r.landing_energy, 0.5 * kMass * steady_rate(last) * steady_rate(last), 0.002);
    EXPECT_NEAR(r.descent_time, c.descent_time, 0.05);
    EXPECT_NEAR(r.total_time, r.deploy_time + c.descent_time, 0.05);
    EXPECT_NEAR(r.drift, c.drift, 0.25);
    EXPECT_EQ(r.main_opened, c.recovery.main.kind != DeviceKind::none);
  }
  // The figures themselves, worked on paper: 0.45 m round canopy, 100 g.
  EXPECT_NEAR(vt, 2.612, 0.001);
  EXPECT_NEAR(vt_ribbon, 6.511, 0.001);
  EXPECT_NEAR(t_chute, 115.04, 0.01);
}

TEST(Descent, MainOpensAtItsAltitudeOnTheWayDown) {
  Recovery dual;
  dual.device = chute(0.3);
  dual.main = chute(0.9);
  dual.main_at = 150.0;
  const FlightStep apogee{7.0, 300.0, 0.0, -kG, 0.0, kMass};
  const DescentResults r = fly_descent(still_air(), dual, &apogee, apogee);
  EXPECT_TRUE(r.main_opened);
  EXPECT_NEAR(r.main_alt, 150.0, 0.01);
  EXPECT_NEAR(r.main_time, 7.0 + fall_time(150.0, 0.0, steady_rate(chute(0.3))), 0.05);
  // Apogee below the main's altitude: the main opens at once.
  const FlightStep low{3.0, 100.0, 0.0, -kG, 0.0, kMass};
  const DescentResults r2 = fly_descent(still_air(), dual, &low, low);
  EXPECT_TRUE(r2.main_opened);
  EXPECT_EQ(r2.main_alt, 100.0);
  EXPECT_NEAR(r2.descent_time, fall_time(100.0, 0.0, steady_rate(chute(0.9))), 0.05);
}

TEST(Descent, DelayPastTheFallLandsWithoutDeploying) {
  Recovery late;
  late.device = chute(0.45);
  late.deploy = Deploy::ejection;
  late.delay = 60.0;
  late.wind = 5.0;
  const FlightStep apogee{7.0, 30.0, 0.0, -kG, 0.0, kMass};
  const DescentResults r = fly_descent(still_air(), late, nullptr, apogee);
  EXPECT_TRUE(r.landed);
  EXPECT_FALSE(r.deployed);
  EXPECT_EQ(r.descent_time, 0.0);
  EXPECT_EQ(r.drift, 0.0);
  EXPECT_EQ(r.descent_rate, 0.0);
  // 30 m of fall with the airframe's own drag toward its terminal speed vb:
  // v = vb sqrt(1 - exp(-2 g h / vb^2)), after (vb / g) acosh(exp(g h / vb^2)).
  const double area_b = kPi * 0.0248 * 0.0248 / 4.0;
  const double vb = std::sqrt(2.0 * kMass * kG / (kRho * 0.75 * area_b));
  EXPECT_NEAR(r.landing_speed, vb * std::sqrt(1.0 - std::exp(-2.0 * kG * 30.0 / vb / vb)), 0.02);
  EXPECT_NEAR(r.total_time, 7.0 + vb / kG * std::acosh(std::exp(kG * 30.0 / vb / vb)), 0.01);
}

TEST(Descent, DensityIsTheAscentsTable) {
  FlightSetup f = still_air();
  f.check_dens = true;
  EXPECT_DOUBLE_EQ(density_at(f, 0.0), kRho);
  EXPECT_DOUBLE_EQ(density_at(f, 1.0), kRho);
  EXPECT_NEAR(density_at(f, 50.0), kRho * (1.0 - kFirstDecrement), 1e-12);
  EXPECT_NEAR(density_at(f, 150.0),
              kRho * (1.0 - kFirstDecrement - kFirstDecrement * kDecrementFactor), 1e-12);
  EXPECT_GT(density_at(f, 1e300), 0.0);  // thins out to nearly nothing, never below
  f.check_dens = false;
  EXPECT_DOUBLE_EQ(density_at(f, 5000.0), kRho);
}

TEST(Descent, RefusesWhatCannotFly) {
  Recovery r;
  EXPECT_EQ(recovery_problem(r), "");
  r.device = chute(0.0);
  EXPECT_NE(recovery_problem(r), "");
  r.device = chute(0.45, std::nan(""));
  EXPECT_NE(recovery_problem(r), "");
  r.device = streamer(1.2, 0.0);
  EXPECT_NE(recovery_problem(r), "");
  r.device = chute(0.45);
  r.wind = -1.0;
  EXPECT_NE(recovery_problem(r), "");
  r.wind = 0.0;
  r.main = chute(0.9);
  EXPECT_NE(recovery_problem(r), "") << "a main without its altitude";
  r.main_at = 150.0;
  EXPECT_EQ(recovery_problem(r), "");
  r.deploy = Deploy::ejection;
  r.delay = -1.0;
  EXPECT_NE(recovery_problem(r), "");
}

// The C rocket flown with the window's passes: the descent starts from its apogee with
// its mass after the burn (30 g + 24 g - 10.8 g), and the data-point file goes on
// from the apogee to the ground, in time order, ending at 0 m.
TEST(Descent, DisplayPassFliesOnToTheGround) {
  const std::string dir = fresh_dir("descent");
  State s = single_c_rocket();
  s.start_dir = dir;
  s.write_output = 1;
  Recovery rec;
  rec.device = chute(0.3);
  rec.wind = 3.0;
  DescentResults d;
  class Quiet : public FlightReport {
   public:
    void fault(const common::Fault&) override { ADD_FAILURE(); }
  } quiet;
  s.final_pass = 0;
  ASSERT_TRUE(maincalc(s, quiet));
  s.final_pass = 1;
  ASSERT_TRUE(maincalc(s, quiet, nullptr, &rec, &d));
  ASSERT_TRUE(d.flown && d.deployed && d.landed);
  EXPECT_NEAR(d.mass, 0.0432, 1e-4);
  EXPECT_NEAR(d.deploy_alt, s.max_alt_m, 1e-3);
  EXPECT_NEAR(d.deploy_time, s.flight_time, 1e-3);
  const std::vector<std::string> lines = crlf_lines(read_all(dir + "/" + kDataPointFileName));
  ASSERT_GT(lines.size(), 3u);
  double t = 0.0;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const test::DataPoint p = parse_point(lines[i]);
    ASSERT_GT(p.t, t) << lines[i];
    t = p.t;
  }
  const test::DataPoint end = parse_point(lines.back());
  EXPECT_NEAR(end.t, d.total_time, 0.01);  // the step that reached the ground
  EXPECT_EQ(end.h, 0.0);
  EXPECT_NEAR(d.drift, 3.0 * d.descent_time, 1e-9);

  // A tool flies the same from the setup.
  DescentResults alone;
  const FlightResults fr = fly_with_descent(setup_from_state(s), rec, quiet, alone);
  ASSERT_TRUE(fr.completed());
  EXPECT_EQ(alone.total_time, d.total_time);
  EXPECT_EQ(alone.landing_speed, d.landing_speed);
}

// No device set: the same file, byte for byte, as a flight without a recovery, and no
// descent.
TEST(Descent, WithoutADeviceNothingChanges) {
  const std::string dir = fresh_dir("descent_none");
  auto fly_into = [&](const Recovery* rec, DescentResults* d) {
    State s = single_c_rocket();
    s.start_dir = dir;
    s.write_output = 1;
    common::ScriptedPlatform platform;
    test::PlatformReport report(platform);
    s.final_pass = 0;
    EXPECT_TRUE(maincalc(s, report));
    s.final_pass = 1;
    EXPECT_TRUE(maincalc(s, report, nullptr, rec, d));
    return read_all(dir + "/" + kDataPointFileName);
  };
  const std::string plain = fly_into(nullptr, nullptr);
  Recovery none;
  none.wind = 5.0;
  DescentResults d;
  EXPECT_EQ(fly_into(&none, &d), plain);
  EXPECT_FALSE(d.flown);
}

// Ejected while still climbing: the file keeps the ascent to the ejection, then the
// climb under the canopy, so its altitude never jumps.
TEST(Descent, FileFollowsAnEarlyEjection) {
  const std::string dir = fresh_dir("descent_early");
  State s = single_c_rocket();
  s.start_dir = dir;
  s.write_output = 1;
  Recovery rec;
  rec.device = chute(0.3);
  rec.deploy = Deploy::ejection;
  rec.delay = 1.0;  // about 4 s before apogee
  DescentResults d;
  common::ScriptedPlatform platform;
  test::PlatformReport report(platform);
  s.final_pass = 0;
  ASSERT_TRUE(maincalc(s, report));
  s.final_pass = 1;
  ASSERT_TRUE(maincalc(s, report, nullptr, &rec, &d));
  ASSERT_TRUE(d.deployed && d.landed);
  EXPECT_NEAR(d.deploy_time, 2.8, 0.011);
  EXPECT_GT(d.deploy_speed, 10.0);
  const std::vector<std::string> lines = crlf_lines(read_all(dir + "/" + kDataPointFileName));
  double t = 0.0, h = 0.0, top = 0.0;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const test::DataPoint p = parse_point(lines[i]);
    ASSERT_GT(p.t, t);
    ASSERT_LT(std::fabs(p.h - h), 1.5) << lines[i];
    t = p.t;
    h = p.h;
    top = std::max(top, h);
  }
  EXPECT_LT(top, s.max_alt_m);  // the canopy cut the climb short
}

}  // namespace
}  // namespace zeniloft
