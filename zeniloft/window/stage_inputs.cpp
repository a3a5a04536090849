#include "zeniloft/window/stage_inputs.h"

#include <string>

#include "common/errors.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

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
  program.platform.message_box(common::error_report_text(e.number()), common::MsgButtons::ok,
                               common::MsgIcon::critical, "Stage Input");
}

template <class Store>
void store_guarded(Program& program, Store store) {
  try {
    store();
  } catch (const common::RuntimeError& e) {
    report_input_fault(program, e);
  }
}

bool blank(const std::string& text) { return common::trim(text).empty(); }

void got_focus(TextBox& box) { box.back_color = common::kYellow; }
void lost_focus(TextBox& box) { box.back_color = common::kSysWindowBackground; }

void typed(Program& program, KeyFilter filter, int& key) {
  program.state.modified = 1;
  filter_key(filter, key);
}

float stored_single(const TextBox& box) { return common::to_single(common::text_to_number(box.text)); }

// An empty drag-coefficient or diameter box keeps the value stored before.
void store_if_not_empty(Program& program, TextBox& box, float& field) {
  lost_focus(box);
  if (box.text.empty()) return;
  store_guarded(program, [&] { field = stored_single(box); });
}

void wire_row(Program& program, int i) {
  MainForm& f = program.main;
  Program* p = &program;
  auto enter_to = [p](TextBox& box, common::Control& next) {
    box.on_key_down = [p, &next](int key_code, int) {
      if (key_code == kEnter) p->main.set_focus(next);
    };
  };

  // Number of motors: Enter skips the fixed delay of burn 1.
  TextBox& num = f.num_motor[i];
  num.on_got_focus = [&num] { got_focus(num); };
  num.on_key_press = [p, i](int& key) { num_motor_key_press(*p, i, key); };
  num.on_lost_focus = [p, i] { num_motor_lost_focus(*p, i); };
  enter_to(num, i == 0 ? static_cast<common::Control&>(f.stage_cd[0]) : f.stage_delay[i]);

  // Burn 1 always starts at lift-off, so its delay box stays grey and keeps "0" (the
  // layout gives it the plain arrow instead of a text cursor).
  TextBox& delay = f.stage_delay[i];
  if (i != 0) delay.on_got_focus = [&delay] { got_focus(delay); };
  delay.on_key_press = [p, i](int& key) { stage_delay_key_press(*p, i, key); };
  delay.on_lost_focus = [p, i] { stage_delay_lost_focus(*p, i); };
  enter_to(delay, f.stage_cd[i]);

  TextBox& cd = f.stage_cd[i];
  cd.on_got_focus = [&cd] { got_focus(cd); };
  cd.on_key_press = [p, i](int& key) { stage_cd_key_press(*p, i, key); };
  cd.on_lost_focus = [p, i] { stage_cd_lost_focus(*p, i); };
  enter_to(cd, f.stage_dia[i]);

  TextBox& dia = f.stage_dia[i];
  dia.on_got_focus = [&dia] { got_focus(dia); };
  dia.on_key_press = [p, i](int& key) { stage_dia_key_press(*p, i, key); };
  dia.on_lost_focus = [p, i] { stage_dia_lost_focus(*p, i); };
  enter_to(dia, f.stage_weight[i]);

  TextBox& wgt = f.stage_weight[i];
  wgt.on_got_focus = [&wgt] { got_focus(wgt); };
  wgt.on_key_press = [p, i](int& key) { stage_weight_key_press(*p, i, key); };
  wgt.on_lost_focus = [p, i] { stage_weight_lost_focus(*p, i); };
  enter_to(wgt, i == 2 ? static_cast<common::Control&>(f.comments) : f.button_next);
}

}  // namespace

void num_motor_key_press(Program& program, int, int& key) { typed(program, KeyFilter::digits, key); }
void stage_delay_key_press(Program& program, int, int& key) { typed(program, KeyFilter::signed_decimal, key); }
void stage_cd_key_press(Program& program, int, int& key) { typed(program, KeyFilter::decimal, key); }
void stage_dia_key_press(Program& program, int, int& key) { typed(program, KeyFilter::decimal, key); }
void stage_weight_key_press(Program& program, int, int& key) { typed(program, KeyFilter::decimal, key); }

void num_motor_lost_focus(Program& program, int i) {
  TextBox& box = program.main.num_motor[i];
  lost_focus(box);
  store_guarded(program, [&] { program.state.sim.num_motor[i] = common::to_int16(common::text_to_number(box.text)); });
}

void stage_delay_lost_focus(Program& program, int i) {
  MainForm& f = program.main;
  TextBox& box = f.stage_delay[i];
  if (i != 0) lost_focus(box);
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
  lost_focus(box);
  store_guarded(program, [&] {
    program.state.sim.stage_weight[i] = stored_single(box);
    show_total_weight(program);
  });
}

void filter_key(KeyFilter filter, int& key) {
  if (key == kEnter) {
    key = 0;  // KeyDown has already moved the focus on
    return;
  }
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
  for (const common::TextBox& box : f.stage_weight) total += common::text_to_number(box.text);
  f.total_weight.caption = common::format_number(common::checked(total), "0.0");
}

void wire_stage_inputs(Program& program) {
  for (int i = 0; i < 3; ++i) wire_row(program, i);

  MainForm& f = program.main;
  Program* p = &program;
  f.comments.on_got_focus = [&f] { f.comments.back_color = common::kYellow; };
  f.comments.on_key_press = [p](int& key) {
    p->state.modified = 1;
    if (key == kEnter) {
      key = 0;
      p->main.set_focus(p->main.button_calc);
    }
  };
  // Enter applies the line (as the record holds it: 80 characters) and moves on.
  f.comments.on_key_down = [p](int key_code, int) {
    if (key_code != kEnter) return;
    std::string text = p->main.comments.text.substr(0, kCommentsLength);
    text.resize(kCommentsLength, ' ');
    p->state.sim.comments = text;
  };
  f.comments.on_lost_focus = [&f] { f.comments.back_color = common::kSysWindowBackground; };
}

}  // namespace zeniloft
