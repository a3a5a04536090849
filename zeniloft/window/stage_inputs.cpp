// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/stage_inputs.h"

#include <string>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

// Carries what is typed into the burn rows and the comments box over into state.sim. Each key in a
// row passes through typed, which sets modified and lets filter_key drop characters; the text
// becomes a number only in a lost-focus handler, where store_guarded reports a value that does not
// fit. That handler runs when a box loses the focus, or in place through store_pending_edit, which
// then calls the got-focus handler to bring the yellow mark back.
void store_pending_edit(Program& program) {
  common::Control* focused = program.main.focused();
  if (focused == nullptr || focused->kind != common::ControlKind::text_box) return;
  if (focused->on_lost_focus) focused->on_lost_focus();
  if (program.main.focused() == focused && focused->on_got_focus) focused->on_got_focus();
}

namespace {

using common::TextBox;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr std::size_t kCommentsLength = 80;

// A value typed into a box that does not fit its field (a motor count of 99999, a
// weight of 1E+300) is refused with the runtime's report; the field keeps its value.
void report_input_fault(Program& program, const common::RuntimeError& e) {
  common::report_fault(program.platform, e.number(), "Stage Input");
}

// A conversion that raises does so before the assignment inside store is made, which is why the
// field is untouched. Only common::RuntimeError is caught.
template <class Store>
void store_guarded(Program& program, Store store) {
  try {
    store();
  } catch (const common::RuntimeError& e) {
    report_input_fault(program, e);
  }
}

bool blank(const std::string& text) { return common::trim(text).empty(); }

// Any key counts as an edit, even one that the filter then drops.
void typed(Program& program, KeyFilter filter, int& key) {
  program.state.modified = 1;
  filter_key(filter, key);
}

float stored_single(const TextBox& box) {
  return common::to_single(common::text_to_number(box.text));
}

// An empty drag-coefficient or diameter box keeps the value stored before.
void store_if_not_empty(Program& program, TextBox& box, float& field) {
  box_lost_focus(box);
  // The old value lasts until gather_inputs, which sets the field to 0 if the box is still empty.
  if (box.text.empty()) return;
  store_guarded(program, [&] { field = stored_single(box); });
}

}  // namespace

void num_motor_key_press(Program& program, int, int& key) {
  typed(program, KeyFilter::digits, key);
}
void stage_delay_key_press(Program& program, int, int& key) {
  typed(program, KeyFilter::signed_decimal, key);
}
void stage_cd_key_press(Program& program, int, int& key) {
  typed(program, KeyFilter::decimal, key);
}
void stage_dia_key_press(Program& program, int, int& key) {
  typed(program, KeyFilter::decimal, key);
}
void stage_weight_key_press(Program& program, int, int& key) {
  typed(program, KeyFilter::decimal, key);
}

void num_motor_lost_focus(Program& program, int i) {
  TextBox& box = program.main.num_motor[i];
  box_lost_focus(box);
  store_guarded(program, [&] {
    program.state.sim.num_motor[i] = common::to_int16(common::text_to_number(box.text));
  });
}

void stage_delay_lost_focus(Program& program, int i) {
  MainForm& f = program.main;
  TextBox& box = f.stage_delay[i];
  // Burn 1's box never turns yellow, so there is no mark to take off, and its own colour must
  // stay.
  if (i != 0) box_lost_focus(box);
  // This runs for every row and before the store below: a "5" typed for burn 1 is back to "0" when
  // it is converted, so 0 is stored.
  f.stage_delay[0].text = "0";
  if (blank(box.text)) box.text = "0";
  store_guarded(program, [&] { program.state.sim.stage_delay[i] = stored_single(box); });
}

void stage_cd_lost_focus(Program& program, int i) {
  store_if_not_empty(program, program.main.stage_cd[i], program.state.sim.stage_cd[i]);
}

void stage_dia_lost_focus(Program& program, int i) {
  store_if_not_empty(program, program.main.stage_dia[i], program.state.sim.stage_dia[i]);
}

// An empty weight box stores 0; the total follows.
void stage_weight_lost_focus(Program& program, int i) {
  TextBox& box = program.main.stage_weight[i];
  box_lost_focus(box);
  store_guarded(program, [&] {
    // The weight is stored before the total is formed, so a sum that raises is reported while the
    // record keeps the new weight.
    program.state.sim.stage_weight[i] = stored_single(box);
    show_total_weight(program);
  });
}

// Judges one character without seeing the rest of the text; making a number of the whole is left
// to text_to_number.
void filter_key(KeyFilter filter, int& key) {
  if (key == kEnter) {
    key = 0;  // KeyDown has already moved the focus on
    return;
  }
  // Backspace lies below '0' and would be dropped by the last test.
  if (key == kBackspace) return;
  if (key == '.' && filter != KeyFilter::digits) return;
  if (key == '-' && filter == KeyFilter::signed_decimal) return;
  if (key < '0' || key > '9') key = 0;
}

void show_total_weight(Program& program) {
  MainForm& f = program.main;
  if (f.stage_weight[0].text.empty()) {
    f.stage_weight[0].text = "0";
    return;
  }
  double total = 0.0;
  // The sum reads the boxes, not the record: "12.5", "" and "3" show 15.5.
  for (const common::TextBox& box : f.stage_weight) total += common::text_to_number(box.text);
  f.total_weight.caption = common::format_number(common::checked(total), "0.0");
}

void box_got_focus(TextBox& box) { box.back_color = common::kYellow; }
void box_lost_focus(TextBox& box) { box.back_color = common::kSysWindowBackground; }

void enter_moves_focus(Program& program, common::Control& next, int key_code) {
  if (key_code == kEnter) program.main.set_focus(next);
}

void comments_key_press(Program& program, int& key) {
  program.state.modified = 1;
  if (key == kEnter) {
    key = 0;
    // The KeyDown of this box only stores the line, so the focus is moved here.
    program.main.set_focus(program.main.button_calc);
  }
}

// Enter applies the line (as the record holds it: 80 characters) and moves on.
void comments_key_down(Program& program, int key_code) {
  if (key_code != kEnter) return;
  std::string text = program.main.comments.text.substr(0, kCommentsLength);
  // "Abc" is stored as 3 letters and 77 blanks.
  text.resize(kCommentsLength, ' ');
  program.state.sim.comments = text;
}

}  // namespace zeniloft
