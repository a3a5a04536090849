#include "zeniloft/window/stage_inputs.h"

#include <string>

#include "common/errors.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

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

// GotFocus/LostFocus colouring shared by every box of the grid.
void mark_focus(TextBox& box) {
  box.on_got_focus = [&box] { box.back_color = common::kYellow; };
  box.on_lost_focus = [&box] { box.back_color = common::kSysWindowBackground; };
}

void wire_row(Program& program, int i) {
  MainForm& f = program.main;
  State& st = program.state;
  Program* p = &program;

  auto key_handler = [p](KeyFilter filter) {
    return [p, filter](int& key) {
      p->state.modified = 1;
      filter_key(filter, key);
    };
  };
  auto enter_to = [p](TextBox& box, common::Control& next) {
    box.on_key_down = [p, &next](int key_code, int) {
      if (key_code == kEnter) p->main.set_focus(next);
    };
  };

  // Number of motors: digits only; Enter skips the fixed delay of burn 1.
  TextBox& num = f.num_motor[i];
  mark_focus(num);
  num.on_key_press = key_handler(KeyFilter::digits);
  enter_to(num, i == 0 ? static_cast<common::Control&>(f.stage_cd[0]) : f.stage_delay[i]);
  num.on_lost_focus = [p, &num, &st, i] {
    num.back_color = common::kSysWindowBackground;
    store_guarded(*p, [&] { st.sim.num_motor[i] = common::to_int16(common::text_to_number(num.text)); });
  };

  // Start delay: may be negative. Burn 1 always starts at lift-off, so its box stays
  // grey and keeps "0".
  TextBox& delay = f.stage_delay[i];
  if (i == 0) {
    delay.pointer = common::Pointer::normal;
  } else {
    delay.on_got_focus = [&delay] { delay.back_color = common::kYellow; };
  }
  delay.on_key_press = key_handler(KeyFilter::signed_decimal);
  enter_to(delay, f.stage_cd[i]);
  delay.on_lost_focus = [p, &delay, i] {
    MainForm& m = p->main;
    if (i != 0) delay.back_color = common::kSysWindowBackground;
    m.stage_delay[0].text = "0";
    if (blank(delay.text)) delay.text = "0";
    store_guarded(*p, [&] {
      p->state.sim.stage_delay[i] = common::to_single(common::text_to_number(delay.text));
    });
  };

  // Drag coefficient and diameter: an empty box keeps the value stored before.
  auto store_if_not_empty = [p](TextBox& box, float& field) {
    box.on_lost_focus = [p, &box, &field] {
      box.back_color = common::kSysWindowBackground;
      if (box.text.empty()) return;
      store_guarded(*p, [&] { field = common::to_single(common::text_to_number(box.text)); });
    };
  };
  TextBox& cd = f.stage_cd[i];
  mark_focus(cd);
  cd.on_key_press = key_handler(KeyFilter::decimal);
  enter_to(cd, f.stage_dia[i]);
  store_if_not_empty(cd, st.sim.stage_cd[i]);

  TextBox& dia = f.stage_dia[i];
  mark_focus(dia);
  dia.on_key_press = key_handler(KeyFilter::decimal);
  enter_to(dia, f.stage_weight[i]);
  store_if_not_empty(dia, st.sim.stage_dia[i]);

  // Weight: an empty box stores 0; the total follows.
  TextBox& wgt = f.stage_weight[i];
  mark_focus(wgt);
  wgt.on_key_press = key_handler(KeyFilter::decimal);
  enter_to(wgt, i == 2 ? static_cast<common::Control&>(f.comments) : f.button_next);
  wgt.on_lost_focus = [p, &wgt, i] {
    wgt.back_color = common::kSysWindowBackground;
    store_guarded(*p, [&] {
      p->state.sim.stage_weight[i] = common::to_single(common::text_to_number(wgt.text));
      show_total_weight(*p);
    });
  };
}

}  // namespace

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
