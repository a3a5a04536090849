// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/menu_binder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/qtview/qt_convert.h"

namespace common::qtview {

// Turns the tree of menu items into a Qt menu bar and keeps the two in step. The constructor walks
// the tree once through add(), which records an entry for each item it meets; sync() later copies
// captions and states from the items to those entries. The item pointers are kept, so the items
// must outlive the binder, and children added afterwards get no entry.
MenuBinder::MenuBinder(const std::vector<MenuItem*>& menus, QWidget* parent, Raise raise)
    : bar_(new QMenuBar(parent)), raise_(std::move(raise)) {
  bar_->setObjectName(QStringLiteral("menu_bar"));
  for (MenuItem* item : menus) {
    if (item != nullptr) add(item, bar_);
  }
}

void MenuBinder::add(MenuItem* item, QWidget* into) {
  Entry entry{item, nullptr, nullptr};
  if (!item->children.empty()) {
    entry.menu = new QMenu(to_qstring(item->caption), into);
    entry.menu->setObjectName(to_qstring(item->name));
    entry.action = entry.menu->menuAction();
    // The signal comes before the menu appears, so the handler can still change what the menu will
    // show.
    QObject::connect(entry.menu, &QMenu::aboutToShow, entry.menu, [this, item] {
      if (item->enabled && item->on_click) raise_(item->on_click);
    });
    into->addAction(entry.action);
    entries_.push_back(entry);
    for (MenuItem* child : item->children) {
      if (child != nullptr) add(child, entry.menu);
    }
    return;
  }
  if (item->caption == "-") {
    entry.action = new QAction(into);
    entry.action->setSeparator(true);
  } else {
    entry.action = new QAction(to_qstring(item->caption), into);
    if (!item->shortcut.empty()) {
      entry.action->setShortcut(QKeySequence(to_qstring(item->shortcut)));
      entry.action->setShortcutContext(Qt::WindowShortcut);
    }
    // The model is asked again at the moment of choice, since the action's state is only as new as
    // the last sync().
    QObject::connect(entry.action, &QAction::triggered, entry.action, [this, item] {
      if (item->enabled && item->visible && item->on_click) raise_(item->on_click);
    });
  }
  entry.action->setObjectName(to_qstring(item->name));
  into->addAction(entry.action);
  entries_.push_back(entry);
}

void MenuBinder::sync() {
  for (const Entry& e : entries_) {
    MenuItem& m = *e.item;
    QAction* a = e.action;
    QString text = to_qstring(m.caption);
    if (!a->isSeparator() && a->text() != text) a->setText(text);
    if (a->isEnabled() != m.enabled) a->setEnabled(m.enabled);
    if (a->isVisible() != m.visible) a->setVisible(m.visible);
    if (e.menu == nullptr && !a->isSeparator()) {
      // Only a checked entry is checkable, so an unchecked one shows no empty box.
      if (a->isCheckable() != m.checked) a->setCheckable(m.checked);
      // Must follow setCheckable(), as a mark needs a checkable action. Qt also flips a checkable
      // action when it is chosen; this puts the model's mark back.
      if (a->isChecked() != m.checked) a->setChecked(m.checked);
    }
  }
}

}  // namespace common::qtview
