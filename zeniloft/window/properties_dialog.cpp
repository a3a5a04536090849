// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/properties_dialog.h"

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/platform.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/stage_inputs.h"

namespace zeniloft {

namespace {

constexpr const char* kErrorTitle = "Properties Error";

// Runs one step of the dialog; a fault is reported in a message box and the step
// returns false.
template <class Step>
bool reported(Program& program, Step step) {
  try {
    step();
    return true;
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), kErrorTitle);
    return false;
  }
}

// The key filter of a number box; Enter takes the box's value by `enter` and, when it
// was taken, moves the focus on to `next`.
void number_box_key_press(Program& program, int& key, void (*enter)(const PropertiesForm&, State&),
                          common::Control& next) {
  if (!number_box_key(key)) return;
  PropertiesForm& d = program.props;
  if (reported(program, [&] { enter(d, program.state); })) d.set_focus(next);
}

}  // namespace

void menuprops_click(Program& program) {
  if (refused_while_flying(program, "Properties")) return;
  clear_graph(program);
  store_pending_edit(program);
  if (!reported(program, [&] { gather_inputs(program); })) return;
  // The dialog shows the record on every showing, whether or not the window system
  // reports it activated (it refills again when it does).
  if (program.props.loaded &&
      !reported(program, [&] { propform_activate(program.props, program.state); }))
    return;
  program.platform.show_modal(program.props);
  show_burn_arrangement(program);
  reported(program, [&] { refresh_inputs(program); });
}

void props_load(Program& program) {
  PropertiesForm& d = program.props;
  d.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  reported(program, [&] { propform_load(d, program.state); });
}

void props_activate(Program& program) {
  reported(program, [&] { propform_activate(program.props, program.state); });
}

void props_key_preview(Program& program, int&) { program.state.modified = 1; }

void elevation_key_press(Program& program, int& key) {
  number_box_key_press(program, key, elevation_enter, program.props.base_drag);
}

void base_drag_key_press(Program& program, int& key) {
  number_box_key_press(program, key, base_drag_enter, program.props.check_dens);
}

void constant_key_press(Program&, int& key) { number_box_key(key); }

bool props_query_unload(Program& program) {
  if (int error = propform_close(program.props, program.state))
    common::report_fault(program.platform, error, kErrorTitle);
  return true;
}

}  // namespace zeniloft
