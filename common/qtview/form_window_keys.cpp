// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard and focus moves: character keys go through the model's key
// handling, Tab follows the tab order, and keys that reach the window itself.
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "common/dispatch.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_convert.h"

namespace common::qtview {

namespace {

// The character code of a key as the model knows it: 0 for keys that are no
// character (arrows, function keys, Delete), -1 for a character it cannot store.
int char_code(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    default:
      break;
  }
  QString t = e->text();
  if (t.size() != 1) return t.isEmpty() ? 0 : -1;
  char16_t u = t[0].unicode();
  if (u == 0x7F) return 0;
  if (u > 0xFF) return -1;
  return u;
}

// Model text offset (bytes) of a position in the widget's text.
int model_offset(const QString& text, int position) {
  return static_cast<int>(to_model_text(text.left(position)).size());
}

}  // namespace

Control* FormWindow::first_in_tab_order() const { return form_.next_in_tab_order(nullptr); }

bool FormWindow::handle_key(Binder& b, QKeyEvent* e) {
  Control& c = b.control();
  Qt::KeyboardModifiers mods = e->modifiers();
  bool ctrl = mods.testFlag(Qt::ControlModifier);
  bool alt = mods.testFlag(Qt::AltModifier);
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !ctrl && !alt) {
    move_focus_by_tab(c, e->key() == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier));
    return true;
  }
  if (alt) return false;  // access keys of the menus
  int code = char_code(e);
  if (c.kind == ControlKind::text_box) {
    auto& tb = static_cast<TextBoxBinder&>(b);
    if (ctrl) {
      // Paste, cut and undo edit the text: the key filter has its say first; select-all
      // and copy change nothing.
      if (code != 22 && code != 24 && code != 26) return false;
      int key = code;
      run_handler([this, &c, &key] {
        if (form_.key_preview && form_.on_key_press) form_.on_key_press(key);
        if (key != 0 && c.on_key_press) c.on_key_press(key);
      });
      return key == 0;
    }
    if (code == 0) return false;  // caret movement and Delete: the widget edits, the model follows
    if (code > 0) type_into(tb, code);
    return true;
  }
  if (ctrl || code <= 0) return false;
  bool lists = c.kind == ControlKind::list_box || c.kind == ControlKind::combo_box;
  if (c.kind == ControlKind::option_button && code == 32) return false;  // the widget selects it
  run_handler([this, &c, code] {
    if (form_.focused() != &c) form_.set_focus(c);
    dispatch::type_key(form_, c, code, -1);
  });
  // Lists also search by the typed letter.
  return !(lists && code != 13 && code != 27);
}

void FormWindow::type_into(TextBoxBinder& b, int key) {
  QLineEdit* edit = b.edit();
  TextBox& box = b.box();
  const std::string before = box.text;
  const QString shown = edit->text();
  const bool in_step = to_model_text(shown) == before;
  const bool has_selection = in_step && edit->hasSelectedText();
  const int sel_start = has_selection ? edit->selectionStart() : -1;
  const int sel_end = has_selection ? edit->selectionEnd() : -1;
  const int caret = has_selection ? sel_end : edit->cursorPosition();
  const int at = in_step ? model_offset(shown, caret) : -1;
  run_handler([&] {
    if (form_.focused() != &box) form_.set_focus(box);
    dispatch::type_key(form_, box, key, at);
    if (!has_selection || box.text == before) return;
    // A typed character replaces the selection; Backspace deletes just the selection.
    std::size_t a = static_cast<std::size_t>(model_offset(shown, sel_start));
    std::size_t z = static_cast<std::size_t>(at);
    std::string head = before.substr(0, z), tail = before.substr(z);
    std::string replaced;
    if (key == 8 && z > 0 && box.text == before.substr(0, z - 1) + tail) {
      replaced = before.substr(0, a) + tail;
    } else if (key >= 32 && box.text == head + static_cast<char>(key) + tail) {
      replaced = before.substr(0, a) + static_cast<char>(key) + tail;
    } else {
      return;
    }
    box.text = replaced;
    if (box.on_change) box.on_change();
  });
  if (box.text == before) return;  // swallowed: caret and selection stay
  int old_length = static_cast<int>(shown.size());
  int new_length = static_cast<int>(edit->text().size());
  int to =
      has_selection ? (key == 8 ? sel_start : sel_start + 1) : caret + (new_length - old_length);
  edit->setCursorPosition(std::clamp(to, 0, new_length));
}

void FormWindow::move_focus_by_tab(const Control& from, bool backwards) {
  const Control* current = form_.focused() != nullptr ? form_.focused() : &from;
  if (Control* c = form_.next_in_tab_order(current, backwards)) {
    run_handler([this, c] { form_.set_focus(c); });
  }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window itself: no control has the focus.
  QWidget* focus = focusWidget();
  int code = char_code(event);
  if ((focus != nullptr && by_widget_.count(focus)) || code <= 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  run_handler([this, code] {
    int key = code;
    if (form_.key_preview && form_.on_key_press) form_.on_key_press(key);
    if (key == 13 || key == 27) dispatch::press(form_, key == 13);
  });
}

}  // namespace common::qtview
