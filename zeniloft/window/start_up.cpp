// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/start_up.h"

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/batch_list.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

// Brings the program to its starting state in three steps run by start_up. The defaults come
// first, because they replace the whole state and set start_dir and motor_file, from which the two
// file steps find their files. A batch list that cannot be read is reported and passed over, while
// a missing motor file ends the program. The modified flag is cleared last.
void zeniloft_load(Program& program) { start_up(program, common::current_directory()); }

void start_up(Program& program, const std::string& start_dir) {
  apply_start_up_defaults(program, start_dir);
  load_start_up_batch_list(program);
  if (!load_start_up_motor_file(program)) {
    // The window is shown before the message, as this path leaves start_up early; an empty
    // show_window is skipped.
    program.main.visible = true;
    if (program.show_window) program.show_window();
    common::report_error(program.platform, "MASTER.MOT not found.\nMust be in startup directory.",
                         "Zeniloft");
    program.platform.end_program();
    return;
  }
  // Whatever the file steps did to the flag, start-up ends with an unmodified simulation.
  program.state.modified = 0;
}

void apply_start_up_defaults(Program& program, const std::string& start_dir) {
  State& st = program.state;
  MainForm& f = program.main;
  // Every field starts afresh here, so this must precede all other writes to the state. start_dir
  // is a reference and must not be the state's own start_dir, which this line replaces.
  st = State{};
  st.version_number = common::version_number(program.version);
  f.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  f.caption = "Zeniloft " + common::format_number(st.version_number, "#.00") + " Lite";
  f.combox.rect.top = 3000;
  f.combox.rect.left = 2520;
  f.combox.visible = false;
  st.graph_drawn = 0;
  st.curve_scale_t = 1.04f;
  st.curve_scale_f = 1.07f;
  st.resolution = 0.01f;
  f.res.caption = common::float_to_text(st.resolution);
  st.sim.base_drag = 0.92f;
  st.lrod_length = 2.0f;
  // The dialog is created here and fills its boxes from the state.
  program.props.centre(program.platform.screen_width_twips(),
                       program.platform.screen_height_twips());
  st.sim.elevation = 0.0f;
  propform_load(program.props, st);
  f.Shape1.visible = false;
  f.Shape2.visible = false;
  f.Shape1.fore_color = f.Shape2.fore_color = 0x00000080;
  st.units = MeasureSystem::small_metric;
  // The menu index is the stored number of the system, so exactly one entry is checked; wire_menus
  // relies on the same numbering.
  for (int i = 0; i < 4; ++i) f.menumes_n[i].checked = i == stored_number(st.units);
  // Checked by index, not worked out from st.resolution: a new default there needs this index
  // changed with it.
  for (int i = 0; i < 4; ++i) f.menures_n[i].checked = i == 1;
  for (int i = 0; i < 5; ++i) f.menulr_n[i].checked = i == 2;  // although the rod is 2.0 m
  program.props.select_stage_sep(1);
  program.props.select_burn_mode(1);
  // gather_inputs records a checked box as -1 and an unchecked one as 0.
  program.props.check_dens.value = 1;
  program.props.check_mach.value = 1;
  f.button_next.enabled = false;
  f.button_prev.enabled = false;
  f.button_calc.enabled = false;
  f.menusave.enabled = false;
  f.menuoutput.checked = false;
  st.start_dir = start_dir;
  st.const_gas = 1.205f;
  st.const_mach = 331.46f;
  st.const_g = 9.80621f;
  // Both limits follow from const_mach, which must be set first: 331.46 gives about 265.17 here
  // and 994.38 below.
  st.mach_lo = static_cast<float>(static_cast<double>(st.const_mach) * 0.8);
  st.mach_hi = static_cast<float>(static_cast<double>(st.const_mach) * 3.0);
  set_colors(program);
  f.motorfile.caption = "MASTER";
  st.motor_file = "MASTER";
  st.modified = 0;
}

void load_start_up_batch_list(Program& program, const std::string& list_file) {
  const std::string path =
      list_file.empty() ? common::join_path(program.state.start_dir, "lastbat.set") : list_file;
  // Only the default file may be missing without a word; a list_file that was asked for goes on to
  // be read.
  if (list_file.empty() && !common::file_exists(path)) return;
  try {
    read_batch_list_file(program, path);
  } catch (const common::RuntimeError& e) {
    // An unreadable list is no reason to stop: the batch list starts with what was read.
    common::report_fault(program.platform, e.number(), "Zeniloft");
  }
}

// On false nothing has been touched, so Next and Prev stay disabled as the defaults left them, and
// telling the user is left to the caller.
bool load_start_up_motor_file(Program& program) {
  // motor_file is "MASTER" after the defaults, so this is MASTER.MOT (or a copy of it
  // whose name came out lower case).
  if (!common::file_exists(motor_file_path(program.state))) return false;
  program.main.button_next.enabled = true;
  program.main.button_prev.enabled = true;
  load_combo(program);
  return true;
}

}  // namespace zeniloft
