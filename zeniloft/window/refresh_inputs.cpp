// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/refresh_inputs.h"

#include <string>

#include "common/format.h"
#include "common/record.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

std::string stage_value_text(float value) {
  return value == 0.0f ? "" : common::format_number(value, "0.0#");
}

void show_burn_arrangement(Program& program) {
  const int mode = program.props.burn_mode();
  program.main.Shape1.visible = mode == 2;
  program.main.Shape2.visible = mode == 3;
}

void refresh_inputs(Program& program) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  PropertiesForm& d = program.props;
  if (st.sim_path.empty()) return;
  // The motor file label, the record number and `motor_file` stay with the motor list:
  // they name what the list shows, and Open, which loads burn 1's file into the list,
  // sets them itself.

  for (int b = 0; b < 3; ++b) {
    f.motor[b].caption = common::trim(sim.motor_name[b]);
    f.num_motor[b].text = sim.num_motor[b] == 0 ? "" : std::to_string(sim.num_motor[b]);
    const bool no_delay = sim.stage_delay[b] == 0.0f && f.motor[b].caption.empty();
    f.stage_delay[b].text = no_delay ? "" : common::float_to_text(sim.stage_delay[b]);
    f.stage_cd[b].text = stage_value_text(sim.stage_cd[b]);
    f.stage_dia[b].text = stage_value_text(sim.stage_dia[b]);
    f.stage_weight[b].text = stage_value_text(sim.stage_weight[b]);
  }

  st.units = measure_system_of(sim.units);
  for (int i = 0; i < 4; ++i) f.menumes_n[i].checked = i == stored_number(st.units);

  if (sim.resolution == 0.0f) sim.resolution = 0.01f;
  st.resolution = sim.resolution;
  for (std::size_t i = 0; i < f.menures_n.size(); ++i)
    f.menures_n[i].checked = st.resolution == MainForm::kResolutionSteps[i];
  st.lrod_length = sim.lrod_length;
  for (std::size_t i = 0; i < f.menulr_n.size(); ++i)
    f.menulr_n[i].checked = st.lrod_length == MainForm::kRodLengths[i];
  f.res.caption = common::float_to_text(sim.resolution);
  f.comments.text = common::trim(sim.comments);

  // A value outside the options leaves the dialog's choice as it was, so the next
  // run flies an arrangement the integration knows.
  if (sim.stage_sep == 1 || sim.stage_sep == 2) d.select_stage_sep(sim.stage_sep);
  if (sim.burn_mode >= 1 && sim.burn_mode <= 3) d.select_burn_mode(sim.burn_mode);
  show_burn_arrangement(program);
  d.check_mach.value = sim.check_mach != 0 ? 1 : 0;
  d.check_dens.value = sim.check_dens != 0 ? 1 : 0;
  d.base_drag.text = common::float_to_text(sim.base_drag);
  d.elevation.text =
      is_english(st.units) ? whole_feet_text(sim.elevation) : common::float_to_text(sim.elevation);
  show_total_weight(program);
}

}  // namespace zeniloft
