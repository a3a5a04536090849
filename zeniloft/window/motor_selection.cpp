// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/motor_selection.h"

#include <cctype>
#include <optional>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/text.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

// Moves through the motor list and ties its motors to the three burn rows. button_input_click
// copies the selected designation and the file and record captions into a row, and motor_click
// goes the other way, from the row back to the curve display. A row lives both in the form's boxes
// and in the arrays of sim, so the handlers that fill or clear it write both. Filling a row,
// clearing it and choosing another file first ask refused_while_flying, before anything is
// changed.
constexpr const char* kMotorTitle = "Motor";
constexpr const char* kEditTitle = "Start Quillan";

// Only the first character after trimming is tested, so "0" and "0.75" both count as not filled
// in, while "12" does not.
bool empty_or_zero(const std::string& text) {
  const std::string t = common::trim(text);
  return t.empty() || t.front() == '0';
}

// The number `recnum` shows, or nothing when it shows none.
std::optional<double> shown_record(const Program& program) {
  // A leading digit is required, so a blank caption or one starting with a sign gives no number.
  // "0" does count as a number: from there Next selects record 1, and Prev asks for -1, which
  // select_record ignores.
  const std::string shown = common::trim(program.main.recnum.caption);
  if (shown.empty() || !std::isdigit(static_cast<unsigned char>(shown.front())))
    return std::nullopt;
  return common::text_to_number(shown);
}

// Selects the line of 1-based record `rec` when the list has it (the selection handler
// reads and draws the record).
void select_record(Program& program, double rec) {
  // The range is tested on the double, before the cast to int. In a list of 12 lines a request for
  // 13 or 0 does nothing, so Next and Prev stop at the ends and do not wrap round.
  if (rec < 1 || rec > program.main.motordes.list_count()) return;
  select_motor_line(program, static_cast<int>(rec) - 1);
}

// Row b takes the text and value of row b - 1 when it holds nothing yet (or a number
// below 1, as a fresh row often does).
void fill_from_row_above(std::array<common::TextBox, 3>& boxes,
                         std::array<float, kBurnSlots>& values, int b) {
  // b must be at least 1, because the row above is read at b - 1. The value is converted from the
  // copied text rather than taken from values[b - 1], so box and number agree.
  if (!empty_or_zero(boxes[b].text)) return;
  boxes[b].text = boxes[b - 1].text;
  values[b] = common::to_single(common::text_to_number(boxes[b].text));
}

}  // namespace

std::vector<std::string> quillan_arguments(const std::string& motor_file,
                                           const std::string& record) {
  return {kCurveEditorProgram, common::trim(motor_file), common::trim(record)};
}

void button_next_click(Program& program) {
  const std::optional<double> rec = shown_record(program);
  if (rec) select_record(program, *rec + 1);
}

void button_prev_click(Program& program) {
  const std::optional<double> rec = shown_record(program);
  if (rec) select_record(program, *rec - 1);
}

void button_input_click(Program& program, int b) {
  if (b < 0 || b > 2) return;
  if (refused_while_flying(program, kMotorTitle)) return;
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  try {
    const std::string d = selected_designation(f.motordes);
    f.motor[b].caption = d;
    sim.motor_name[b] = d;
    sim.motor_file[b] = common::trim(f.motorfile.caption);
    // The record number comes from the caption, which motordes_click and show_burn_motor keep up
    // to date with the list.
    sim.recnum[b] = common::to_int16(common::text_to_number(f.recnum.caption));
    sim.resolution = st.resolution;
    f.button_calc.enabled = true;
    f.menucdmode.enabled = true;
    f.menumotormode.enabled = true;
    f.menuweightmode.enabled = true;
    st.modified = 1;

    // A count of 0 is treated as missing and becomes 1. The delay below is replaced only when its
    // box is blank, since 0 is a proper delay.
    if (empty_or_zero(f.num_motor[b].text)) {
      f.num_motor[b].text = "1";
      sim.num_motor[b] = 1;
    }
    if (common::trim(f.stage_delay[b].text).empty()) {
      f.stage_delay[b].text = "0";
      sim.stage_delay[b] = 0.0f;
    }
    if (b == 0) {
      // Burn 1 always starts at lift-off.
      f.stage_delay[0].text = "0";
      sim.stage_delay[0] = 0.0f;
      // Only a blank box gets the default drag coefficient, so a 0 that was typed in stays.
      if (common::trim(f.stage_cd[0].text).empty()) {
        f.stage_cd[0].text = "0.75";
        sim.stage_cd[0] = 0.75f;
      }
    } else {
      // When the burns share the first airframe, this row's weight, diameter and drag coefficient
      // are not filled from above.
      if (shares_first_airframe(burn_mode_of(program.props.burn_mode()), b)) return;
      fill_from_row_above(f.stage_weight, sim.stage_weight, b);
      fill_from_row_above(f.stage_dia, sim.stage_dia, b);
      fill_from_row_above(f.stage_cd, sim.stage_cd, b);
      // This runs after the fills, so a weight just copied down is already in place.
      show_total_weight(program);
    }
    f.set_focus(f.num_motor[b]);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), kMotorTitle);
  }
}

// The panel's caption tells whether the row has a motor: button_input_click fills it and
// motor_dbl_click blanks it. The lookup's result is dropped because nothing here depends on how
// far it got.
void motor_click(Program& program, int b) {
  if (b < 0 || b > 2) return;
  if (common::trim(program.main.motor[b].caption).empty()) return;
  show_burn_motor(program, b, ListReload::other_file_checked);
}

void motor_dbl_click(Program& program, int b) {
  if (b < 0 || b > 2) return;
  if (refused_while_flying(program, kMotorTitle)) return;
  SimRecord& sim = program.state.sim;
  MainForm& f = program.main;
  f.motor[b].caption.clear();
  for (common::TextBox* box :
       {&f.num_motor[b], &f.stage_weight[b], &f.stage_dia[b], &f.stage_cd[b], &f.stage_delay[b]})
    box->text.clear();
  sim.motor_name[b].clear();
  sim.motor_file[b].clear();
  // Record 0 stands for no record, the same value motordes_click uses when no line is selected.
  sim.recnum[b] = 0;
  sim.num_motor[b] = 0;
  sim.stage_delay[b] = 0.0f;
  sim.stage_dia[b] = 0.0f;
  sim.stage_weight[b] = 0.0f;
  sim.stage_cd[b] = 0.0f;
  try {
    show_total_weight(program);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), kMotorTitle);
  }
}

void menumotor_click(Program& program) {
  State& st = program.state;
  MainForm& f = program.main;
  if (refused_while_flying(program, kMotorTitle)) return;
  try {
    common::FileDialogRequest request;
    request.initial_dir = st.start_dir;
    request.file_name = "*.mot";
    request.title = "Open Motor Data File";
    request.filter = "Data files (*.MOT)|*.mot";
    const std::optional<common::FileChoice> choice = program.platform.file_dialog(request);
    if (!choice) return;

    // The dialog's file title is preferred, and the path serves when the title is empty; either
    // way only the base name is kept.
    const std::string name = common::trim(
        common::base_name(choice->file_title.empty() ? choice->path : choice->file_title));
    if (name.empty()) return;
    const std::string dir =
        choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
    if (!common::file_exists(common::join_path(dir, name))) {
      common::report_error(program.platform, "File not found", kMotorTitle);
      return;
    }
    // check_motor_file builds its path from the start-up directory and a base name, so a file
    // elsewhere could not be found again by its name.
    if (!common::same_directory(dir, common::trim(st.start_dir))) {
      common::report_error(program.platform, "Motor files must be in the\nstartup directory.",
                           kMotorTitle);
      return;
    }
    // The name less its extension (".mot"); a name too short to have one is refused
    // as an invalid argument.
    if (name.size() < 4) common::raise(common::kInvalidProcedureCall);
    // "alpha.mot" becomes "ALPHA". A name of just ".mot" leaves an empty base, and the command
    // ends without a message.
    const std::string base = common::upper(common::trim(name.substr(0, name.size() - 4)));
    if (base.empty()) return;
    // A chosen file that the base name does not lead back to (another extension) or
    // that cannot be read is reported here, and the file shown stays.
    check_motor_file(program, base);

    // State and list change only from here on, after the checks above have passed. load_combo
    // reads the name from st.motor_file, so it must be set first.
    st.motor_file = base;
    load_combo(program);
    draw(program);
    f.recnum.caption = "1";
    f.motorfile.caption = st.motor_file;
    // Program's constructor starts both buttons disabled.
    f.button_next.enabled = true;
    f.button_prev.enabled = true;
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), kMotorTitle);
  }
}

void button_edit_click(Program& program) {
  MainForm& f = program.main;
  const int answer =
      program.platform.message_box("You want to edit this motor?", common::MsgButtons::ok_cancel,
                                   common::MsgIcon::information, kEditTitle);
  if (answer != common::kAnswerOk) return;
  f.combox.caption = "Loading Quillan...";
  f.combox.visible = true;
  // Pending events are processed now so that the loading message can appear before the program is
  // started.
  program.platform.do_events_now();
  const bool started =
      program.platform.start_program(quillan_arguments(f.motorfile.caption, f.recnum.caption));
  // The message is hidden whether or not the start worked, and before a failure is reported.
  f.combox.visible = false;
  if (!started) common::report_fault(program.platform, common::kFileNotFound, kEditTitle);
}

void motordes_lost_focus(Program& program) {
  program.main.motordes.back_color = common::kSysWindowBackground;
}

}  // namespace zeniloft
