// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/fit_cd_dialog.h"

#include <vector>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/number_text.h"
#include "common/platform.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/fit_cd_form.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

constexpr const char* kTitle = "Fit Cd";

bool in_feet(const FitCdForm& form) { return form.unit_ft.value; }

// Drops the stored fit and disables "Use this Cd" together, so that the button is not offered
// without a fit behind it.
void no_result(FitCdForm& form) {
  form.fit.reset();
  form.button_use.enabled = false;
}

}  // namespace

void menufitcd_click(Program& program) {
  if (refused_while_flying(program, kTitle)) return;
  // A box being typed in keeps its value, as before Calc.
  store_pending_edit(program);
  FitCdForm& d = program.fitcd;
  std::vector<std::string> motors;
  // Burns without a motor are passed on too, because fitform_show takes the burn number from the
  // position in this list.
  for (const auto& m : program.main.motor) motors.push_back(m.caption);
  fitform_show(d, motors, program.state.sim.burn_mode, program.state.units);
  if (d.burns.empty()) {
    program.platform.message_box("No burn has a motor: choose a motor, then fit its Cd.",
                                 common::MsgButtons::ok, common::MsgIcon::information, kTitle);
    return;
  }
  d.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  d.set_focus(d.apogee);
  program.platform.show_modal(d);
}

void fitcd_log_click(Program& program) {
  FitCdForm& d = program.fitcd;
  common::FileDialogRequest request;
  request.title = "Altimeter log";
  request.initial_dir = program.state.start_dir;
  request.filter =
      "Altimeter logs (*.csv;*.txt;*.tsv;*.log)|*.csv;*.txt;*.tsv;*.log|All files (*.*)|*.*";
  const std::optional<common::FileChoice> choice = program.platform.file_dialog(request);
  if (!choice) return;
  const LogApogee a = log_apogee(choice->path);
  // The line is shown for a log that failed as well. In that case the function returns below,
  // before the apogee box or an earlier fit is touched.
  d.log_name.caption = a.said;
  if (!a.meters) {
    program.platform.message_box(a.said, common::MsgButtons::ok, common::MsgIcon::exclamation,
                                 kTitle);
    return;
  }
  // The log gives metres, the box holds the unit chosen: 201.6 m is entered as 661.42 when feet
  // are selected.
  const double shown = in_feet(d) ? *a.meters / kMetersPerFoot : *a.meters;
  d.apogee.text = common::fixed_text(shown, 2);
  no_result(d);
  d.result.caption.clear();
}

void fitcd_fit_click(Program& program) {
  FitCdForm& d = program.fitcd;
  // Comes first, so that each early return below leaves no older fit that could still be used.
  no_result(d);
  const MeasuredApogee measured = measured_apogee(d);
  if (!measured.meters) {
    d.result.caption = measured.problem;
    return;
  }
  const int burn = chosen_burn(d);
  if (burn < 0) {
    d.result.caption = "Choose the burn whose Cd is fitted.";
    return;
  }
  d.result.caption = "Fitting...";
  // Lets the window process its events, so "Fitting..." can appear before fit_cd takes over.
  program.platform.do_events_now();
  const CdFit fit = fit_cd(program, burn, *measured.meters);
  // stage_cd has entries for burns 0 to 2. A fit without a valid burn, such as -1, reads entry 0
  // instead, merely to have an old Cd to pass on.
  const int cd_burn = fit.cd_burn >= 0 && fit.cd_burn < 3 ? fit.cd_burn : 0;
  const double old_cd = program.state.sim.stage_cd[static_cast<std::size_t>(cd_burn)];
  d.result.caption = fit_result_text(fit, *measured.meters, old_cd, in_feet(d));
  // The range is tested again because fitcd_use_click indexes the Cd boxes and the record with
  // cd_burn and does no check of its own.
  if (fit.outcome == CdFitOutcome::fitted && fit.cd_burn >= 0 && fit.cd_burn < 3) {
    d.fit = fit;
    d.button_use.enabled = true;
  }
}

void fitcd_use_click(Program& program) {
  FitCdForm& d = program.fitcd;
  if (!d.fit) return;
  const CdFit fit = *d.fit;
  MainForm& f = program.main;
  common::TextBox& box = f.stage_cd[static_cast<std::size_t>(fit.cd_burn)];
  // As typed into the box and left: the text, then the value it stores.
  box.text = common::fixed_text(fit.cd, 5);
  try {
    // The record takes the fitted value rounded to single, not the five decimals shown in the box.
    program.state.sim.stage_cd[static_cast<std::size_t>(fit.cd_burn)] = common::to_single(fit.cd);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), kTitle);
    return;
  }
  // Marks the simulation as changed, so settle_changes asks before Open or closing discards the
  // new Cd.
  program.state.modified = 1;
  d.fit.reset();
  d.hide();
}

void fitcd_cancel_click(Program& program) {
  no_result(program.fitcd);
  program.fitcd.hide();
}

void fitcd_inputs_changed(Program& program) {
  FitCdForm& d = program.fitcd;
  // Without a stored fit the result line is left alone, so a message saying why no Cd was found
  // stays readable while the inputs are corrected.
  if (!d.fit) return;
  no_result(d);
  d.result.caption.clear();
}

}  // namespace zeniloft
