// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a flight is flown from, as values: per burn the motor's curve and figures
// and the stage's airframe, Cd, weight and delay; how the burns fly together; the
// launch conditions and the constants. The window makes one from its inputs
// (setup_from_state), a tool from a simulation file; fly() reads nothing else.
#pragma once

#include <array>
#include <cstdint>

#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// One burn: its motor as the curve figures give it (curve, burn time, weights,
// impulse, motors in the cluster, delay) and the stage it is the lowest burn of.
struct BurnSetup {
  BurnRecord motor;
  float diameter = 0.0f;  // current length unit
  float weight = 0.0f;    // current weight unit, without motors
  float cd = 0.0f;
};

struct FlightConstants {
  float gas = 1.205f;    // sea-level air density, kg/m^3
  float mach = 331.46f;  // speed of sound, m/s
  float g = 9.80621f;    // m/s^2
  // The Mach drag ramp begins at 0.8 and ends at 3 times the speed of sound.
  float mach_lo = static_cast<float>(static_cast<double>(mach) * 0.8);
  float mach_hi = static_cast<float>(static_cast<double>(mach) * 3.0);
};

struct FlightSetup {
  std::array<BurnSetup, kBurnSlots> burn{};
  int last_burn = 0;            // index of the last burn that flies
  int16_t burn_mode = 1;        // 1 separate stages, 2 burns 1 & 2 at liftoff, 3 cluster
  int16_t stage_sep = 1;        // 1 separate at ignition, 2 drag separate at burnout
  int16_t units = 3;            // measurement system of the airframe figures
  bool check_mach = true;       // drag rises near the speed of sound
  bool check_dens = true;       // air thins with altitude
  float base_drag = 0.92f;      // Cd factor while any motor burns
  float elevation = 0.0f;       // launch site above sea level, meters
  float resolution = 0.01f;     // time step of the display pass, seconds
  float lrod_length = 2.0f;     // launch rod, meters
  float curve_scale_f = 1.07f;  // headroom of the flight graph over the top velocity
  FlightConstants constants;
};

// The setup of the flight the state block describes: sim's airframe and options, the
// burn table, the state's constants and options, burns 0..last_burn.
FlightSetup setup_from_state(const State& s);

}  // namespace zeniloft
