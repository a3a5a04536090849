// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/convert_units.h"

#include <array>
#include <utility>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

// What refresh_inputs shows from the record but the window may hold newer: the time
// step, rod length and system chosen in the menus and the comment being typed.
void bring_record_up_to_date(Program& program) {
  // Precondition for refresh_inputs, which fills the window from the record. Without these copies,
  // a menu choice or comment not yet stored would be replaced on screen by the record's older
  // value.
  State& st = program.state;
  st.sim.resolution = st.resolution;
  st.sim.lrod_length = st.lrod_length;
  st.sim.units = stored_number(st.units);
  st.sim.comments = program.main.comments.text.substr(0, kCommentsChars);
}

}  // namespace

// Works in two phases: the new values are computed and stored first, then shown. Only the first
// phase can make it return false, so false means the record still holds the old values.
bool convert_units(Program& program, MeasureSystem s) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  try {
    // The factors lead from st.units to s, so st.units must still name the old system here. That
    // is why the caller assigns it only after this function returns.
    const UnitFactors k = conversion_factors(st.units, s);
    std::array<float, 3> dia{}, weight{};
    for (int b = 0; b < 3; ++b) {
      // The product is formed in double and then narrowed to single. All six results wait in local
      // arrays, so a failure on the last one cannot leave some burns converted and others not.
      dia[b] = common::to_single(static_cast<double>(sim.stage_dia[b]) * k.diameter);
      weight[b] = common::to_single(static_cast<double>(sim.stage_weight[b]) * k.weight);
    }
    for (int b = 0; b < 3; ++b) {
      sim.stage_dia[b] = dia[b];
      sim.stage_weight[b] = weight[b];
    }
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Convert Units");
    return false;
  }
  try {
    if (!st.sim_path.empty()) {
      bring_record_up_to_date(program);
      refresh_inputs(program);
    } else {
      for (int b = 0; b < 3; ++b) {
        f.stage_dia[b].text = stage_value_text(sim.stage_dia[b]);
        f.stage_weight[b].text = stage_value_text(sim.stage_weight[b]);
      }
      // The total below the weights is in the system's unit as well.
      show_total_weight(program);
    }
  } catch (const common::RuntimeError&) {
    // Only the total can fail (a sum too large to show); it keeps its text.
  }
  // True even when the total could not be shown: the record is already converted, so the caller
  // must go on and switch st.units, or values and unit would disagree.
  return true;
}

// Formats afresh from the metric results in the state, which a switch never rewrites. Going back
// and forth between systems therefore adds no rounding to them, unlike the stage values, which
// convert_units rescales in place.
std::string result_text(const State& st, ResultPanel panel, MeasureSystem units) {
  // A number that names no system shows the metric units.
  const ResultUnits u = result_units(is_measure_system(units) ? units : MeasureSystem::metric);
  switch (panel) {
    case ResultPanel::max_alt:
      return altitude_caption(st.max_alt_m, u.altitude);
    case ResultPanel::burnout:
      return altitude_caption(st.burnout_alt, u.altitude);
    case ResultPanel::max_acc:
      return acceleration_caption(st.max_acc_mps2, u.acceleration, st.const_g);
    case ResultPanel::max_vel:
      return velocity_caption(st.max_vel_mps, u.velocity, st.const_mach);
    case ResultPanel::lrod_vel:
      return velocity_caption(st.lrod_vel_mps, u.velocity, st.const_mach);
  }
  return "";
}

void menumes_click(Program& program, MeasureSystem s) {
  if (!is_measure_system(s)) return;
  if (refused_while_flying(program, "Measure In")) return;
  State& st = program.state;
  MainForm& f = program.main;
  // A box still being edited holds a number in the old unit. Storing it first lets convert_units
  // rescale it together with the others.
  store_pending_edit(program);
  // On failure the old unit, check mark and labels all stay, matching the unconverted record.
  if (!convert_units(program, s)) return;
  st.units = s;
  for (int i = 0; i < 4; ++i) f.menumes_n[i].checked = i == stored_number(s);
  for (common::Label& l : f.wgt_label) l.caption = weight_unit_label(s);
  for (common::Label& l : f.in_label) l.caption = length_unit_label(s);

  const std::pair<common::Label*, ResultPanel> panels[] = {{&f.max_alt, ResultPanel::max_alt},
                                                           {&f.max_acc, ResultPanel::max_acc},
                                                           {&f.max_vel, ResultPanel::max_vel},
                                                           {&f.burnout, ResultPanel::burnout},
                                                           {&f.lrod_vel, ResultPanel::lrod_vel}};
  // An empty caption means the panel has no result yet, so it stays empty rather than showing a
  // formatted zero.
  for (const auto& [label, which] : panels)
    if (!label->caption.empty()) label->caption = result_text(st, which, s);

  program.props.elevlbl.caption = elevation_unit_label(s);
  // The stored elevation is not rescaled by the switch; only its text and label change.
  program.props.elevation.text = is_english(s) ? whole_feet_text(st.sim.elevation)
                                               : common::format_number(st.sim.elevation, "0.0");
  draw(program);
}

}  // namespace zeniloft
