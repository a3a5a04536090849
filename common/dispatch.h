// SPDX-License-Identifier: GPL-3.0-or-later
// The event dispatcher of the form model: what a user does -- a key typed, a click, a
// menu entry chosen, a list line selected, the window closed -- delivered to the
// model's handlers in the order the window delivers them (key preview, KeyPress,
// KeyDown, the default and cancel buttons, focus moves, option groups). The Qt view
// sends every key through it; tests and the command-line tools act through it as a
// user would, so all three run the same handlers the same way.
#pragma once

#include <string>

#include "common/forms.h"

namespace common::dispatch {

// The usable button that Enter (want_default) or Escape presses anywhere in the form,
// or null.
Button* default_button(const Form& form, bool want_default);
// Presses that button, when there is one.
void press(Form& form, bool want_default);

// Types one character into a control (caret -1: at the end of the text): key preview, then the
// control's KeyPress; a key still non-zero edits the text (8 deletes the last
// character, 13 raises KeyDown 13 and presses the default button if any).
void type_key(Form& form, Control& control, int key, int caret = -1);
// Types each character of `text` into the box as type_key does.
void type_text(Form& form, TextBox& box, const std::string& text);
// Moves the focus to the control, as a click or Tab would.
void focus(Form& form, Control& control);
// Clicks a control (focus first for focusable controls, then Click).
void click(Form& form, Control& control);
// Chooses a menu entry: its Click, when it is enabled and visible.
void choose_menu(MenuItem& item);
// Selects a list or combo entry as a click would (Click raised).
void select_item(Form& form, ComboBox& combo, int index);
// In an extended-selection list, `keys` are the keys held: Shift selects the range
// from the line last clicked without Shift, Ctrl toggles the line and keeps the rest.
void select_item(Form& form, ListBox& list, int index, ClickKeys keys = ClickKeys::none);
// Asks the form to close (on_query_unload); when allowed, hides and unloads it and
// returns true.
bool close(Form& form);

}  // namespace common::dispatch
