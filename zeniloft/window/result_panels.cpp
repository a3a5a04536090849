// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/result_panels.h"

#include <string>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/record.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

// The end of the trimmed caption tells the unit shown; an empty panel (no run yet) or
// a caption of another kind matches nothing and stays as it is.
bool ends_with(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

struct Step {
  const char* tail;
  int next_unit;
};

// Each new caption comes from the stored result, never from the number shown, so a
// full cycle gives the first text back exactly.
template <std::size_t N, class Caption>
void cycle(Program& program, common::Label& panel, int16_t& selector, const Step (&steps)[N],
           std::size_t tail_length, Caption caption) {
  const std::string shown = common::trim(panel.caption);
  const std::string tail =
      shown.size() > tail_length ? shown.substr(shown.size() - tail_length) : shown;
  for (const Step& s : steps) {
    if (!ends_with(tail, s.tail)) continue;
    try {
      panel.caption = caption(s.next_unit);
      selector = static_cast<int16_t>(s.next_unit);
    } catch (const common::RuntimeError& e) {
      // Mach and gravities divide by constants the properties dialog can set to 0.
      common::report_fault(program.platform, e.number(), "Results");
    }
    return;
  }
}

constexpr Step kAltitudeSteps[] = {{"feet", kAltMeters}, {"ters", kAltMiles}, {"iles", kAltFeet}};
constexpr Step kVelocitySteps[] = {
    {"t/sec", kVelMSec}, {"M/sec", kVelMph}, {"  MPH", kVelMach}, {" Mach", kVelFtSec}};
constexpr Step kAccelerationSteps[] = {
    {"fps^2", kAccMps2}, {"Mps^2", kAccGravities}, {"ities", kAccFps2}};

}  // namespace

void max_alt_click(Program& program) {
  const State& st = program.state;
  cycle(program, program.main.max_alt, program.shown.panel_units.max_alt, kAltitudeSteps, 4,
        [&st](int unit) { return altitude_caption(st.max_alt_m, unit); });
}

void burnout_click(Program& program) {
  const State& st = program.state;
  cycle(program, program.main.burnout, program.shown.panel_units.burnout, kAltitudeSteps, 4,
        [&st](int unit) { return altitude_caption(st.burnout_alt, unit); });
}

void max_vel_click(Program& program) {
  const State& st = program.state;
  cycle(program, program.main.max_vel, program.shown.panel_units.max_vel, kVelocitySteps, 5,
        [&st](int unit) { return velocity_caption(st.max_vel_mps, unit, st.const_mach); });
}

void lrod_vel_click(Program& program) {
  const State& st = program.state;
  cycle(program, program.main.lrod_vel, program.shown.panel_units.lrod_vel, kVelocitySteps, 5,
        [&st](int unit) { return velocity_caption(st.lrod_vel_mps, unit, st.const_mach); });
}

void max_acc_click(Program& program) {
  const State& st = program.state;
  cycle(program, program.main.max_acc, program.shown.panel_units.max_acc, kAccelerationSteps, 5,
        [&st](int unit) { return acceleration_caption(st.max_acc_mps2, unit, st.const_g); });
}

}  // namespace zeniloft
