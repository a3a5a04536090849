// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/result_captions.h"

#include "zeniloft/core/units/units.h"

namespace zeniloft {

// Builds the seven panel texts from the results of one pass. Captions in the measurement system's
// units come first, then a unit chosen for a panel overwrites that panel's caption. The two times
// are in seconds whatever the system, so they are set outside both steps.
ResultCaptions result_captions(const PassResults& r, MeasureSystem units, float const_mach,
                               float const_g, const PanelUnits& chosen) {
  const double burnout = r.burnout_altitude;
  const double rod = r.rod_velocity;
  ResultCaptions c;
  if (is_measure_system(units)) {
    const ResultUnits u = result_units(units);
    c.max_alt = altitude_caption(r.altitude, u.altitude);
    c.max_vel = velocity_caption(r.top_velocity, u.velocity, const_mach);
    c.max_acc = acceleration_caption(r.top_acceleration, u.acceleration, const_g);
    c.burnout = altitude_caption(burnout, u.altitude);
    c.lrod_vel = velocity_caption(rod, u.velocity, const_mach);
  }
  c.time_peak = seconds_caption(r.time_to_peak);
  c.rec_delay = seconds_caption(r.recommended_delay);

  // A panel whose unit the user picked by clicking keeps that unit.
  auto rewrite = [](std::optional<std::string>& caption, int selector, const std::string& text) {
    // The text is built before this test, even for selector 0, where it is discarded. An empty
    // text leaves the system's caption in place.
    if (selector != 0 && !text.empty()) caption = text;
  };
  rewrite(c.max_alt, chosen.max_alt, altitude_caption(r.altitude, chosen.max_alt));
  rewrite(c.max_acc, chosen.max_acc,
          acceleration_caption(r.top_acceleration, chosen.max_acc, const_g));
  rewrite(c.max_vel, chosen.max_vel, velocity_caption(r.top_velocity, chosen.max_vel, const_mach));
  rewrite(c.burnout, chosen.burnout, altitude_caption(burnout, chosen.burnout));
  rewrite(c.lrod_vel, chosen.lrod_vel, velocity_caption(rod, chosen.lrod_vel, const_mach));
  return c;
}

}  // namespace zeniloft
