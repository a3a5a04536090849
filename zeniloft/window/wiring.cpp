// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of zeniloft's main window, of its properties dialog and of the Cd fit
// dialog, and the handler
// each of its events runs. Handlers are named after control and event and live with
// their area (file_commands, motor_selection, stage_inputs, ...); this file only binds
// them, so it is where to start when following what a click does. It is also the one
// window file that sees the batch layer's handlers, as the batch panel is part of the
// main window. The about box wires its own OK button (about_form.cpp).
#include "zeniloft/window/wiring.h"

#include <initializer_list>

#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/window/convert_units.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/fit_cd_dialog.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/main_window.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/motor_selection.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_dialog.h"
#include "zeniloft/window/recovery_dialog.h"
#include "zeniloft/window/result_panels.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/stage_inputs.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {

namespace {

// Fills the event slots of the controls with small lambdas that pass each event on, adding the
// row, index or unit it belongs to. Nothing is handled during wiring itself; the handlers run when
// their events fire. The lambdas hold a pointer to the Program or references to controls inside
// it, so it must outlive them and stay at the same address. Loop indices are captured by value,
// since the loop variable is gone by the time of the event. The wire functions fill different
// slots, so their order does not matter.
void wire_main_form(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  f.on_load = [p] { zeniloft_load(*p); };
  f.on_query_unload = [p] { return zeniloft_query_unload(*p); };
  program.about.on_load = [p] { aboutform_load(*p); };
}

// Most entries forward to one handler. Open and the measurement systems run a second step, which
// has to come after the command so that it sees the new unit and total.
void wire_menus(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  // File
  f.menufile.on_click = [p] { menufile_click(*p); };
  // Open and a measurement system change the weight unit and total, which the range of
  // a Weight batch follows.
  f.menuopen.on_click = [p] {
    menuopen_click(*p);
    follow_weight_unit(*p);
  };
  f.menusave.on_click = [p] { menusave_click(*p); };
  f.menusaveas.on_click = [p] { menusaveas_click(*p); };
  f.menumotor.on_click = [p] { menumotor_click(*p); };
  f.menuexit.on_click = [p] { menuexit_click(*p); };
  // Batch
  f.menunormal.on_click = [p] { menunormal_click(*p); };
  f.menucdmode.on_click = [p] { menucdmode_click(*p); };
  f.menumotormode.on_click = [p] { menumotormode_click(*p); };
  f.menuweightmode.on_click = [p] { menuweightmode_click(*p); };
  // Options
  f.menuprops.on_click = [p] { menuprops_click(*p); };
  f.menurecovery.on_click = [p] { menurecovery_click(*p); };
  f.menufitcd.on_click = [p] { menufitcd_click(*p); };
  for (int s = 0; s < 4; ++s) {
    f.menumes_n[s].on_click = [p, s] {
      // The index becomes a measurement system through measure_system_of, the counterpart of the
      // stored_number that start-up uses to check the entry.
      menumes_click(*p, measure_system_of(s));
      follow_weight_unit(*p);
    };
  }
  // The array's own size bounds the loop, so an added entry is bound as well; its index is all the
  // handler gets to tell the entries apart.
  for (std::size_t i = 0; i < f.menures_n.size(); ++i)
    f.menures_n[i].on_click = [p, i] { menures_click(*p, i); };
  for (std::size_t i = 0; i < f.menulr_n.size(); ++i)
    f.menulr_n[i].on_click = [p, i] { menulr_click(*p, i); };
  // Display
  f.menucolalt.on_click = [p] { menucolor_click(*p, GraphCurve::altitude); };
  f.menucolvel.on_click = [p] { menucolor_click(*p, GraphCurve::velocity); };
  f.menucolacc.on_click = [p] { menucolor_click(*p, GraphCurve::acceleration); };
  f.menucoldrag.on_click = [p] { menucolor_click(*p, GraphCurve::drag); };
  f.menublack.on_click = [p] { menublack_click(*p); };
  f.menuwhite.on_click = [p] { menuwhite_click(*p); };
  f.menuoutput.on_click = [p] { menuoutput_click(*p); };
  // Help
  f.menucontents.on_click = [p] { menucontents_click(*p); };
  f.menuabout.on_click = [p] { menuabout_click(*p); };
}

void wire_motor_area(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  f.motordes.on_click = [p] { motordes_click(*p); };
  f.motordes.on_lost_focus = [p] { motordes_lost_focus(*p); };
  f.button_next.on_click = [p] { button_next_click(*p); };
  f.button_prev.on_click = [p] { button_prev_click(*p); };
  f.button_edit.on_click = [p] { button_edit_click(*p); };
  // The RunOutcome is dropped here: setup_calc reports its own faults, and a click has no use for
  // the result.
  f.button_calc.on_click = [p] { setup_calc(*p); };
}

// Enter walks along a row: count, delay, drag coefficient, diameter, weight. Burn 1 skips the
// delay. From the weight, burns 1 and 2 go on to button_next and burn 3 to the comments, whose
// Enter leads to Calc.
void wire_burn_rows(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  for (int b = 0; b < 3; ++b) {
    f.button_input[b].on_click = [p, b] { button_input_click(*p, b); };
    f.motor[b].on_click = [p, b] { motor_click(*p, b); };
    f.motor[b].on_dbl_click = [p, b] { motor_dbl_click(*p, b); };

    // num is a reference to the box inside the form, so capturing it by reference stays valid
    // after this pass of the loop; the same holds for delay, cd, dia and wgt.
    common::TextBox& num = f.num_motor[b];
    num.on_got_focus = [&num] { box_got_focus(num); };
    num.on_key_press = [p, b](int& key) { num_motor_key_press(*p, b, key); };
    num.on_lost_focus = [p, b] { num_motor_lost_focus(*p, b); };
    // For b = 0 this is stage_cd[0]; for b = 1 it is stage_delay[1]. The result refers to the
    // control itself, not to a copy, as set_focus needs the one in the form.
    common::Control& after_num =
        b == 0 ? static_cast<common::Control&>(f.stage_cd[0]) : f.stage_delay[b];
    // The second argument of KeyDown is not used by any box of the rows.
    num.on_key_down = [p, &after_num](int key_code, int) {
      enter_moves_focus(*p, after_num, key_code);
    };

    // Burn 1 always starts at lift-off: its delay box stays grey and keeps "0".
    common::TextBox& delay = f.stage_delay[b];
    if (b != 0) delay.on_got_focus = [&delay] { box_got_focus(delay); };
    // Burn 1 gets the key and lost-focus handlers too: what is typed there passes the filter, but
    // stage_delay_lost_focus writes "0" back.
    delay.on_key_press = [p, b](int& key) { stage_delay_key_press(*p, b, key); };
    delay.on_lost_focus = [p, b] { stage_delay_lost_focus(*p, b); };
    // f names program.main, not a local object, so the captured reference outlives this function.
    delay.on_key_down = [p, &f, b](int key_code, int) {
      enter_moves_focus(*p, f.stage_cd[b], key_code);
    };

    common::TextBox& cd = f.stage_cd[b];
    cd.on_got_focus = [&cd] { box_got_focus(cd); };
    cd.on_key_press = [p, b](int& key) { stage_cd_key_press(*p, b, key); };
    // An empty box stores nothing on this event, here and for the diameter below, whereas an empty
    // weight box stores 0.
    cd.on_lost_focus = [p, b] { stage_cd_lost_focus(*p, b); };
    cd.on_key_down = [p, &f, b](int key_code, int) {
      enter_moves_focus(*p, f.stage_dia[b], key_code);
    };

    common::TextBox& dia = f.stage_dia[b];
    dia.on_got_focus = [&dia] { box_got_focus(dia); };
    dia.on_key_press = [p, b](int& key) { stage_dia_key_press(*p, b, key); };
    dia.on_lost_focus = [p, b] { stage_dia_lost_focus(*p, b); };
    dia.on_key_down = [p, &f, b](int key_code, int) {
      enter_moves_focus(*p, f.stage_weight[b], key_code);
    };

    common::TextBox& wgt = f.stage_weight[b];
    wgt.on_got_focus = [&wgt] { box_got_focus(wgt); };
    wgt.on_key_press = [p, b](int& key) { stage_weight_key_press(*p, b, key); };
    // Besides storing the weight, this refreshes the total, so the panel follows when the box
    // loses the focus and not key by key.
    wgt.on_lost_focus = [p, b] { stage_weight_lost_focus(*p, b); };
    // The cast gives both arms the type Control, so that a text box and a button can stand in one
    // conditional.
    common::Control& after_wgt = b == 2 ? static_cast<common::Control&>(f.comments) : f.button_next;
    wgt.on_key_down = [p, &after_wgt](int key_code, int) {
      enter_moves_focus(*p, after_wgt, key_code);
    };
  }
  f.comments.on_got_focus = [&f] { box_got_focus(f.comments); };
  f.comments.on_key_press = [p](int& key) { comments_key_press(*p, key); };
  // On Enter this stores the line, and comments_key_press moves the focus on.
  f.comments.on_key_down = [p](int key_code, int) { comments_key_down(*p, key_code); };
  // Only the mark is taken off. The text reaches the record through Enter or, at a run, through
  // gather_inputs.
  f.comments.on_lost_focus = [&f] { box_lost_focus(f.comments); };
}

// The panels get a Click and nothing else here; their figures come from the display pass.
void wire_result_panels(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  f.max_alt.on_click = [p] { max_alt_click(*p); };
  f.max_vel.on_click = [p] { max_vel_click(*p); };
  f.max_acc.on_click = [p] { max_acc_click(*p); };
  f.burnout.on_click = [p] { burnout_click(*p); };
  f.lrod_vel.on_click = [p] { lrod_vel_click(*p); };
}

void wire_batch_panel(Program& program) {
  Program* p = &program;
  MainForm& f = program.main;
  BatchPanel& b = f.batch;
  // Burns are counted from 0 in the handlers, so Opt_burn1 passes 0 and Opt_burn3 passes 2.
  b.Opt_burn1.on_click = [p] { opt_burn_click(*p, 0); };
  b.Opt_burn2.on_click = [p] { opt_burn_click(*p, 1); };
  b.Opt_burn3.on_click = [p] { opt_burn_click(*p, 2); };
  b.button_add.on_click = [p] { button_add_click(*p); };
  b.button_del.on_click = [p] { button_del_click(*p); };
  b.button_go.on_click = [p] { button_go_click(*p); };
  // The range boxes' keys leave the window's modified flag alone.
  for (common::TextBox* box : {&b.owgt_low, &b.owgt_high}) {
    // Worked out now and captured by value, so that one handler can tell the lower box from the
    // upper. box is a pointer and is copied too; a reference to the loop variable would dangle.
    const bool low = box == &b.owgt_low;
    box->on_got_focus = [box] { box_got_focus(*box); };
    box->on_lost_focus = [box] { box_lost_focus(*box); };
    box->on_key_press = [p, low](int& key) { range_key_press(*p, low, key); };
  }
  // Every label gets the same handler, which is not told which of them changed.
  for (common::Label& label : f.wgt_label) label.on_change = [p] { wgt_label_change(*p); };
}

void wire_properties_dialog(Program& program) {
  Program* p = &program;
  PropertiesForm& d = program.props;
  d.on_load = [p] { props_load(*p); };
  d.on_activate = [p] { props_activate(*p); };
  // This is the KeyPress of the form itself; the boxes have their own below.
  d.on_key_press = [p](int& key) { props_key_preview(*p, key); };
  d.on_query_unload = [p] { return props_query_unload(*p); };
  // The focus mark is the same for all number boxes, so it is bound in one loop, while the key
  // handlers differ and follow one by one. Losing the focus stores nothing: gather_inputs reads
  // elevation and base_drag from their boxes when a run starts.
  for (common::TextBox* box : d.number_boxes()) {
    box->on_got_focus = [box] { box_got_focus(*box); };
    box->on_lost_focus = [box] { box_lost_focus(*box); };
  }
  d.elevation.on_key_press = [p](int& key) { elevation_key_press(*p, key); };
  d.base_drag.on_key_press = [p](int& key) { base_drag_key_press(*p, key); };
  for (common::TextBox* box : {&d.const_gas, &d.const_mach, &d.const_g})
    box->on_key_press = [p](int& key) { constant_key_press(*p, key); };
}

void wire_fit_cd_dialog(Program& program) {
  Program* p = &program;
  FitCdForm& d = program.fitcd;
  // The close box hides the dialog as Cancel does; it stays loaded.
  d.on_query_unload = [p] {
    fitcd_cancel_click(*p);
    // True refuses the unload.
    return true;
  };
  d.button_log.on_click = [p] { fitcd_log_click(*p); };
  d.button_fit.on_click = [p] { fitcd_fit_click(*p); };
  d.button_use.on_click = [p] { fitcd_use_click(*p); };
  d.button_cancel.on_click = [p] { fitcd_cancel_click(*p); };
  // A new apogee, unit or burn leads to the same handler, as each is an input of the fit.
  d.apogee.on_change = [p] { fitcd_inputs_changed(*p); };
  // The list type is spelt out so that each address converts to Control*; a bare brace list is
  // deduced only when all its pointers have one type.
  for (common::Control* c : std::initializer_list<common::Control*>{&d.unit_m, &d.unit_ft, &d.burn})
    c->on_click = [p] { fitcd_inputs_changed(*p); };
}

}  // namespace

// Must run before the main window's Load fires, because Load, and with it start-up, is itself one
// of the events bound here. The two buttons of the recovery form are bound directly, with the same
// demand on the lifetime of program.
void wire_program(Program& program) {
  wire_main_form(program);
  wire_menus(program);
  wire_motor_area(program);
  wire_burn_rows(program);
  wire_result_panels(program);
  wire_batch_panel(program);
  wire_properties_dialog(program);
  program.recovery_form.button_ok.on_click = [&program] { recovery_ok_click(program); };
  program.recovery_form.button_cancel.on_click = [&program] { recovery_cancel_click(program); };
  wire_fit_cd_dialog(program);
}

}  // namespace zeniloft
