// SPDX-License-Identifier: GPL-3.0-or-later
// The form's menus as a menu bar: captions with their access keys, check marks,
// enabled and visible states, separators and the function-key shortcuts. Choosing an
// entry raises its Click; opening a menu raises the menu's own Click first.
#pragma once

#include <functional>
#include <vector>

#include "common/forms.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace common::qtview {

class MenuBinder {
 public:
  using Raise = std::function<void(const std::function<void()>&)>;
  // Builds the bar under `parent`; `raise` runs a handler as a user event.
  MenuBinder(const std::vector<MenuItem*>& menus, QWidget* parent, Raise raise);
  QMenuBar* bar() const { return bar_; }
  // Call with signals blocked.
  void sync();

 private:
  struct Entry {
    MenuItem* item;
    QAction* action;  // the entry, or the menu's own action for a submenu
    QMenu* menu;      // non-null for an entry with children
  };
  void add(MenuItem* item, QWidget* into);

  QMenuBar* bar_;
  Raise raise_;
  std::vector<Entry> entries_;
};

}  // namespace common::qtview
