// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/descent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/flight_physics.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Stands in for a density ratio that the table steps have brought to 0 or below, so density_at
// still gives a tiny fraction of the site's density instead of zero or a negative value.
constexpr double kVanishingRatio = 1e-12;

// NaN and infinity fail here as well as 0 and negative numbers.
bool positive(double x) { return std::isfinite(x) && x > 0.0; }

// Checks the sizes first and then the Cd that both kinds share, so only the first problem is
// named. A device of kind none passes with its other fields unread.
std::string device_problem(const Device& d, const char* name) {
  const std::string n = name;
  switch (d.kind) {
    case DeviceKind::none:
      return std::string();
    case DeviceKind::parachute:
      if (!positive(d.diameter)) return "the " + n + "'s diameter must be a positive length";
      break;
    case DeviceKind::streamer:
      if (!positive(d.length) || !positive(d.width))
        return "the " + n + "'s length and width must be positive lengths";
      break;
  }
  if (!positive(d.cd)) return "the " + n + "'s Cd must be a positive number";
  return std::string();
}

// The airframe that flies once every stage below has dropped off: its Cd and the
// area of its largest diameter, as the ascent ends with them.
struct Airframe {
  double cd = 0.0, area = 0.0;
};

// Follows the burn schedule from stage 0 to the first stage that never separates. If the walk ends
// at stage 2, the Cd is that of burn 2 and the area comes from the widest diameter among burns 2
// to last_burn.
Airframe final_airframe(const FlightSetup& setup) {
  const BurnSchedule sched = burn_schedule(setup);
  int stage = 0;
  if (setup.last_burn != 0) {
    while (stage < kBurnSlots - 1 && sched.sep[stage] < static_cast<float>(kNeverSeparates)) {
      stage = next_stage(setup.burn_mode, stage);
    }
  }
  // Holds the index within the setup's burns if the walk ran past last_burn; the inner max keeps
  // it at 0 or more.
  stage = std::min(stage, std::max(setup.last_burn, 0));
  float largest = 0.0f;
  for (int j = stage; j <= setup.last_burn && j < kBurnSlots; ++j)
    largest = std::max(largest, setup.burn[static_cast<std::size_t>(j)].diameter);
  // Burn diameters are in the setup's own length unit, while the drag needs an area in square
  // meters.
  const double d = static_cast<double>(largest) * meters_per_length_unit(setup.units);
  return Airframe{setup.burn[static_cast<std::size_t>(stage)].cd, kPi * d * d / 4.0};
}

// The report the display pass tells when a recovery is set: it keeps the step at the
// ejection and the last step, passes everything on, and flies the descent before the
// pass's results close the data-point file.
class DescentListener : public FlightReport {
 public:
  DescentListener(FlightReport& inner, DataPointWriter* file, const FlightSetup& setup,
                  const Recovery& recovery, DescentResults& out)
      : inner_(inner), file_(file), setup_(setup), recovery_(recovery), out_(out) {
    // For an apogee deployment eject_ stays infinite, so step captures nothing and results deploys
    // from last_ instead.
    if (recovery.deploy == Deploy::ejection) eject_ = ejection_time(setup, recovery.delay);
  }
  void fault(const common::Fault& f) override { inner_.fault(f); }
  void between_steps() override { inner_.between_steps(); }
  void display_begins() override { inner_.display_begins(); }
  void display_scaled(const GraphScales& s) override { inner_.display_scaled(s); }
  void burn_bar(int burn, double ignition, double t) override {
    inner_.burn_bar(burn, ignition, t);
  }
  void speed_of_sound(double m) override { inner_.speed_of_sound(m); }
  void step(const FlightStep& p) override {
    last_ = p;
    // Only the first step at or past the ejection is kept: with the ejection at 8.5 s and steps at
    // 8.4 and 8.6, deploy_ is the one at 8.6. The file's limit is inclusive, so that step is still
    // written; later ascent steps reach the inner report but not the file.
    if (!captured_ && p.t >= eject_) {
      captured_ = true;
      deploy_ = p;
      if (file_ != nullptr) file_->end_file_at(p.t);
    }
    inner_.step(p);
  }
  void results(const PassResults& r) override {
    const bool at_apogee = recovery_.deploy == Deploy::apogee;
    std::vector<FlightStep> points;
    // With an ejection due after the last ascent step nothing was captured, so a null deployment
    // step is passed and the rocket falls from last_ until the ejection time.
    out_ = fly_descent(setup_, recovery_,
                       at_apogee   ? &last_
                       : captured_ ? &deploy_
                                   : nullptr,
                       last_, file_ != nullptr ? &points : nullptr);
    if (file_ != nullptr)
      for (const FlightStep& p : points) file_->write_file_point(p);
    // Has to follow the descent's points: the data-point writer closes its file on results, and
    // write_file_point does nothing once the file is closed.
    inner_.results(r);
  }

 private:
  FlightReport& inner_;
  DataPointWriter* file_;
  const FlightSetup& setup_;
  const Recovery& recovery_;
  // The caller's struct, filled in by results while the display pass is still running.
  DescentResults& out_;
  double eject_ = std::numeric_limits<double>::infinity();
  bool captured_ = false;
  FlightStep deploy_{}, last_{};
};

}  // namespace

double Device::area() const {
  switch (kind) {
    case DeviceKind::parachute:
      return kPi * diameter * diameter / 4.0;
    case DeviceKind::streamer:
      return length * width;
    case DeviceKind::none:
      break;
  }
  return 0.0;
}

std::string recovery_problem(const Recovery& r) {
  if (!r.active()) {
    if (r.main.kind != DeviceKind::none)
      return "a main parachute needs a first device to open before it";
    return std::string();
  }
  std::string p =
      device_problem(r.device, r.device.kind == DeviceKind::streamer ? "streamer" : "parachute");
  if (p.empty()) p = device_problem(r.main, "main parachute");
  if (!p.empty()) return p;
  // The delay matters only for an ejection deployment, so an apogee one is accepted whatever it
  // holds; likewise main_at is checked only when there is a main.
  if (r.deploy == Deploy::ejection && !(std::isfinite(r.delay) && r.delay >= 0.0))
    return "the ejection delay must be 0 or more seconds";
  if (r.main.kind != DeviceKind::none && !positive(r.main_at))
    return "the main parachute's altitude must be a positive length";
  if (!(std::isfinite(r.wind) && r.wind >= 0.0)) return "the wind speed must be 0 or more";
  return std::string();
}

double density_at(const FlightSetup& setup, double h) {
  const SiteAtmosphere at = launch_site_atmosphere(setup.elevation, setup.constants.gas);
  if (!setup.check_dens) return at.rho0;
  // At h = 150 the loop steps at 1 m and 101 m and stops before 201 m, so two decrements come off,
  // the second scaled by kDecrementFactor. At 1 m or below nothing is taken off.
  double ratio = at.ratio, dec = at.dec;
  // The ascent takes one step each time it climbs past 1 m, 101 m, 201 m...; the ratio
  // reaches 0 after some hundred steps, so the loop is short whatever h is.
  for (double next_h = 1.0; h > next_h && ratio > 0.0; next_h += kDensityInterval) {
    ratio -= dec;
    dec *= kDecrementFactor;
  }
  if (ratio <= 0.0) ratio = kVanishingRatio;
  return ratio * at.rho0;
}

double ejection_time(const FlightSetup& setup, double delay) {
  const BurnSchedule sched = burn_schedule(setup);
  double last = 0.0;
  // Takes the latest burnout whatever the order of the burns: burnouts at 1.2 and 3.5 s with a
  // delay of 5 s give 8.5 s.
  for (int b = 0; b <= setup.last_burn && b < kBurnSlots; ++b) last = std::max(last, sched.bo[b]);
  return last + delay;
}

// Integrates the fall in steps of the setup's resolution, switching the drag source as devices
// open, then derives the landing figures. If the ground is not reached, landed stays false and
// those figures stay 0, though the steady descent rate is still given for an opened device.
DescentResults fly_descent(const FlightSetup& setup, const Recovery& recovery,
                           const FlightStep* deploy_step, const FlightStep& last_step,
                           std::vector<FlightStep>* points) {
  DescentResults r;
  r.flown = true;
  r.mass = last_step.m;
  const double m = last_step.m;
  const double g = setup.constants.g;
  const double dt = static_cast<double>(setup.resolution);
  const FlightConstants& k = setup.constants;
  const Airframe body = final_airframe(setup);
  const double eject =
      recovery.deploy == Deploy::ejection ? ejection_time(setup, recovery.delay) : last_step.t;

  // Drag factor (force / v^2) of what is open: the airframe, then the device, then the main.
  const Device* open = nullptr;
  FlightStep s = deploy_step != nullptr ? *deploy_step : last_step;
  auto deploy_now = [&](const FlightStep& p) {
    open = &recovery.device;
    r.deployed = true;
    r.deploy_time = p.t;
    r.deploy_alt = p.h;
    r.deploy_speed = std::fabs(p.v);
  };
  if (deploy_step != nullptr) deploy_now(*deploy_step);
  // The main opens only after the first device, only when the rocket is no longer climbing, and
  // only once, because open then no longer points to the first device.
  auto open_main_if_due = [&](const FlightStep& p) {
    if (open == &recovery.device && recovery.main.kind != DeviceKind::none && p.v <= 0.0 &&
        p.h <= recovery.main_at) {
      open = &recovery.main;
      r.main_opened = true;
      r.main_time = p.t;
      r.main_alt = p.h;
    }
  };
  // Covers a deployment already at or below main_at: the main then opens at the starting step
  // itself.
  open_main_if_due(s);

  // A time step that is too small or not finite, or a mass that is not positive, skips the
  // integration.
  const bool usable = dt >= kSmallestStep && std::isfinite(dt) && m > 0.0 && std::isfinite(m);
  double t_land = s.t, v_land = s.v;
  if (s.h <= 0.0) {
    r.landed = true;
  } else if (usable) {
    const double t0 = s.t;
    // The limit counts from the start of the descent, not from lift-off.
    while (s.t - t0 <= kLongestFlight) {
      const FlightStep before = s;
      const double rho = density_at(setup, s.h);
      double drag;
      if (open != nullptr) {
        drag = 0.5 * rho * open->cd * open->area() * s.v * s.v;
      } else {
        double cd = body.cd;
        // The Mach correction applies to the airframe alone; an open device keeps its constant Cd.
        if (setup.check_mach)
          cd = mach_drag_coefficient(cd, std::fabs(s.v), k.mach_lo, k.mach, k.mach_hi);
        drag = body.area * (cd * (s.v * s.v * (0.5 * rho)));
      }
      // Against the motion, whichever way it goes.
      s.a = (s.v > 0.0 ? -drag : drag) / m - g;
      // Speed is updated before height, so the height moves with the new speed.
      s.v += s.a * dt;
      s.h += s.v * dt;
      s.t += dt;
      s.drag = drag;
      s.m = m;
      if (!std::isfinite(s.v) || !std::isfinite(s.h)) break;
      if (s.h <= 0.0) {
        // Where the step crossed the ground, between its two ends.
        const double f = before.h / (before.h - s.h);
        // With a 0.1 s step from 0.6 m to -0.4 m, f is 0.6 and the landing comes 0.06 s into the
        // step. The height before the step is above 0, so the divisor is positive.
        t_land = before.t + f * dt;
        v_land = before.v + f * (s.v - before.v);
        r.landed = true;
        // The file's last step is the one that reached the ground, at the ground.
        if (points != nullptr) points->push_back(FlightStep{s.t, 0.0, v_land, s.a, drag, m});
        break;
      }
      // Runs after the ground check, so a device due in the step that lands never counts as
      // deployed. The main is tested next and may open in the same step.
      if (open == nullptr && s.t >= eject) deploy_now(s);
      open_main_if_due(s);
      if (points != nullptr) points->push_back(s);
    }
  }
  const Device* last_open = r.main_opened ? &recovery.main
                            : r.deployed  ? &recovery.device
                                          : nullptr;
  if (last_open != nullptr) {
    const double rho = density_at(setup, 0.0);
    // The speed at which drag equals weight: m g = rho Cd A v^2 / 2, solved for v.
    r.descent_rate = std::sqrt(2.0 * m * g / (rho * last_open->cd * last_open->area()));
  }
  if (r.landed) {
    r.landing_speed = std::fabs(v_land);
    r.landing_energy = 0.5 * m * v_land * v_land;
    r.total_time = t_land;
    if (r.deployed) r.descent_time = t_land - r.deploy_time;
    // Without a deployment descent_time is 0, and so is the drift; a 3 m/s wind over 40 s gives
    // 120 m.
    r.drift = recovery.wind * r.descent_time;
  }
  return r;
}

PassResults fly_display_pass_with_descent(const FlightSetup& setup, const PassResults& coarse,
                                          FlightReport& report, DataPointWriter* file,
                                          GraphScales& scales, const Recovery& recovery,
                                          DescentResults& descent) {
  descent = DescentResults{};
  DescentListener listener(report, file, setup, recovery, descent);
  PassResults r = fly_display_pass(setup, coarse, listener, scales);
  // Clears whatever the listener may have stored before the pass failed, so flown stays false.
  if (!r.completed) descent = DescentResults{};
  return r;
}

FlightResults fly_with_descent(const FlightSetup& setup, const Recovery& recovery,
                               FlightReport& report, DescentResults& descent,
                               DataPointWriter* file) {
  FlightResults r;
  descent = DescentResults{};
  // The coarse pass reports directly, without the descent listener; only the display pass leads
  // into a descent.
  r.coarse = fly_pass(setup, report);
  if (r.coarse.completed)
    r.display =
        fly_display_pass_with_descent(setup, r.coarse, report, file, r.scales, recovery, descent);
  return r;
}

}  // namespace zeniloft
