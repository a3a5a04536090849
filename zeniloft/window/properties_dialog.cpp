// The properties dialog's handlers and the main window's command that shows it:
// key preview and the number boxes' key filter, focus colours, the Enter steps of the
// elevation and base-drag boxes, the close box, and Options > Properties.
#include "common/errors.h"
#include "common/platform.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/stage_inputs.h"
#include "zeniloft/window/wiring.h"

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
    program.platform.message_box(common::error_report_text(e.number()), common::MsgButtons::ok,
                                 common::MsgIcon::critical, kErrorTitle);
    return false;
  }
}

void wire_number_box(Program& program, common::TextBox& box, void (*enter)(const PropertiesForm&, State&),
                     common::Control* next) {
  PropertiesForm& d = program.props;
  box.on_got_focus = [&box] { box.back_color = common::kYellow; };
  box.on_lost_focus = [&box] { box.back_color = common::kSysWindowBackground; };
  box.on_key_press = [&program, &d, enter, next](int& key) {
    if (!number_box_key(key) || enter == nullptr) return;
    // The focus moves on only when the value was taken.
    if (reported(program, [&] { enter(d, program.state); }) && next != nullptr) d.set_focus(next);
  };
}

// Options > Properties: the inputs are gathered first, so the dialog and `sim` agree
// while it is shown; after it closes the main window shows the burn arrangement and
// the record again.
void menuprops_click(Program& program) {
  clear_graph(program);
  store_pending_edit(program);
  if (!reported(program, [&] { gather_inputs(program); })) return;
  // The dialog shows the record on every showing, whether or not the window system
  // reports it activated (it refills again when it does).
  if (program.props.loaded && !reported(program, [&] { propform_activate(program.props, program.state); })) return;
  program.platform.show_modal(program.props);
  show_burn_arrangement(program);
  reported(program, [&] { refresh_inputs(program); });
}

}  // namespace

void wire_properties(Program& program) {
  PropertiesForm& d = program.props;
  d.on_load = [&program, &d] {
    d.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
    reported(program, [&] { propform_load(d, program.state); });
  };
  d.on_activate = [&program, &d] { reported(program, [&] { propform_activate(d, program.state); }); };
  // Any key in the dialog counts as a change, before the control sees it.
  d.on_key_press = [&program](int&) { program.state.modified = 1; };

  // Enter in the elevation moves on to the base drag; Enter in the base drag goes on
  // round the page to its first option, as Tab would.
  wire_number_box(program, d.elevation, elevation_enter, &d.base_drag);
  wire_number_box(program, d.base_drag, base_drag_enter, &d.check_dens);
  for (common::TextBox* box : {&d.const_gas, &d.const_mach, &d.const_g}) wire_number_box(program, *box, nullptr, nullptr);

  // The close box hides the dialog; it stays loaded with its states and texts. A number
  // too large for its field is reported and keeps the dialog open for correcting.
  d.on_query_unload = [&program, &d] {
    if (int error = propform_close(d, program.state)) {
      program.platform.message_box(common::error_report_text(error), common::MsgButtons::ok,
                                   common::MsgIcon::critical, kErrorTitle);
    }
    return true;
  };

  program.main.menuprops.on_click = [&program] { menuprops_click(program); };
}

}  // namespace zeniloft
