// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/file_commands.h"

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/record.h"
#include "common/unsaved_changes.h"
#include "zeniloft/core/flight/result_captions.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/recovery_dialog.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

void open_message(Program& program, const std::string& text) {
  common::report_error(program.platform, text, "Open");
}

constexpr const char* kOtherDirectory = "Sim files must be in the\nstartup directory.";

// Shared by Open and Save As, which differ only in the title and the save flag. Both start in the
// start-up directory, because both refuse a file chosen elsewhere.
common::FileDialogRequest sim_file_request(const Program& program, const char* title, bool save) {
  common::FileDialogRequest request;
  request.initial_dir = program.state.start_dir;
  request.file_name = "*.znl";
  request.title = title;
  request.default_ext = "ZNL";
  request.filter = "Data files (*.ZNL)|*.znl";
  request.save = save;
  return request;
}

// The directory of a chosen file, whichever way the dialog reported it.
std::string chosen_directory(const common::FileChoice& choice) {
  return choice.directory.empty() ? common::directory_of(choice.path) : choice.directory;
}

// The window's caption names the open file without its extension.
void show_file_title(Program& program, const std::string& name) {
  // The last four characters are taken as the dot and extension: "ALPHA.ZNL" has nine, so five are
  // kept and "ALPHA" is shown. The size test keeps the unsigned subtraction from wrapping around;
  // a name of four characters or fewer gives an empty title.
  program.main.caption = "Zeniloft Lite - " + name.substr(0, name.size() > 4 ? name.size() - 4 : 0);
}

// Writes the record to `name` in the start-up directory, after gathering the window's
// values; reports a failure under "Save".
bool write_sim_file(Program& program, const std::string& name) {
  State& st = program.state;
  try {
    // The order matters: the pending edit must reach the state before gather_inputs collects the
    // window's values, and both must finish before the record is encoded.
    store_pending_edit(program);
    gather_inputs(program);
    // Through a temporary file renamed over the target: a failed write leaves the old
    // file whole.
    common::write_file_atomic(common::join_path(st.start_dir, name), encode_sim_record(st.sim));
    // Runs only once the simulation file is written, and uses that file's full path, the same one
    // open_recovery is given on opening.
    save_recovery(program, common::join_path(st.start_dir, name));
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Save");
    return false;
  }
  // Cleared on success only. After a failure the changes still count as unsaved, so settle_changes
  // will ask about them again.
  st.modified = 0;
  return true;
}

}  // namespace

// Trims, drops the directory, trims again for blanks after the last separator, then cuts at the
// first dot, not the last: "A.B.MOT" gives "A". A name without a dot is kept whole, and a blank
// one gives an empty string.
std::string motor_base_name(const std::string& stored) {
  std::string name = common::trim(common::base_name(common::trim(stored)));
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void change(Program& program, int& decision) {
  decision = common::ask_save_changes(program.platform, "Zeniloft");
}

bool settle_changes(Program& program) {
  if (program.state.modified == 0) return true;
  int decision = 0;
  change(program, decision);
  // The save step is menusave_click, which turns to Save As when no file is open. Cancelling that
  // dialog gives false, which stops the command that wanted to discard the changes.
  return common::go_on_after_answer(decision, [&program] { return menusave_click(program); });
}

// sim_path holds a bare file name, which write_sim_file joins to the start-up directory. A name of
// blanks counts as no open file.
bool menusave_click(Program& program) {
  const std::string name = common::trim(program.state.sim_path);
  if (name.empty()) return menusaveas_click(program);
  return write_sim_file(program, name);
}

bool menusaveas_click(Program& program) {
  State& st = program.state;
  const std::optional<common::FileChoice> choice =
      program.platform.file_dialog(sim_file_request(program, "Save Zeniloft File", true));
  if (!choice) return false;
  // Prefers the title the dialog reported and falls back on the path. Either way base_name strips
  // a directory part, so st.sim_path stays a bare name.
  const std::string name =
      common::base_name(choice->file_title.empty() ? choice->path : choice->file_title);
  if (common::trim(name).empty()) return false;
  // Simulation files live in the start-up directory, where Open looks for them.
  if (!common::same_directory(chosen_directory(*choice), common::trim(st.start_dir))) {
    common::report_error(program.platform, kOtherDirectory, "Save");
    return false;
  }
  // The state takes the new name only after the write succeeded. A failed Save As leaves the
  // window attached to the file it had before.
  if (!write_sim_file(program, name)) return false;
  st.sim_path = name;
  st.sim_title = name;
  show_file_title(program, name);
  program.main.menusave.enabled = true;
  return true;
}

// Open after the dialog: the chosen file read, shown and its first motor drawn.
bool open_chosen_file(Program& program, const common::FileChoice& chosen);

bool menuopen_click(Program& program) {
  if (refused_while_flying(program, "Open")) return false;
  try {
    clear_graph(program);
    // Unsaved changes are settled before the file dialog appears, while the record still holds
    // them; open_chosen_file later overwrites it.
    if (!settle_changes(program)) return false;
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Open");
    return false;
  }
  const std::optional<common::FileChoice> choice =
      program.platform.file_dialog(sim_file_request(program, "Open Zeniloft File", false));
  if (!choice) return false;
  return open_chosen_file(program, *choice);
}

// Joins menuopen_click's path after its dialog, so the same checks on the file apply. It does not
// ask about unsaved changes or test for a running flight; a caller that may have either must deal
// with it first.
bool open_sim_file(Program& program, const std::string& path) {
  // A name without a folder, or a relative path, is taken from the start-up directory.
  const std::string full = !path.empty() && path.front() == '/'
                               ? path
                               : common::join_path(program.state.start_dir, path);
  return open_chosen_file(
      program, common::FileChoice{full, common::directory_of(full), common::base_name(full)});
}

// Checks the choice, loads the record, shows it, draws burn 1's motor and only then enables the
// commands. It returns true only when all of these steps were passed.
bool open_chosen_file(Program& program, const common::FileChoice& chosen) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  const common::FileChoice* choice = &chosen;
  try {
    const std::string name =
        common::base_name(choice->file_title.empty() ? choice->path : choice->file_title);
    st.sim_title = name;
    if (common::trim(name).empty()) return false;
    const std::string dir = chosen_directory(*choice);
    // Existence is tested before the directory, so a missing file in another folder is reported as
    // not found rather than as misplaced.
    if (!common::file_exists(common::join_path(dir, name))) {
      open_message(program, "File not found");
      return false;
    }
    if (!common::same_directory(dir, common::trim(st.start_dir))) {
      open_message(program, kOtherDirectory);
      return false;
    }
    st.sim_path = name;
    // The whole record is replaced in one assignment, made only after reading and decoding both
    // succeeded. If either throws, the previous record's values are still in place.
    sim = decode_sim_record(
        common::read_file(common::join_path(st.start_dir, name), kSimFileRecordSize));
    open_recovery(program, common::join_path(st.start_dir, name));
    // Motor files are only ever looked up in the start-up directory.
    for (std::string& file : sim.motor_file) file = common::base_name(file);

    st.modified = 0;
    refresh_inputs(program);
    // The directory part went before refresh_inputs; here the extension goes too, so "MASTER.MOT"
    // becomes "MASTER" before the motor lookup that follows.
    for (int b = 0; b < 3; ++b) sim.motor_file[b] = motor_base_name(sim.motor_file[b]);
    // Burn 1's motor, from its file; a curve that cannot be drawn still opens.
    if (show_burn_motor(program, 0, ListReload::always) == MotorLookup::stopped) return false;

    show_file_title(program, name);
    f.button_calc.enabled = true;
    f.menusave.enabled = true;
    f.menumotormode.enabled = true;
    f.menuweightmode.enabled = true;
    f.menucdmode.enabled = true;
    // These panels still show the results of the simulation open before. Clearing them also
    // matters to menumes_click, which rewrites only panels that are not empty. The kind is checked
    // before the cast because find returns a general control.
    for (const PanelCaption& panel : kResultPanels) {
      common::Control* label = f.find(panel.name);
      if (label != nullptr && label->kind == common::ControlKind::label)
        static_cast<common::Label*>(label)->caption.clear();
    }
    for (int i = 0; i < 4; ++i) f.wgt_label[i].caption = weight_unit_label(st.units);
    for (int i = 0; i < 3; ++i) f.in_label[i].caption = length_unit_label(st.units);
    program.shown.panel_units = PanelUnits{};
    // Reset a second time so that nothing the display steps above may have marked as changed
    // counts as an edit by the user.
    st.modified = 0;
    return true;
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Open");
    return false;
  }
}

}  // namespace zeniloft
