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
  int record_number = 0;  // 1-based, of the motor in its file, when read from one
};

// How the burns of a flight light. A simulation record stores it as its number (1..3);
// a number outside the options converts as it is and lights nothing.
enum class BurnMode : int16_t {
  separate_stages = 1,  // each burn lights after the one below burns out and its delay
  burns_1_and_2 = 2,    // burns 1 and 2 at liftoff, burn 3 as a stage above them
  cluster = 3,          // every burn at liftoff (after its delay), one airframe
};
// When a spent stage drops off. Stored as its number (1, 2); another number never
// drops a stage.
enum class StageSeparation : int16_t {
  at_ignition = 1,  // when the next burn lights
  at_burnout = 2,   // drag separation when the stage burns out
};

constexpr BurnMode burn_mode_of(int stored) { return static_cast<BurnMode>(stored); }
constexpr StageSeparation stage_separation_of(int stored) {
  return static_cast<StageSeparation>(stored);
}

// Whether burn `b` (0-based) flies in burn 1's airframe: burn 2 when burns 1 & 2 light
// at liftoff, burns 2 and 3 in a cluster. Such a burn has no diameter, weight or Cd of
// its own.
constexpr bool shares_first_airframe(BurnMode mode, int b) {
  return (mode == BurnMode::burns_1_and_2 && b == 1) ||
         (mode == BurnMode::cluster && (b == 1 || b == 2));
}

// The stage that flies once the stack below `stage` drops off: the next one, except
// that burns 1 and 2 lit together are one stage, so burn 3's follows burn 1's.
constexpr int next_stage(BurnMode mode, int stage) {
  return stage == 0 && mode == BurnMode::burns_1_and_2 ? 2 : stage + 1;
}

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
  int last_burn = 0;  // index of the last burn that flies
  BurnMode burn_mode = BurnMode::separate_stages;
  StageSeparation stage_sep = StageSeparation::at_ignition;
  MeasureSystem units = MeasureSystem::small_metric;  // of the airframe figures
  bool check_mach = true;                             // drag rises near the speed of sound
  bool check_dens = true;                             // air thins with altitude
  float base_drag = 0.92f;                            // Cd factor while any motor burns
  float elevation = 0.0f;                             // launch site above sea level, meters
  float resolution = 0.01f;                           // time step of the display pass, seconds
  float lrod_length = 2.0f;                           // launch rod, meters
  float curve_scale_f = 1.07f;  // headroom of the flight graph over the top velocity
  FlightConstants constants;
};

// The setup of the flight the state block describes: sim's airframe and options, the
// burn table, the state's constants and options, burns 0..last_burn.
FlightSetup setup_from_state(const State& s);

}  // namespace zeniloft
