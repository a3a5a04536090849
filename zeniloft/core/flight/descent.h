// SPDX-License-Identifier: GPL-3.0-or-later
// The flight after the ascent: the recovery device a rocket carries, when it opens,
// and the descent it flies under it down to the ground, with the drift a uniform wind
// gives it. Flown from the same setup and atmosphere as the ascent, from the state the
// ascent had at deployment.
//
// The model: the device opens fully at once (no opening time, no shock); under it only
// the device's drag counts, the airframe's is left out; the rocket moves sideways with
// the wind alone, so the drift is the wind speed times the time under the device.
// Between apogee and a later ejection the rocket falls with its own drag.
#pragma once

#include <vector>

#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/flight_setup.h"

namespace zeniloft {

class DataPointWriter;

enum class DeviceKind { none, parachute, streamer };

// A round canopy's usual drag coefficient on its flat (laid out) diameter.
constexpr double kParachuteCd = 1.5;
// A streamer's drag coefficient on its whole area, length x width: about right for a
// plastic or crepe-paper streamer ten times as long as it is wide.
constexpr double kStreamerCd = 0.4;

// One device: a parachute by its diameter, a streamer by its length and width; meters.
struct Device {
  DeviceKind kind = DeviceKind::none;
  double diameter = 0.0;
  double length = 0.0, width = 0.0;
  double cd = 0.0;
  // The area its Cd counts on: pi d^2 / 4, or length x width. 0 for none.
  double area() const;
};

enum class Deploy { apogee, ejection };

struct Recovery {
  Device device;  // the one device, or the drogue of a dual deployment
  Deploy deploy = Deploy::apogee;
  // At ejection: seconds after the flight's last burnout (the motor's ejection delay).
  double delay = 0.0;
  Device main;           // kind none: no dual deployment
  double main_at = 0.0;  // meters above the pad where the main opens on the way down
  double wind = 0.0;     // m/s, uniform
  bool active() const { return device.kind != DeviceKind::none; }
};

// Why a recovery cannot be flown, as a sentence; empty when it can. Every size and Cd
// positive and finite, the delay and the wind not negative, a main only beside a
// first device and with its altitude.
std::string recovery_problem(const Recovery& r);

struct DescentResults {
  bool flown = false;     // the descent was worked out (a recovery set and the ascent completed)
  bool deployed = false;  // the device opened before the rocket reached the ground
  bool landed = false;    // it reached the ground within kLongestFlight
  double mass = 0.0;      // kg, the rocket after its last burn
  double deploy_time = 0.0, deploy_alt = 0.0, deploy_speed = 0.0;  // s, m, m/s (speed unsigned)
  bool main_opened = false;
  double main_time = 0.0, main_alt = 0.0;
  // Steady descent rate of the last device open, in the air at the ground:
  // sqrt(2 m g / (rho Cd A)).
  double descent_rate = 0.0;
  double landing_speed = 0.0;   // m/s, when it reached the ground
  double landing_energy = 0.0;  // J, m v^2 / 2
  double descent_time = 0.0;    // s, deployment to landing (0 when never deployed)
  double total_time = 0.0;      // s, lift-off to landing
  double drift = 0.0;           // m, wind x descent time
};

// The air density at `h` meters above the pad, as the ascent finds it on its way up:
// the launch site's density, less one table step for each 100 m band begun above the
// first meter; the site's density alone without check_dens.
double density_at(const FlightSetup& setup, double h);

// The time of the ejection: the last burnout of the flight plus the delay.
double ejection_time(const FlightSetup& setup, double delay);

// The descent from the ascent's steps: `deploy_step` the step at deployment when the
// ascent reached it, else `last_step` (the step just past apogee) from which the rocket
// falls freely until the ejection time. `points`, when given, takes every step after
// the deployment step (or after the last ascent step) down to the ground.
DescentResults fly_descent(const FlightSetup& setup, const Recovery& recovery,
                           const FlightStep* deploy_step, const FlightStep& last_step,
                           std::vector<FlightStep>* points = nullptr);

// The display pass of `setup` (as fly_display_pass) followed by the descent under
// `recovery`. When `file` is the report (or wraps it), the data-point file ends at the
// deployment step and continues with the descent's steps to the ground; the window's
// report sees the ascent only. `descent` is left not flown when the pass fails.
PassResults fly_display_pass_with_descent(const FlightSetup& setup, const PassResults& coarse,
                                          FlightReport& report, DataPointWriter* file,
                                          GraphScales& scales, const Recovery& recovery,
                                          DescentResults& descent);

// Both passes of `setup` and the descent, for a tool without a window; `file`, when
// given, is the data-point file the report is or wraps (see above).
FlightResults fly_with_descent(const FlightSetup& setup, const Recovery& recovery,
                               FlightReport& report, DescentResults& descent,
                               DataPointWriter* file = nullptr);

}  // namespace zeniloft
