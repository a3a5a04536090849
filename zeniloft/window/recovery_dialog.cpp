// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/recovery_dialog.h"

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/number_text.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/recovery_file.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/recovery_form.h"

namespace zeniloft {

namespace {

// Ties the recovery form to the running program. The click handlers fill the form from
// `program.recovery` and replace that value when OK reads a valid one, while open and save keep it
// in a companion file in the simulation file's own directory. The descent results are a separate
// value, which show_descent turns into a caption and tooltip; opening a file resets them.
std::string sidecar_path(const std::string& sim_path) {
  return common::join_path(common::directory_of(sim_path),
                           recovery_file_name(common::base_name(sim_path)));
}

}  // namespace

void menurecovery_click(Program& program) {
  if (refused_while_flying(program, "Recovery")) return;
  recovery_form_fill(program.recovery_form, program.recovery);
  program.platform.show_modal(program.recovery_form);
}

void recovery_ok_click(Program& program) {
  std::string problem;
  const std::optional<Recovery> r = recovery_form_read(program.recovery_form, problem);
  if (!r) {
    common::report_error(program.platform, problem, "Recovery");
    return;
  }
  // Reached only after a successful read, so a rejected form leaves the stored recovery and the
  // flag alone. propform_close tests the same `modified` flag before it takes the constants.
  program.recovery = *r;
  program.state.modified = 1;
  program.recovery_form.hide();
}

// Typed text stays in the hidden boxes, but menurecovery_click refills them from
// `program.recovery` before the next showing.
void recovery_cancel_click(Program& program) { program.recovery_form.hide(); }

void open_recovery(Program& program, const std::string& sim_path) {
  program.recovery = read_recovery_file(sidecar_path(sim_path));
  // The old results belong to the simulation shown before; without the reset its descent would
  // stay under the new one.
  program.descent = DescentResults{};
  show_descent(program);
}

void save_recovery(const Program& program, const std::string& sim_path) {
  const std::string path = sidecar_path(sim_path);
  // An inactive recovery still overwrites an existing file, otherwise the next open would bring
  // the removed device back.
  if (program.recovery.active() || common::file_exists(path))
    common::write_file_atomic(path, encode_recovery(program.recovery));
}

void show_descent(Program& program) {
  common::Label& line = program.main.descent;
  const DescentResults& d = program.descent;
  line.visible = d.flown;
  if (!d.flown) {
    line.caption.clear();
    line.tooltip.clear();
    return;
  }
  const bool english = is_english(program.state.units);
  // One factor serves lengths and speeds because the seconds are the same in both systems.
  const double per_m = english ? kFeetPerMeter : 1.0;
  const char* len = english ? " ft" : " m";
  const char* speed_unit = english ? " ft/s" : " m/s";
  auto speed = [&](double v) { return common::fixed_text(v * per_m, 1) + speed_unit; };
  auto length = [&](double x) { return common::fixed_text(x * per_m, 0) + len; };
  auto seconds = [](double t) { return common::fixed_text(t, 1) + " s"; };

  std::string first, second;
  // A flight still in the air is sorted out first, so both later branches can quote a landing
  // speed and total time.
  if (!d.landed) {
    first = "Descent " + speed(d.descent_rate);
    second = "Not down after " + seconds(kLongestFlight);
  } else if (!d.deployed) {
    first = "Lands before ejection at " + speed(d.landing_speed);
    second = "Total " + seconds(d.total_time);
  } else {
    first = "Descent " + speed(d.descent_rate) + ", lands " + speed(d.landing_speed);
    second = "Total " + seconds(d.total_time) + ", drift " + length(d.drift);
  }
  line.caption = first + "\n" + second;
  std::string tip;
  if (d.deployed)
    tip = "Opens at " + length(d.deploy_alt) + ", " + speed(d.deploy_speed) + ", " +
          seconds(d.deploy_time) + " after lift-off";
  if (d.main_opened) tip += "; main at " + length(d.main_alt);
  if (d.landed) {
    if (d.deployed) tip += "; " + seconds(d.descent_time) + " under canopy";
    // The tip is still empty here after a landing without deployment, so the energy then starts it
    // without a separator.
    tip += (tip.empty() ? "" : "; ") + common::fixed_text(d.landing_energy, 1) + " J at landing";
  }
  tip += "; mass " + common::fixed_text(d.mass * 1000.0, 1) + " g";
  line.tooltip = tip;
}

}  // namespace zeniloft
