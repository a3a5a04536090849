// The form model's behaviour: list upkeep, the surface's segment list, focus tracking
// and the simulated user actions.
#include "common/forms.h"

#include <algorithm>
#include <cctype>

#include "common/errors.h"

namespace common {

namespace {

bool less_no_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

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

}  // namespace

bool is_usable(const Control& control) {
  for (const Control* c = &control; c != nullptr; c = c->container) {
    if (!c->visible || !c->enabled) return false;
  }
  return true;
}

bool is_on_shown_page(const Control& control) {
  if (!control.visible) return false;
  const Control* c = control.container;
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
    at = static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), item, less_no_case) - items.begin());
  }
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
    segments_[it->second].color = color;
    return;
  }
  index_.emplace(key, segments_.size());
  segments_.push_back(Segment{x1, y1, x2, y2, color});
}

// ---- form ----

MenuItem& Form::add_menu(MenuItem& item, const std::string& item_name, const std::string& item_caption) {
  item.name = item_name;
  item.caption = item_caption;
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
  focused_ = control;
  if (old != nullptr && old->on_lost_focus) {
    focus_in_transit_ = true;
    old->on_lost_focus();
    focus_in_transit_ = false;
    if (focused_ != control) return;  // the handler moved the focus itself
  }
  focus_in_transit_ = false;
  if (control != nullptr && control->on_got_focus) control->on_got_focus();
}

Control* Form::next_in_tab_order(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  for (Control* c : controls) {
    if (takes_focus(c->kind)) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tab_index < b->tab_index; });
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  auto at = std::find(order.begin(), order.end(), from);
  // Outside the order: one step from just before the first (after the last).
  std::ptrdiff_t i = at == order.end() ? (backwards ? 0 : n - 1) : at - order.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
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
    if (focused_ == from) break;  // nothing else took it
  }
  return moved;
}

void Form::centre(int screen_width_twips, int screen_height_twips) {
  rect.left = (screen_width_twips - rect.width) / 2;
  rect.top = (screen_height_twips - rect.height) / 2;
}

// ---- user actions ----

namespace user {

namespace {

Button* find_button(Form& form, bool want_default) {
  for (Control* c : form.controls) {
    if (c->kind != ControlKind::button) continue;
    auto* b = static_cast<Button*>(c);
    if ((want_default ? b->is_default : b->is_cancel) && is_usable(*b)) return b;
  }
  return nullptr;
}

void press(Form& form, bool want_default) {
  if (Button* b = find_button(form, want_default)) {
    if (b->on_click) b->on_click();
  }
}

void edit_text(TextBox& box, int key, int caret) {
  if (box.locked) return;
  std::string before = box.text;
  std::size_t at = (caret < 0 || static_cast<std::size_t>(caret) > box.text.size())
                       ? box.text.size()
                       : static_cast<std::size_t>(caret);
  if (key == 8) {
    if (at > 0) box.text.erase(at - 1, 1);
  } else if (key >= 32 && key <= 255) {
    if (box.max_length > 0 && static_cast<int>(box.text.size()) >= box.max_length) return;
    box.text.insert(at, 1, static_cast<char>(key));
  }
  if (box.text != before && box.on_change) box.on_change();
}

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
      if (key == 13) press(form, true);
      else if (key == 27) press(form, false);
      break;
  }
}

void type_text(Form& form, TextBox& box, const std::string& text) {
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
  if (!is_usable(combo) || index < -1 || index >= combo.list_count()) return;
  form.set_focus(combo);
  combo.list_index = index;
  combo.text = index >= 0 ? combo.items[static_cast<std::size_t>(index)] : std::string();
  if (combo.on_click) combo.on_click();
}

void select_item(Form& form, ListBox& list, int index, ClickKeys keys) {
  if (!is_usable(list) || index < -1 || index >= list.list_count()) return;
  form.set_focus(list);
  list.selected.resize(list.items.size(), false);
  const auto at = [&list](int i) { return list.selected[static_cast<std::size_t>(i)]; };
  if (list.multi_select == MultiSelect::simple) {
    // A click in a simple multiple-selection list toggles that entry.
    if (index >= 0) list.selected[static_cast<std::size_t>(index)] = !at(index);
  } else if (list.multi_select == MultiSelect::extended && index >= 0 && keys == ClickKeys::ctrl) {
    list.selected[static_cast<std::size_t>(index)] = !at(index);
  } else if (list.multi_select == MultiSelect::extended && index >= 0 && keys == ClickKeys::shift) {
    int from = list.anchor >= 0 ? list.anchor : list.list_index >= 0 ? list.list_index : index;
    from = std::min(from, list.list_count() - 1);
    std::fill(list.selected.begin(), list.selected.end(), false);
    for (int i = std::min(from, index); i <= std::max(from, index); ++i) list.selected[static_cast<std::size_t>(i)] = true;
  } else {
    std::fill(list.selected.begin(), list.selected.end(), false);
    if (index >= 0) list.selected[static_cast<std::size_t>(index)] = true;
  }
  if (keys != ClickKeys::shift || list.multi_select != MultiSelect::extended) list.anchor = index;
  list.list_index = index;
  if (list.on_click) list.on_click();
}

bool close(Form& form) {
  if (form.on_query_unload && form.on_query_unload()) return false;
  form.hide();
  form.loaded = false;
  return true;
}

}  // namespace user

}  // namespace common
