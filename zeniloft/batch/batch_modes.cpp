// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/batch/batch_modes.h"

#include <algorithm>
#include <string>

#include "common/format.h"
#include "common/record.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

// Selects one option of a group (the options sharing its container) by program.
void select_option(common::Form& form, common::OptionButton& option) {
  // The loop clears the chosen button along with its neighbours, so the assignment after it has to
  // come last. Option buttons in other containers keep their values, which lets the burn choice
  // and the range choice stand independently.
  for (common::Control* c : form.controls) {
    if (c->kind != common::ControlKind::option_button || c->container != option.container) continue;
    static_cast<common::OptionButton*>(c)->value = false;
  }
  option.value = true;
}

void check_mode(MainForm& f, common::MenuItem& chosen) {
  // Exactly one of the four marks is left set. The marks are where the mode is kept: current_mode
  // and the handlers below read them back.
  for (common::MenuItem* m : {&f.menunormal, &f.menucdmode, &f.menumotormode, &f.menuweightmode})
    m->checked = m == &chosen;
}

void set_motor_list_visible(BatchPanel& p, bool visible) {
  for (common::Control* c : std::initializer_list<common::Control*>{
           &p.bmotor, &p.testlist, &p.button_add, &p.button_del, &p.olbl})
    c->visible = visible;
  for (common::LineShape& l : p.oline) l.visible = visible;
}

// Puts the panel over the motor area and the report list over the lower part.
void place_panel(Program& program) {
  BatchPanel& p = program.main.batch;
  p.List1.rect.left = 120;
  p.List1.rect.top = 4800;
  p.optomot.rect.left = 50;
  p.optomot.rect.top = 0;
}

void ensure_selection_size(common::ListBox& list) {
  // The flags can be fewer than the lines. Growing them here adds unselected entries and keeps the
  // existing ones, so callers may index selected by line number afterwards.
  list.selected.resize(list.items.size(), false);
}

// The Cd and Weight mode commands differ only in the text above the range.
void range_mode(Program& program, common::MenuItem& chosen, bool weight) {
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  // The mark is set before the labels and options change, because opt_burn_click and
  // wgt_label_change look at it to decide whether the text above the range is theirs to rewrite.
  check_mode(f, chosen);
  f.menumotor.enabled = false;

  set_motor_list_visible(p, false);
  p.optowgt.visible = true;
  f.wgt_label[4].visible = weight;
  // The unit is copied before show_total_weight_text runs, since that text ends with wgt_label[4];
  // the other way round it would show the previous unit.
  if (weight) f.wgt_label[4].caption = f.wgt_label[3].caption;
  select_option(f, p.opt_vary1);

  clear_graph(program);
  place_panel(program);
  p.List1.clear();
  if (weight) {
    show_total_weight_text(program);
  } else {
    // Burn index 0 agrees with burn_options below, which selects Opt_burn1.
    show_cd_of_burn(program, 0);
  }
  p.owlbl[0].caption.clear();
  burn_options(program);

  // A mode chosen while a batch is running must not offer Go again; button_go_click turns it on
  // when the batch ends.
  p.button_go.enabled = !p.running;
  program.platform.do_events();
  f.menuprintdata.enabled = false;
  p.List1.visible = true;
  p.optomot.visible = true;
}

}  // namespace

BatchMode current_mode(const Program& program) {
  const MainForm& f = program.main;
  if (f.menucdmode.checked) return BatchMode::cd;
  if (f.menumotormode.checked) return BatchMode::motor;
  if (f.menuweightmode.checked) return BatchMode::weight;
  // Normal is also the answer when none of the four commands is checked.
  return BatchMode::normal;
}

bool burn_has_motor(const Program& program, int b) {
  // The range test comes first so that an index outside 0..2 never reaches the motor array. A
  // caption of blanks counts as no motor.
  return b >= 0 && b <= 2 && !common::trim(program.main.motor[b].caption).empty();
}

void burn_options(Program& program) {
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  select_option(f, p.Opt_burn1);
  // Both are switched off first, so a rocket with a motor in burn 1 alone, or with none, ends with
  // only Burn 1 to choose. A motor in burn 3 opens both other choices; one in burn 2 but not in
  // burn 3 opens Burn 2 only.
  p.Opt_burn2.enabled = false;
  p.Opt_burn3.enabled = false;
  if (burn_has_motor(program, 2)) {
    p.Opt_burn2.enabled = true;
    p.Opt_burn3.enabled = true;
  } else if (burn_has_motor(program, 1)) {
    p.Opt_burn2.enabled = true;
  }
}

void show_cd_of_burn(Program& program, int burn_index) {
  if (burn_index < 0 || burn_index > 2) return;
  // No blank follows "is" because num_to_text puts one before the number, as it does in the
  // entries of batch_entry.
  program.main.batch.oweight.caption =
      "The current Cd is" + common::num_to_text(program.state.sim.stage_cd[burn_index], true);
}

void show_total_weight_text(Program& program) {
  MainForm& f = program.main;
  f.batch.oweight.caption =
      "The current total weight is " + f.total_weight.caption + " " + f.wgt_label[4].caption;
}

void follow_weight_unit(Program& program) {
  MainForm& f = program.main;
  if (!f.menuweightmode.checked) return;
  f.wgt_label[4].caption = f.wgt_label[3].caption;
  show_total_weight_text(program);
}

void wgt_label_change(Program& program) {
  if (program.main.menuweightmode.checked) show_total_weight_text(program);
}

void opt_burn_click(Program& program, int burn_index) {
  if (program.main.menucdmode.checked) show_cd_of_burn(program, burn_index);
}

void menucdmode_click(Program& program) { range_mode(program, program.main.menucdmode, false); }

void menuweightmode_click(Program& program) {
  range_mode(program, program.main.menuweightmode, true);
}

void menumotormode_click(Program& program) {
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  check_mode(f, f.menumotormode);
  f.menumotor.enabled = false;

  set_motor_list_visible(p, true);
  p.optowgt.visible = false;

  clear_graph(program);
  place_panel(program);
  program.platform.do_events();
  p.List1.visible = true;
  p.optomot.visible = true;

  p.bmotor.clear();
  p.List1.clear();
  p.button_go.enabled = p.testlist.list_count() >= 1 && !p.running;

  // Lines are copied in the order of motordes, without gaps, because button_add_click takes a
  // line's position here as its record number in the motor file.
  for (const std::string& line : f.motordes.items) p.bmotor.add_item(line);
  // The list starts on its first line, but nothing is chosen for Add until the user
  // clicks: a line chosen by the program would be added along with the user's
  // Ctrl-clicked motors without the user having picked it.
  ensure_selection_size(p.bmotor);
  if (p.bmotor.list_count() > 0) p.bmotor.list_index = 0;
  burn_options(program);
  f.menuprintdata.enabled = false;
}

void menunormal_click(Program& program) {
  MainForm& f = program.main;
  // The batch modes take the motor file command away while their lists show motors
  // of the file in use; back in Normal mode it is the user's again.
  f.menumotor.enabled = true;
  f.batch.optomot.visible = false;
  f.batch.List1.visible = false;
  f.menuprintdata.enabled = true;
  check_mode(f, f.menunormal);
  f.Picture5.visible = false;
  for (common::PictureBox* box : {&f.Picture3, &f.Picture4}) {
    // A picture box may have no canvas yet; it is passed over.
    if (!box->canvas) continue;
    box->canvas->set_back_color(box->back_color);
    box->canvas->cls();
  }
}

void range_key_press(Program& program, bool low_box, int& key) {
  BatchPanel& p = program.main.batch;
  // The key is passed by reference, and setting it to 0 drops the character. Enter is consumed
  // this way, and with two boxes "the other one" is simply the opposite of low_box.
  if (key == 13) {
    key = 0;
    program.main.set_focus(low_box ? p.owgt_high : p.owgt_low);
    return;
  }
  if (key == 8 || key == '.') return;
  if (key < '0' || key > '9') key = 0;
  // Choosing Opt_vary3 clears the two percentage options, which is what makes batch_range read the
  // boxes. The character '5' stays in key and gets here; 'x' becomes 0 and gets here too.
  select_option(program.main, p.Opt_vary3);
}

void button_add_click(Program& program) {
  BatchPanel& p = program.main.batch;
  ensure_selection_size(p.bmotor);
  for (int i = 0; i < p.bmotor.list_count(); ++i) {
    if (!p.bmotor.selected[static_cast<std::size_t>(i)]) continue;
    // A batch keeps results for so many simulations; the list takes no more.
    if (p.testlist.list_count() >= kMaxBatchMotors) {
      show_batch_list_full(program);
      break;
    }
    // Records are counted from 1 and list lines from 0: the third line, i = 2, gets an entry
    // ending in " 3", which entry_record_number reads back when the batch runs.
    p.testlist.add_item(batch_entry(p.bmotor.items[static_cast<std::size_t>(i)], i + 1));
    p.testlist.list_index = p.testlist.list_count() - 1;
  }
  // This also runs after the list filled up, so selected motors that found no place lose their
  // selection as well.
  std::fill(p.bmotor.selected.begin(), p.bmotor.selected.end(), false);
  if (p.testlist.list_count() >= 2 && !p.running) p.button_go.enabled = true;
}

void button_del_click(Program& program) {
  common::ListBox& list = program.main.batch.testlist;
  ensure_selection_size(list);
  for (;;) {
    const auto it = std::find(list.selected.begin(), list.selected.end(), true);
    if (it == list.selected.end()) break;
    list.remove_item(static_cast<int>(it - list.selected.begin()));
  }
  if (list.list_count() <= 1) program.main.batch.button_go.enabled = false;
}

}  // namespace zeniloft
