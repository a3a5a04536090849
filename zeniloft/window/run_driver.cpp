// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/run_driver.h"

#include <string>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/text.h"
#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/colors_file.h"
#include "zeniloft/window/flight_view.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/recovery_dialog.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

// A field still 0 takes the leading number of its box.
void take_if_zero(float& field, const common::TextBox& box) {
  if (field == 0.0f) field = common::to_single(common::text_to_number(box.text));
}

void clear_box(common::TextBox& box, float& field) {
  box.text.clear();
  field = 0.0f;
}

// The display pass draws on the flight graph and the timeline and fills the panels.
FlightDisplay flight_display(Program& program) {
  MainForm& f = program.main;
  FlightDisplay d;
  d.graph = f.Picture3.canvas.get();
  d.timeline = f.Picture4.canvas.get();
  d.show_results_in(f);
  d.colors = program.shown.colors;
  d.units = program.shown.panel_units;
  return d;
}

// Finds, reads and draws the motor of burn b and copies it into the burn table.
// Returns false when the run is to stop (the reason has been reported, or is silent).
bool load_burn(Program& program, int b) {
  State& st = program.state;
  const SimRecord& sim = st.sim;

  // A record number of 0 finds the motor by its designation. A curve that cannot be
  // worked out (no end sample, an end at time 0, figures too large) has been reported:
  // flying it would mix this motor's samples with the previous motor's figures.
  // Anything else flies, and the flight reports what it cannot do.
  if (show_burn_motor(program, b, ListReload::other_file, true) != MotorLookup::drawn) return false;

  BurnRecord& burn = st.burn[b];
  for (int j = 1; j <= kCurveLast; ++j) {
    burn.curve_time[j] = st.curve_time[j];
    burn.curve_thrust[j] = st.curve_thrust[j];
  }
  burn.burn_time = st.burn_time_s;
  burn.max_thrust = st.max_thrust_n;
  burn.total_weight = st.motor_rec.total_weight;
  burn.prop_weight = st.motor_rec.prop_weight;
  burn.impulse_total = st.impulse_total_ns;
  burn.impulse_average = st.impulse_average_n;
  burn.num_motor = sim.num_motor[b];
  burn.delay = sim.stage_delay[b];
  return true;
}

}  // namespace

PassResults fly_window_pass(Program& program, const FlightSetup& setup, int16_t final_pass) {
  State& st = program.state;
  MainForm& f = program.main;
  st.final_pass = final_pass;
  f.button_calc.enabled = false;
  PassResults r;
  if (final_pass == 1) {
    FlightView view(program.platform, st, flight_display(program));
    program.descent = DescentResults{};
    const bool descends = program.recovery.active();
    // Scales the pass never reaches leave the graph's extent as it was.
    GraphScales scales;
    scales.tmax = st.graph_tmax;
    scales.ymax = st.graph_ymax;
    scales.ymin = st.graph_ymin;
    if (st.write_output == 1) {
      DataPointWriter out(view, common::join_path(common::trim(st.start_dir), kDataPointFileName),
                          data_point_title_line(st.sim_title, f.comments.text),
                          data_point_settings_line(st.resolution, st.units));
      r = descends ? fly_display_pass_with_descent(setup, kept_results(st), out, &out, scales,
                                                   program.recovery, program.descent)
                   : fly_display_pass(setup, kept_results(st), out, scales);
    } else {
      r = descends ? fly_display_pass_with_descent(setup, kept_results(st), view, nullptr, scales,
                                                   program.recovery, program.descent)
                   : fly_display_pass(setup, kept_results(st), view, scales);
    }
    st.graph_tmax = scales.tmax;
    st.graph_ymax = scales.ymax;
    st.graph_ymin = scales.ymin;
    // What the display pass reached is kept even when it failed later on.
    st.burnout_alt = r.burnout_altitude;
    st.lrod_vel_mps = r.rod_velocity;
    show_descent(program);
  } else {
    FlightView view(program.platform, st);
    r = fly_pass(setup, view);
  }
  f.button_calc.enabled = true;
  if (r.completed) {
    keep_results(st, r);
  } else {
    st.calc_error = static_cast<int16_t>(r.error);
  }
  return r;
}

bool run_pass(Program& program, int16_t final_pass) {
  return fly_window_pass(program, window_flight_setup(program), final_pass).completed;
}

bool load_burns(Program& program) {
  State& st = program.state;
  for (int b = 0; b < 3; ++b) {
    BurnRecord& burn = st.burn[b];
    for (int j = 1; j <= kCurveLast; ++j) burn.curve_time[j] = burn.curve_thrust[j] = 0.0f;
    burn.delay = burn.burn_time = burn.total_weight = burn.prop_weight = 0.0f;
    burn.num_motor = 0;
  }
  for (int j = 1; j <= kCurveLast; ++j) st.curve_time[j] = st.curve_thrust[j] = 0.0f;

  for (int b = 0; b <= st.last_burn; ++b) {
    if (common::trim(st.sim.motor_name[b]).empty()) continue;
    if (!load_burn(program, b)) return false;
  }
  return true;
}

void gather_inputs(Program& program) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  PropertiesForm& d = program.props;

  for (int b = 0; b < 3; ++b) {
    if (!f.motor[b].caption.empty() && d.radio_b1.value) {
      if (sim.num_motor[b] == 0)
        sim.num_motor[b] = common::to_int16(common::text_to_number(f.num_motor[b].text));
      take_if_zero(sim.stage_cd[b], f.stage_cd[b]);
      take_if_zero(sim.stage_dia[b], f.stage_dia[b]);
      take_if_zero(sim.stage_weight[b], f.stage_weight[b]);
    }
    if (f.stage_weight[b].text.empty()) sim.stage_weight[b] = 0.0f;
    if (f.stage_dia[b].text.empty()) sim.stage_dia[b] = 0.0f;
    if (f.stage_cd[b].text.empty()) sim.stage_cd[b] = 0.0f;
    if (f.num_motor[b].text.empty()) sim.num_motor[b] = 0;
    if (f.stage_delay[b].text.empty()) sim.stage_delay[b] = 0.0f;
  }
  sim.units = stored_number(st.units);
  sim.resolution = st.resolution;
  sim.lrod_length = st.lrod_length;
  sim.comments = f.comments.text.substr(0, kCommentsChars);

  sim.check_mach = d.check_mach.value ? -1 : 0;
  sim.check_dens = d.check_dens.value ? -1 : 0;
  sim.base_drag = common::to_single(common::text_to_number(d.base_drag.text));
  double elevation = common::text_to_number(d.elevation.text);
  if (is_english(st.units)) elevation *= kMetersPerFoot;
  sim.elevation = common::to_single(elevation);

  sim.stage_sep = d.stage_sep();
  sim.burn_mode = d.burn_mode();
  // Burns that ignite with burn 1 fly in its airframe: their own boxes are emptied.
  for (int b = 0; b < 3; ++b) {
    if (!shares_first_airframe(burn_mode_of(sim.burn_mode), b)) continue;
    clear_box(f.stage_weight[b], sim.stage_weight[b]);
    clear_box(f.stage_cd[b], sim.stage_cd[b]);
    clear_box(f.stage_dia[b], sim.stage_dia[b]);
  }
  show_total_weight(program);
}

int last_burn_shown(const Program& program) {
  const MainForm& f = program.main;
  return !common::trim(f.motor[2].caption).empty()   ? 2
         : !common::trim(f.motor[1].caption).empty() ? 1
                                                     : 0;
}

FlightSetup window_flight_setup(const Program& program) { return setup_from_state(program.state); }

CdFit fit_cd(Program& program, int burn, double measured_m) {
  State& st = program.state;
  MainForm& f = program.main;
  CdFit fit;
  if (f.batch.running || program.calc_running) return fit;
  const BusyFlag busy(program.calc_running);

  try {
    gather_inputs(program);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Setup Calc");
    return fit;
  }
  st.last_burn = static_cast<int16_t>(last_burn_shown(program));
  fit.burn = burn < 0 ? apogee_burn_of(burn_mode_of(st.sim.burn_mode), st.last_burn) : burn;
  if (fit.burn < 0 || fit.burn > st.last_burn || common::trim(f.motor[fit.burn].caption).empty()) {
    fit.outcome = CdFitOutcome::no_motor;
    return fit;
  }
  if (!load_burns(program)) return fit;
  return fit_cd(window_flight_setup(program), fit.burn, measured_m, program.report);
}

void hand_over_to_graph(Program& program) {
  MainForm& f = program.main;
  f.combox.caption = "Loading Orvend Graph...";
  f.combox.visible = true;
  save_colors(program);
  program.platform.do_events_now();
  // By argument vector, never through a shell: the program is found beside ours (never
  // in the start-up directory), and runs there, where its file is.
  const bool started = program.platform.start_program({kGraphProgram, kDataPointFileName});
  f.combox.visible = false;
  if (!started) common::raise(common::kFileNotFound);
}

RunOutcome setup_calc(Program& program) {
  State& st = program.state;
  MainForm& f = program.main;
  RunOutcome outcome = RunOutcome::stopped;
  // A batch flies in the same state block: no Calc while one runs.
  if (f.batch.running || program.calc_running) return outcome;
  const BusyFlag busy(program.calc_running);
  try {
    gather_inputs(program);
    st.last_burn = static_cast<int16_t>(last_burn_shown(program));
    if (!load_burns(program)) return RunOutcome::stopped;

    st.calc_error = 0;
    const FlightSetup setup = window_flight_setup(program);
    if (!fly_window_pass(program, setup, 0).completed) return RunOutcome::first_pass_failed;
    st.write_output = f.menuoutput.checked ? 1 : 0;
    outcome = fly_window_pass(program, setup, 1).completed ? RunOutcome::completed
                                                           : RunOutcome::display_pass_failed;
    st.final_pass = 0;
    st.graph_drawn = 1;
    if (!f.menuoutput.checked) return outcome;
    hand_over_to_graph(program);
    return outcome;
  } catch (const common::RuntimeError& e) {
    f.combox.visible = false;
    f.button_calc.enabled = true;
    st.final_pass = 0;
    common::report_fault(program.platform, e.number(), "Setup Calc");
    return outcome == RunOutcome::completed ? RunOutcome::completed_with_fault : outcome;
  }
}

}  // namespace zeniloft
