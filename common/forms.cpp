// SPDX-License-Identifier: GPL-3.0-or-later
// The form model's behaviour: list upkeep, the surface's segment list and focus
// tracking.
#include "common/forms.h"

#include <algorithm>
#include <cctype>

#include "common/errors.h"

namespace common {

namespace {

bool less_no_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
    // first.
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool takes_focus(ControlKind kind) {
  switch (kind) {
    case ControlKind::text_box:
    case ControlKind::button:
    case ControlKind::check_box:
    case ControlKind::option_button:
    case ControlKind::list_box:
    case ControlKind::combo_box:
    case ControlKind::picture_box:
      return true;
    default:
      return false;
  }
}

bool is_usable(const Control& control) {
  // The walk starts at the control itself and ends at a null container, so the chain of containers
  // must not form a loop.
  for (const Control* c = &control; c != nullptr; c = c->container) {
    if (!c->visible || !c->enabled) return false;
  }
  return true;
}

bool is_on_shown_page(const Control& control) {
  if (!control.visible) return false;
  const Control* c = control.container;
  // Looks at the immediate container only; is_reachable repeats the test for each outer one. A
  // tab_page of -1 belongs to no page and passes.
  if (c != nullptr && c->kind == ControlKind::frame && control.tab_page >= 0) {
    const auto* frame = static_cast<const Frame*>(c);
    if (!frame->tab_captions.empty() && frame->tab != control.tab_page) return false;
  }
  return true;
}

bool is_reachable(const Control& control) {
  if (!is_usable(control)) return false;
  for (const Control* c = &control; c != nullptr; c = c->container) {
    if (!is_on_shown_page(*c)) return false;
  }
  return true;
}

// ---- lists ----

void ListBox::add_item(const std::string& item) {
  std::size_t at = items.size();
  if (sorted) {
    // Needs items already in this order. upper_bound places an equal text after those present:
    // adding "B" to "a", "b", "c" gives position 2.
    at = static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), item, less_no_case) -
                                  items.begin());
  }
  // items is a public member and may have grown without selected, so the two are brought to the
  // same length before both get the new line.
  selected.resize(items.size(), false);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
  selected.insert(selected.begin() + static_cast<std::ptrdiff_t>(at), false);
  // The selected entry stays the same entry.
  if (list_index >= static_cast<int>(at)) ++list_index;
  if (anchor >= static_cast<int>(at)) ++anchor;
}

void ListBox::remove_item(int index) {
  if (index < 0 || index >= list_count()) raise(kInvalidProcedureCall);
  selected.resize(items.size(), false);
  items.erase(items.begin() + index);
  selected.erase(selected.begin() + index);
  anchor = -1;
  if (list_index == index) {
    list_index = -1;
  } else if (list_index > index) {
    --list_index;
  }
}

void ListBox::clear() {
  items.clear();
  selected.clear();
  list_index = -1;
  anchor = -1;
}

void ComboBox::add_item(const std::string& item) { items.push_back(item); }

void ComboBox::clear() {
  items.clear();
  list_index = -1;
  text.clear();
}

// ---- surface ----

void Surface::line(int x1, int y1, int x2, int y2, Color color) {
  auto key = std::make_tuple(x1, y1, x2, y2);
  auto it = index_.find(key);
  if (it != index_.end()) {
    // Only the colour changes, so the segment keeps its place in the drawing order. The same line
    // with its ends swapped is a different key and is stored separately.
    segments_[it->second].color = color;
    return;
  }
  // The size before push_back is the position the new segment will get, so this must come first.
  index_.emplace(key, segments_.size());
  segments_.push_back(Segment{x1, y1, x2, y2, color});
}

// ---- form ----

MenuItem& Form::add_menu(MenuItem& item, const std::string& item_name,
                         const std::string& item_caption) {
  item.name = item_name;
  item.caption = item_caption;
  // Keeps only the address: the item must outlive its use through the form.
  menus.push_back(&item);
  return item;
}

Control* Form::find(const std::string& control_name) const {
  for (Control* c : controls) {
    if (c->name == control_name) return c;
  }
  return nullptr;
}

namespace {

MenuItem* find_in(const std::vector<MenuItem*>& items, const std::string& name) {
  for (MenuItem* m : items) {
    if (m == nullptr) continue;
    if (m->name == name) return m;
    // Depth first: an item's whole submenu is searched before its next sibling, and the first
    // match wins.
    if (MenuItem* found = find_in(m->children, name)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem* Form::find_menu(const std::string& item_name) const { return find_in(menus, item_name); }

void Form::set_focus(Control* control) {
  if (control == focused_) return;
  if (control != nullptr && (!takes_focus(control->kind) || !is_usable(*control))) return;
  // A control whose LostFocus is still running for it never had GotFocus: no LostFocus.
  Control* old = focus_in_transit_ ? nullptr : focused_;
  // Set before LostFocus runs, so the handler sees the new control as focused and can move the
  // focus on by a nested set_focus.
  focused_ = control;
  if (old != nullptr && old->on_lost_focus) {
    focus_in_transit_ = true;
    old->on_lost_focus();
    focus_in_transit_ = false;
    if (focused_ != control) return;  // the handler moved the focus itself
  }
  // In a nested call the flag is still set by the outer one. It is cleared before GotFocus because
  // the control now really has the focus, and leaving it must raise its LostFocus.
  focus_in_transit_ = false;
  if (control != nullptr && control->on_got_focus) control->on_got_focus();
}

Control* Form::next_in_tab_order(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  for (Control* c : controls) {
    if (takes_focus(c->kind)) order.push_back(c);
  }
  // A stable sort keeps controls with equal tab_index in creation order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab_index < b->tab_index; });
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  auto at = std::find(order.begin(), order.end(), from);
  // Outside the order: one step from just before the first (after the last).
  std::ptrdiff_t i = at == order.end() ? (backwards ? 0 : n - 1) : at - order.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    // % can give a negative result, hence the second one: with n = 3, i = 0, one step back gives
    // -1, then 2. An empty order never gets here, so n is not zero.
    std::ptrdiff_t j = ((i + (backwards ? -step : step)) % n + n) % n;
    Control* c = order[static_cast<std::size_t>(j)];
    if (c != from && c->tab_stop && is_reachable(*c)) return c;
  }
  return nullptr;
}

bool Form::move_focus_off_unreachable() {
  bool moved = false;
  // Each round leaves a control for good (its GotFocus may hide the next one too), so
  // as many rounds as controls settle it.
  for (std::size_t round = 0; round <= controls.size(); ++round) {
    Control* from = focused_;
    if (from == nullptr || is_reachable(*from)) break;
    Control* next = next_in_tab_order(from);
    // set_focus refuses what is not usable: a reachable control always is.
    set_focus(next);
    moved = true;
    // Happens when the LostFocus handler returns the focus to a control that is still usable but
    // on a page not shown.
    if (focused_ == from) break;  // nothing else took it
  }
  return moved;
}

void Form::centre(int screen_width_twips, int screen_height_twips) {
  // A form wider than the screen gets a negative left: (12000 - 13000) / 2 = -500.
  rect.left = (screen_width_twips - rect.width) / 2;
  rect.top = (screen_height_twips - rect.height) / 2;
}

}  // namespace common
