// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog's handlers and the main window's command that shows it: Load
// and Activate, the key preview and the number boxes' key filter, the Enter steps of
// the elevation and base-drag boxes, the close box, and Options > Properties. A fault
// of a step is reported as "Properties Error" and the step goes no further.
#pragma once

namespace zeniloft {

class Program;

// Options > Properties: the inputs are gathered first, so the dialog and `sim` agree
// while it is shown; after it closes the main window shows the burn arrangement and
// the record again.
void menuprops_click(Program& program);

// The dialog's Load (centred, boxes filled from the state) and Activate (refilled).
void props_load(Program& program);
void props_activate(Program& program);
// The key preview: any key in the dialog counts as a change, before the control sees it.
void props_key_preview(Program& program, int& key);
// The number boxes' KeyPress. Enter in the elevation takes it and moves on to the base
// drag; Enter in the base drag takes it and goes on round the page to its first
// option, as Tab would; the constants' boxes only filter.
void elevation_key_press(Program& program, int& key);
void base_drag_key_press(Program& program, int& key);
void constant_key_press(Program& program, int& key);
// The close box hides the dialog; it stays loaded with its states and texts. A number
// too large for its field is reported and keeps the dialog open for correcting.
bool props_query_unload(Program& program);

}  // namespace zeniloft
