// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/motor_list_box.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

// Fills the motor list from a motor file, moves the selection in it and shows the selected motor's
// curve. select_motor_line runs motordes_click, which turns the 0-based line into a 1-based record
// number, reads that record and draws it; mark_motor_line moves the selection alone. load_combo
// notes the file it listed in shown.list_file, and show_burn_motor compares a burn's file with
// that note to decide on a reload. The lookups compare designations, so a record number that no
// longer fits is corrected from the list.
std::string selected_designation(const common::ComboBox& motordes) {
  const int i = motordes.list_index;
  if (i < 0 || i >= motordes.list_count()) return "";
  return line_designation(motordes.items[static_cast<std::size_t>(i)]);
}

bool mark_motor_line(common::ComboBox& combo, int index) {
  if (index < 0 || index >= combo.list_count()) return false;
  combo.list_index = index;
  combo.text = combo.items[static_cast<std::size_t>(index)];
  return true;
}

void select_motor_line(Program& program, int index) {
  if (mark_motor_line(program.main.motordes, index)) motordes_click(program);
}

void motordes_click(Program& program) {
  const common::ComboBox& combo = program.main.motordes;
  const bool selected = combo.list_index >= 0 && combo.list_index < combo.list_count();
  // The list never holds more lines than a record number can address.
  int16_t rec = selected ? static_cast<int16_t>(std::min(combo.list_index + 1, kMaxMotorLines)) : 0;
  program.main.recnum.caption = std::to_string(rec);
  // A record not read is not drawn: the state still holds the previous motor.
  if (get_motor_record(program, rec)) draw(program);
}

void load_combo(Program& program) {
  State& st = program.state;
  // A blank file name is no error here: the lines and shown.list_file stay as they are and nothing
  // is reported.
  if (common::trim(st.motor_file).empty()) return;
  common::ComboBox& combo = program.main.motordes;
  try {
    // Only the records the list can hold are read, however large the file.
    const std::vector<unsigned char> bytes = common::read_file(
        motor_file_path(st), static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize);
    const long count =
        std::min(motor_record_count(bytes.size()), static_cast<long>(kMaxMotorLines));
    // Clearing waits until read_file has returned. An error raised there leaves the old lines
    // together with the old list_file, which still names the file they came from.
    combo.clear();
    program.shown.list_file = common::trim(st.motor_file);
    combo.items.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
      st.motor_rec = decode_motor_record(
          bytes.data() + static_cast<std::size_t>(i) * kMotorRecordSize, kMotorRecordSize);
      combo.add_item(motor_line(st.motor_rec));
    }
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Load Combo");
    return;
  } catch (const std::bad_alloc&) {
    common::report_fault(program.platform, common::kOutOfMemory, "Load Combo");
    return;
  }
  if (combo.list_count() > 0) select_motor_line(program, 0);
}

namespace {

// find_combo, the line found selected as a click selects it (`click`), or only marked.
bool find_motor_line(Program& program, int16_t& pos, bool click) {
  State& st = program.state;
  const common::ComboBox& combo = program.main.motordes;
  // The flag and the position are reset first, so nothing from an earlier search survives this
  // one.
  program.shown.motor_found = 0;
  pos = 0;
  const std::string wanted = common::trim(st.motor_name);
  const int lines = std::min(combo.list_count(), kMaxMotorLines);
  for (int i = 0; i < lines; ++i) {
    // The match is exact, and the first matching line wins when a designation occurs twice. A
    // match at i = 4 gives pos = 5.
    if (line_designation(combo.items[static_cast<std::size_t>(i)]) == wanted) {
      pos = static_cast<int16_t>(i + 1);
      if (click) {
        select_motor_line(program, i);
      } else {
        mark_motor_line(program.main.motordes, i);
      }
      program.shown.motor_found = 1;
      return true;
    }
  }
  program.platform.beep();
  program.platform.message_box(wanted + " not found in " + common::trim(st.motor_file) + ".MOT",
                               common::MsgButtons::ok, common::MsgIcon::exclamation, "Find Combo");
  // The selection has not been moved at this point, although pos names record 1.
  pos = 1;
  return false;
}

}  // namespace

bool find_combo(Program& program, int16_t& pos) { return find_motor_line(program, pos, true); }

// The selected line's designation goes along with the record number, so the selection must already
// stand on the wanted line when this is called.
bool get_motor_record(Program& program, int16_t& rec) {
  return get_motor_record(program.state, rec, selected_designation(program.main.motordes),
                          program.report);
}

// The limit of 0 bytes asks for none of the contents; the call is made for the error it raises.
void check_motor_file(const Program& program, const std::string& base) {
  common::read_file(motor_file_path(program.state.start_dir, base), 0);
}

// The steps build on each other: list the burn's file, mark its line, compare designations, then
// read and draw. b indexes the burn arrays without a check, so the caller must keep it in 0..2.
MotorLookup show_burn_motor(Program& program, int b, ListReload reload, bool clear_without_record) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  const std::string file = common::trim(sim.motor_file[b]);
  const bool other = file != program.shown.list_file;
  if (reload == ListReload::always ||
      (reload == ListReload::other_file && (other || f.motordes.list_count() == 0)) ||
      (reload == ListReload::other_file_checked && other)) {
    if (reload == ListReload::other_file_checked) {
      // The list and its label must keep showing the same file, so a file that cannot
      // be listed is found out before either changes.
      try {
        check_motor_file(program, file);
      } catch (const common::RuntimeError& e) {
        common::report_fault(program.platform, e.number(), "Load Combo");
        return MotorLookup::stopped;
      }
    }
    // load_combo takes the path from st.motor_file, so the name is set before the call. Its
    // selection of the first line runs the handler, so the file's first motor may be drawn before
    // the burn's own.
    st.motor_file = file;
    f.motorfile.caption = file;
    load_combo(program);
  }
  int16_t rec = sim.recnum[b];
  // The burn's line is only marked: its record is read and drawn once, below.
  if (rec >= 1 && rec <= f.motordes.list_count()) {
    mark_motor_line(f.motordes, rec - 1);
  } else if (rec == 0 && clear_without_record) {
    // Without a selection selected_designation returns "", which differs from any motor name that
    // is not blank and so forces the search below.
    f.motordes.list_index = -1;
    f.motordes.text.clear();
  }
  st.motor_name = common::trim(sim.motor_name[b]);
  if (st.motor_name != selected_designation(f.motordes)) {
    if (!find_motor_line(program, rec, false)) return MotorLookup::stopped;
    sim.recnum[b] = rec;
  }
  f.recnum.caption = std::to_string(rec);
  // A record not read leaves the previous motor in the state: it must not fly.
  if (!get_motor_record(program, rec) || rec == 0) return MotorLookup::stopped;
  return draw(program) ? MotorLookup::drawn : MotorLookup::read;
}

bool draw(Program& program) {
  MainForm& f = program.main;
  // Without a canvas the drawing goes to this empty one, so the captions are still worked out and
  // shown.
  common::NullCanvas no_canvas;
  common::Canvas& canvas = f.Picture1.canvas ? *f.Picture1.canvas : no_canvas;
  const std::optional<CurveCaptions> shown =
      draw(program.state, canvas, common::resolve_color(f.Picture1.fore_color), program.report);
  if (!shown) return false;
  f.impulse_total.caption = shown->impulse_total;
  f.impulse_average.caption = shown->impulse_average;
  f.burn_time.caption = shown->burn_time;
  f.max_thrust.caption = shown->max_thrust;
  f.motormfg.caption = shown->mfg;
  f.motorcomments.caption = shown->description;
  f.Picture1.tooltip = shown->name;
  return true;
}

}  // namespace zeniloft
