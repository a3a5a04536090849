#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

void wire_batch(Program& program) {
  Program* pr = &program;
  MainForm& f = program.main;
  BatchPanel& p = f.batch;

  f.menucdmode.on_click = [pr] { menucdmode_click(*pr); };
  f.menuweightmode.on_click = [pr] { menuweightmode_click(*pr); };
  f.menumotormode.on_click = [pr] { menumotormode_click(*pr); };
  f.menunormal.on_click = [pr] { menunormal_click(*pr); };

  p.Opt_burn1.on_click = [pr] { opt_burn_click(*pr, 0); };
  p.Opt_burn2.on_click = [pr] { opt_burn_click(*pr, 1); };
  p.Opt_burn3.on_click = [pr] { opt_burn_click(*pr, 2); };
  p.button_add.on_click = [pr] { button_add_click(*pr); };
  p.button_del.on_click = [pr] { button_del_click(*pr); };
  p.button_go.on_click = [pr] { button_go_click(*pr); };

  // The range boxes turn yellow while they have the focus; their keys leave the
  // window's modified flag alone.
  for (common::TextBox* box : {&p.owgt_low, &p.owgt_high}) {
    const bool low = box == &p.owgt_low;
    box->on_got_focus = [box] { box->back_color = common::kYellow; };
    box->on_lost_focus = [box] { box->back_color = common::kSysWindowBackground; };
    box->on_key_press = [pr, low](int& key) { range_key_press(*pr, low, key); };
  }

  // The text above the range follows the unit labels when the measurement system changes.
  for (common::Label& label : f.wgt_label) {
    label.on_change = [pr] {
      if (pr->main.menuweightmode.checked) show_total_weight_text(*pr);
    };
  }
  // The measurement-system commands and Open set the unit captions and the total
  // without raising their Change, so the range's unit and text follow after each of
  // them (their own handlers run first). Open sets no unit of the batch panel itself.
  for (common::MenuItem* item : {&f.menumes_n[0], &f.menumes_n[1], &f.menumes_n[2], &f.menumes_n[3], &f.menuopen}) {
    item->on_click = [pr, previous = item->on_click] {
      if (previous) previous();
      follow_weight_unit(*pr);
    };
  }
}

}  // namespace zeniloft
