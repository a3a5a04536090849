// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_setup.h"

namespace zeniloft {

// Copies the state block into a self-contained setup by value, so a pass no longer depends on the
// state once this returns. Stored numbers are cast to their enums unchecked, nonzero flags become
// true, and record_number stays 0 because the burn table supplies the motors.
FlightSetup setup_from_state(const State& s) {
  FlightSetup f;
  for (int b = 0; b < kBurnSlots; ++b) {
    f.burn[b].motor = s.burn[b];
    f.burn[b].diameter = s.sim.stage_dia[b];
    f.burn[b].weight = s.sim.stage_weight[b];
    f.burn[b].cd = s.sim.stage_cd[b];
  }
  f.last_burn = s.last_burn;
  f.burn_mode = burn_mode_of(s.sim.burn_mode);
  f.stage_sep = stage_separation_of(s.sim.stage_sep);
  f.units = s.units;
  f.check_mach = s.sim.check_mach != 0;
  f.check_dens = s.sim.check_dens != 0;
  f.base_drag = s.sim.base_drag;
  f.elevation = s.sim.elevation;
  f.resolution = s.resolution;
  f.lrod_length = s.lrod_length;
  f.curve_scale_f = s.curve_scale_f;
  f.constants = {s.const_gas, s.const_mach, s.const_g, s.mach_lo, s.mach_hi};
  return f;
}

}  // namespace zeniloft
