// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dispatch.h"

#include <algorithm>

namespace common::dispatch {

// Turns user actions into state changes on the form's controls followed by calls to their
// handlers. A typed key passes through type_key, which lets the form and the control filter it
// before it edits text, toggles a box or reaches press and default_button. Clicks and list
// selections move the focus first and store the new value before on_click, so a handler reads the
// updated state. Handlers are optional, so each is tested before it is called.
Button* default_button(const Form& form, bool want_default) {
  for (Control* c : form.controls) {
    if (c->kind != ControlKind::button) continue;
    auto* b = static_cast<Button*>(c);
    if ((want_default ? b->is_default : b->is_cancel) && is_usable(*b)) return b;
  }
  return nullptr;
}

void press(Form& form, bool want_default) {
  if (Button* b = default_button(form, want_default)) {
    if (b->on_click) b->on_click();
  }
}

namespace {

void edit_text(TextBox& box, int key, int caret) {
  if (box.locked) return;
  std::string before = box.text;
  // A negative or too large caret means the end of the text. With "abc" and caret 1, key 8 erases
  // index 0 and leaves "bc"; at caret 0 it erases nothing.
  std::size_t at = (caret < 0 || static_cast<std::size_t>(caret) > box.text.size())
                       ? box.text.size()
                       : static_cast<std::size_t>(caret);
  if (key == 8) {
    if (at > 0) box.text.erase(at - 1, 1);
  } else if (key >= 32 && key <= 255) {
    // A max_length of 0 sets no limit; a full box ignores the character, so on_change stays
    // silent.
    if (box.max_length > 0 && static_cast<int>(box.text.size()) >= box.max_length) return;
    box.text.insert(at, 1, static_cast<char>(key));
  }
  if (box.text != before && box.on_change) box.on_change();
}

// Option buttons exclude one another only within the same container, so other groups on the form
// keep their choice.
void set_option(Form& form, OptionButton& option) {
  for (Control* c : form.controls) {
    if (c != &option && c->kind == ControlKind::option_button && c->container == option.container) {
      static_cast<OptionButton*>(c)->value = false;
    }
  }
  option.value = true;
}

}  // namespace

void type_key(Form& form, Control& control, int key, int caret) {
  if (key == 13 && control.on_key_down) control.on_key_down(13, 0);
  if (form.key_preview && form.on_key_press) form.on_key_press(key);
  // The handlers can set key to 0 to swallow it: a key the form's preview zeroes never reaches the
  // control's own handler, and one zeroed here has no further effect.
  if (key != 0 && control.on_key_press) control.on_key_press(key);
  if (key == 0) return;
  switch (control.kind) {
    case ControlKind::text_box:
      if (key == 13) {
        press(form, true);
      } else if (key == 27) {
        press(form, false);
      } else {
        edit_text(static_cast<TextBox&>(control), key, caret);
      }
      break;
    case ControlKind::button:
      // Enter on a focused button clicks that button, not the form's default one.
      if (key == 13 || key == 32) {
        if (control.on_click) control.on_click();
      } else if (key == 27) {
        press(form, false);
      }
      break;
    case ControlKind::check_box:
      if (key == 32) {
        auto& box = static_cast<CheckBox&>(control);
        box.value = box.value == 0 ? 1 : 0;
        if (box.on_click) box.on_click();
      } else if (key == 13) {
        press(form, true);
      } else if (key == 27) {
        press(form, false);
      }
      break;
    default:
      if (key == 13)
        press(form, true);
      else if (key == 27)
        press(form, false);
      break;
  }
}

void type_text(Form& form, TextBox& box, const std::string& text) {
  // The cast keeps characters above 127 positive; a negative key would fail edit_text's 32 to 255
  // test.
  for (char c : text) type_key(form, box, static_cast<unsigned char>(c), -1);
}

void focus(Form& form, Control& control) { form.set_focus(control); }

void click(Form& form, Control& control) {
  if (!is_usable(control)) return;
  if (takes_focus(control.kind)) form.set_focus(control);
  if (control.kind == ControlKind::check_box) {
    auto& box = static_cast<CheckBox&>(control);
    box.value = box.value == 0 ? 1 : 0;
  } else if (control.kind == ControlKind::option_button) {
    set_option(form, static_cast<OptionButton&>(control));
  }
  if (control.on_click) control.on_click();
}

void choose_menu(MenuItem& item) {
  if (item.enabled && item.visible && item.on_click) item.on_click();
}

void select_item(Form& form, ComboBox& combo, int index) {
  // Index -1 is valid and clears the selection and the text.
  if (!is_usable(combo) || index < -1 || index >= combo.list_count()) return;
  form.set_focus(combo);
  combo.list_index = index;
  combo.text = index >= 0 ? combo.items[static_cast<std::size_t>(index)] : std::string();
  if (combo.on_click) combo.on_click();
}

void select_item(Form& form, ListBox& list, int index, ClickKeys keys) {
  if (!is_usable(list) || index < -1 || index >= list.list_count()) return;
  form.set_focus(list);
  // Gives every item a flag before any is indexed; added ones start unselected.
  list.selected.resize(list.items.size(), false);
  const auto at = [&list](int i) { return list.selected[static_cast<std::size_t>(i)]; };
  if (list.multi_select == MultiSelect::simple) {
    // A click in a simple multiple-selection list toggles that entry.
    if (index >= 0) list.selected[static_cast<std::size_t>(index)] = !at(index);
  } else if (list.multi_select == MultiSelect::extended && index >= 0 && keys == ClickKeys::ctrl) {
    list.selected[static_cast<std::size_t>(index)] = !at(index);
  } else if (list.multi_select == MultiSelect::extended && index >= 0 && keys == ClickKeys::shift) {
    int from = list.anchor >= 0 ? list.anchor : list.list_index >= 0 ? list.list_index : index;
    // The anchor may lie past the end if the list has shrunk since it was set.
    from = std::min(from, list.list_count() - 1);
    std::fill(list.selected.begin(), list.selected.end(), false);
    for (int i = std::min(from, index); i <= std::max(from, index); ++i)
      list.selected[static_cast<std::size_t>(i)] = true;
  } else {
    std::fill(list.selected.begin(), list.selected.end(), false);
    if (index >= 0) list.selected[static_cast<std::size_t>(index)] = true;
  }
  // A Shift click keeps the anchor, so later ranges start from the same line: with anchor 2, Shift
  // at 5 selects 2 to 5, then Shift at 3 selects 2 to 3.
  if (keys != ClickKeys::shift || list.multi_select != MultiSelect::extended) list.anchor = index;
  list.list_index = index;
  if (list.on_click) list.on_click();
}

bool close(Form& form) {
  // A true result from on_query_unload vetoes the close and leaves the form shown and loaded.
  if (form.on_query_unload && form.on_query_unload()) return false;
  form.hide();
  form.loaded = false;
  return true;
}

}  // namespace common::dispatch
