// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/webview/form_page.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/dispatch.h"
#include "common/webview/html_canvas.h"

namespace common::webview {

using emscripten::val;

namespace {

// Shows one form as HTML and keeps the two in step, with the model deciding what the page shows.
// The elements are created once, in vectors whose positions match form_.controls and menu_items_;
// events carry those positions as indexes, so neither list may grow or change order afterwards. An
// event enters through page_event and on_event and runs its model action inside act, which ends in
// sync; sync writes the model's state to the elements and repaints the canvas. Events raised by
// those writes are dropped while syncing_ is set.
val document() { return val::global("document"); }

val create(const std::string& tag) { return document().call<val>("createElement", tag); }

// Whole pixels only: the integer division drops the remainder.
std::string px(int twips) { return std::to_string(twips / kTwipsPerPixel) + "px"; }

// A caption without its access-key ampersands ("&&" is one ampersand).
std::string plain_caption(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Skips the marker and copies the next character unexamined, so the second of "&&" is not
    // taken as a marker itself. An ampersand at the very end has nothing to mark and stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Font sizes are points, 72 to the inch, and CSS counts 96 pixels to the inch: the fallback of
// 8.25 points gives 11px. The font's name only decides between the two generic families.
std::string css_font(const Font& font) {
  const double size = font.size > 0 ? font.size : 8.25;
  const bool fixed = font.name.find("Courier") != std::string::npos ||
                     font.name.find("Fixed") != std::string::npos;
  return std::string(font.bold ? "bold " : "") + std::to_string(std::lround(size * 96.0 / 72.0)) +
         "px " + (fixed ? "monospace" : "sans-serif");
}

// The tag also becomes part of the element's class name. Kinds without a case, such as labels,
// check boxes and option buttons, are a div that build fills with child elements.
const char* tag_of(const Control& c) {
  switch (c.kind) {
    case ControlKind::text_box:
      return static_cast<const TextBox&>(c).multi_line ? "textarea" : "input";
    case ControlKind::button:
      return "button";
    case ControlKind::list_box:
    case ControlKind::combo_box:
      return "select";
    case ControlKind::frame:
      return "fieldset";
    default:
      return "div";
  }
}

// The one page of this program, for the events webview.js hands over.
FormPage* page = nullptr;

// Events that arrive before a FormPage exists are dropped.
void page_event(const std::string& what, int index, int number, const std::string& text) {
  if (page != nullptr) page->on_event(what, index, number, text);
}

}  // namespace

// Script calls the handler under the name webviewEvent, so renaming it here means renaming it
// there too.
EMSCRIPTEN_BINDINGS(webview) { emscripten::function("webviewEvent", &page_event); }

// The page keeps a reference to the form and pointers to its menu items, so the form must outlive
// it. The elements are built before the handlers run because act ends in sync, which needs them.
// Load and Activate share one act, so the page is first brought in step after both.
FormPage::FormPage(Form& form, const std::string& element_id)
    : form_(form), root_(document().call<val>("getElementById", element_id)) {
  page = this;
  build();
  form_.visible = true;
  act([this] {
    if (form_.on_load) form_.on_load();
    form_.loaded = true;
    if (form_.on_activate) form_.on_activate();
  });
}

// Clears the root, then adds title, menu bar and client area in that order. Controls take two
// passes: the first creates an element for each, the second nests them, since a container may come
// later in form_.controls than what it holds.
void FormPage::build() {
  root_.set("className", std::string("webview-form"));
  root_.set("textContent", std::string());
  val title = create("div");
  title.set("className", std::string("webview-title"));
  title.set("textContent", form_.caption);
  root_.call<void>("appendChild", title);
  build_menus();
  val client = create("div");
  client.set("className", std::string("webview-client"));
  int right = 0, bottom = 0;
  for (const Control* c : form_.controls) {
    // A contained control's position is relative to its container, so only controls directly on
    // the form count towards its extent.
    if (c->container != nullptr) continue;
    right = std::max(right, c->rect.left + c->rect.width);
    bottom = std::max(bottom, c->rect.top + c->rect.height);
  }
  client["style"].set("width", px(right + 8 * kTwipsPerPixel));
  client["style"].set("height", px(bottom + 8 * kTwipsPerPixel));
  client["style"].set("background", css_color(form_.back_color));
  client["style"].set("font", css_font(form_.font));
  root_.call<void>("appendChild", client);
  surface_ = create("canvas");
  surface_.set("className", std::string("webview-surface"));
  // The same extent plus 8 pixels as the client area, so one canvas pixel matches one page pixel.
  surface_.set("width", (right / kTwipsPerPixel) + 8);
  surface_.set("height", (bottom / kTwipsPerPixel) + 8);
  client.call<void>("appendChild", surface_);

  // Elements in creation order (later ones on top), then put into their containers.
  for (std::size_t i = 0; i < form_.controls.size(); ++i) {
    Control& c = *form_.controls[i];
    val e = create(tag_of(c));
    // The position in form_.controls, which on_event expects back as the index of a control event.
    e.call<void>("setAttribute", std::string("data-control"), static_cast<int>(i));
    e.call<void>("setAttribute", std::string("data-name"), c.name);
    e.set("className", std::string("webview-control webview-") + tag_of(c));
    if (c.kind == ControlKind::text_box && !static_cast<TextBox&>(c).multi_line)
      e.set("type", std::string("text"));
    if (c.kind == ControlKind::list_box) {
      // At least two rows, because a select of size 1 is shown as a drop-down.
      e.set("size", std::max(2, c.rect.height / 195));
      if (static_cast<ListBox&>(c).multi_select != MultiSelect::none) e.set("multiple", true);
    }
    // The order matters: sync_control reaches the mark as the first child and the caption as the
    // last.
    if (c.kind == ControlKind::check_box || c.kind == ControlKind::option_button) {
      val mark = create("input");
      mark.set("type", std::string(c.kind == ControlKind::check_box ? "checkbox" : "radio"));
      // Keeps the inner input out of the tab order; the outer element carries the control's own
      // tab index.
      mark.set("tabIndex", -1);
      val text = create("span");
      e.call<void>("appendChild", mark);
      e.call<void>("appendChild", text);
    }
    // Added now so that it stays the first child once contained controls follow; sync_control
    // writes the caption there.
    if (c.kind == ControlKind::frame) e.call<void>("appendChild", create("legend"));
    // A label's caption in an element of its own: a label may hold other controls (a
    // panel around a graph), which its text must not replace.
    if (c.kind == ControlKind::label) e.call<void>("appendChild", create("span"));
    if (c.kind == ControlKind::picture_box) {
      // The cast gives null for a missing canvas or one of another type, and the box then stays
      // empty.
      auto* canvas = dynamic_cast<HtmlCanvas*>(static_cast<PictureBox&>(c).canvas.get());
      if (canvas != nullptr) e.call<void>("appendChild", canvas->element());
    }
    // Lines and shapes get an entry too, although they are never put into the page, so that
    // elements_ keeps the same indexes as form_.controls.
    elements_.push_back(e);
  }
  for (std::size_t i = 0; i < form_.controls.size(); ++i) {
    const Control& c = *form_.controls[i];
    if (c.kind == ControlKind::line || c.kind == ControlKind::shape) continue;
    // Stays the client area for a control without a container, or with one that is not in the
    // form's list.
    val parent = client;
    if (c.container != nullptr) {
      const auto at = std::find(form_.controls.begin(), form_.controls.end(), c.container);
      if (at != form_.controls.end()) parent = elements_[at - form_.controls.begin()];
    }
    parent.call<void>("appendChild", elements_[i]);
  }
}

// Without menus menu_bar_ stays null, which sync checks for. Items are numbered depth first across
// all menus: File with Open and Save, then Edit, gives 0, 1, 2 and 3. Each item is added to
// menu_items_ and its element to menu_elements_ before any child is visited, which keeps the two
// aligned.
void FormPage::build_menus() {
  if (form_.menus.empty()) return;
  menu_bar_ = create("div");
  menu_bar_.set("className", std::string("webview-menubar"));
  root_.call<void>("appendChild", menu_bar_);
  for (MenuItem* top : form_.menus) {
    const int top_index = static_cast<int>(menu_items_.size());
    menu_items_.push_back(top);
    val holder = create("div");
    holder.set("className", std::string("webview-menu"));
    val button = create("button");
    button.set("className", std::string("webview-menu-title"));
    button.call<void>("setAttribute", std::string("data-menu"), top_index);
    holder.call<void>("appendChild", button);
    menu_elements_.push_back(button);
    val list = create("div");
    list.set("className", std::string("webview-menu-list"));
    // Holds the number of the top item, which sync compares with open_menu_ to show or hide this
    // list.
    list.call<void>("setAttribute", std::string("data-menu-list"), top_index);
    // A submenu's entries follow its own entry, indented one step per level.
    std::function<void(const std::vector<MenuItem*>&, int)> add_entries =
        [&](const std::vector<MenuItem*>& items, int depth) {
          for (MenuItem* child : items) {
            const int index = static_cast<int>(menu_items_.size());
            menu_items_.push_back(child);
            // A caption of "-" is a separator; sync gives it no text.
            val entry = create(child->caption == "-" ? "hr" : "button");
            entry.set("className", std::string("webview-menu-entry"));
            entry.call<void>("setAttribute", std::string("data-menu"), index);
            entry.call<void>("setAttribute", std::string("data-name"), child->name);
            // 8 pixels for a direct entry, 24 for one a level deeper.
            entry["style"].set("paddingLeft", std::to_string(8 + 16 * depth) + "px");
            list.call<void>("appendChild", entry);
            menu_elements_.push_back(entry);
            add_entries(child->children, depth + 1);
          }
        };
    add_entries(top->children, 0);
    holder.call<void>("appendChild", list);
    menu_bar_.call<void>("appendChild", holder);
  }
}

// The focus is settled before sync, because sync passes the model's focus on to the page.
template <class F>
void FormPage::act(F&& action) {
  action();
  form_.move_focus_off_unreachable();
  sync();
}

// Gives callers elsewhere a plain function, since the body of the template act is defined only in
// this source file.
void FormPage::run(const std::function<void()>& action) { act(action); }

// The meaning of index depends on the event: an entry of menu_items_ for "menu", a control for the
// events after the range check further down. An index out of range or an unknown event does
// nothing.
void FormPage::on_event(const std::string& what, int index, int number, const std::string& text) {
  if (syncing_) return;
  if (what == "menu") {
    if (index < 0 || index >= static_cast<int>(menu_items_.size())) return;
    MenuItem& item = *menu_items_[index];
    const bool top = std::find(form_.menus.begin(), form_.menus.end(), &item) != form_.menus.end();
    if (top) {
      // Choosing the open menu's title again closes it, and another title switches to that menu.
      // It is set before act so that the closing sync already shows the change.
      open_menu_ = open_menu_ == index ? -1 : index;
      act([&] { dispatch::choose_menu(item); });
    } else {
      open_menu_ = -1;
      act([&] { dispatch::choose_menu(item); });
    }
    return;
  }
  if (what == "shortcut") {
    // Searches nested entries as well; the first item with this shortcut wins.
    for (MenuItem* item : menu_items_)
      if (item->shortcut == text) {
        act([&] { dispatch::choose_menu(*item); });
        return;
      }
    return;
  }
  if (what == "close-menus") {
    if (open_menu_ >= 0) {
      open_menu_ = -1;
      // No handler ran and the model did not change, so a plain sync is enough.
      sync();
    }
    return;
  }
  if (index < 0 || index >= static_cast<int>(form_.controls.size())) return;
  Control& c = *form_.controls[index];
  if (what == "click") {
    act([&] { dispatch::click(form_, c); });
  } else if (what == "dblclick") {
    act([&] {
      if (c.on_dbl_click) c.on_dbl_click();
    });
  } else if (what == "focus") {
    act([&] { dispatch::focus(form_, c); });
  } else if (what == "key") {
    // number: the character typed; text: where the caret stands.
    act([&] {
      // The control gets the focus before the character is handed on. The caret position must be
      // empty or a decimal number: "12" gives 12, and empty gives -1.
      dispatch::focus(form_, c);
      dispatch::type_key(form_, c, number, text.empty() ? -1 : std::stoi(text));
    });
  } else if (what == "edit" && c.kind == ControlKind::text_box) {
    // An edit the keys above do not cover (Delete, a paste): the text as it now stands.
    act([&] {
      auto& box = static_cast<TextBox&>(c);
      // This return leaves only the lambda, so act still syncs and puts the model's text back into
      // a locked box. Text that is already the same raises no change.
      if (box.locked || box.text == text) return;
      box.text = text;
      if (box.on_change) box.on_change();
    });
  } else if (what == "select" && c.kind == ControlKind::combo_box) {
    act([&] { dispatch::select_item(form_, static_cast<ComboBox&>(c), number); });
  } else if (what == "select" && c.kind == ControlKind::list_box) {
    const ClickKeys keys = text == "shift"  ? ClickKeys::shift
                           : text == "ctrl" ? ClickKeys::ctrl
                                            : ClickKeys::none;
    act([&] { dispatch::select_item(form_, static_cast<ListBox&>(c), number, keys); });
  }
}

// Adds up the containers only, not the control's own position: inside a frame at left 300 that
// sits in a frame at left 1200, x is 1500. A control directly on the form gets 0, 0.
void FormPage::surface_origin(const Control& control, int& x, int& y) const {
  x = 0;
  y = 0;
  for (const Control* c = control.container; c != nullptr; c = c->container) {
    x += c->rect.left;
    y += c->rect.top;
  }
}

// The flag must cover the whole body, the focus call near the end included, as that call raises a
// focus event that would otherwise run the model's handlers again.
void FormPage::sync() {
  syncing_ = true;
  root_.call<val>("querySelector", std::string(".webview-title")).set("textContent", form_.caption);
  for (std::size_t i = 0; i < form_.controls.size(); ++i) sync_control(i);
  for (std::size_t i = 0; i < menu_items_.size(); ++i) {
    const MenuItem& item = *menu_items_[i];
    val e = menu_elements_[i];
    if (item.caption != "-")
      e.set("textContent", std::string(item.checked ? "\u2713 " : "") +
                               plain_caption(item.caption) +
                               (item.shortcut.empty() ? "" : "\u2003" + item.shortcut));
    e.set("disabled", !item.enabled);
    e["style"].set("display", std::string(item.visible ? "" : "none"));
  }
  if (!menu_bar_.isNull()) {
    val lists = menu_bar_.call<val>("querySelectorAll", std::string(".webview-menu-list"));
    const int count = lists["length"].as<int>();
    for (int i = 0; i < count; ++i) {
      val list = lists[i];
      const int index =
          std::stoi(list.call<std::string>("getAttribute", std::string("data-menu-list")));
      // With open_menu_ at -1 no list matches, so all are hidden.
      list["style"].set("display", std::string(index == open_menu_ ? "block" : "none"));
    }
  }
  paint_surface();
  // Comes after the controls are updated, because the browser does not focus an element that is
  // still hidden or disabled, and a handler may have just shown or enabled this one.
  if (form_.focused() != nullptr) {
    const auto at = std::find(form_.controls.begin(), form_.controls.end(), form_.focused());
    if (at != form_.controls.end()) {
      val e = elements_[at - form_.controls.begin()];
      if (!document()["activeElement"].strictlyEquals(e)) e.call<void>("focus");
    }
  }
  syncing_ = false;
}

// Writes one control's state from the model to its element: first what all kinds share, then what
// is special to the kind. It relies on the child elements build put in and on their order.
void FormPage::sync_control(std::size_t index) {
  Control& c = *form_.controls[index];
  val e = elements_[index];
  val style = e["style"];
  style.set("left", px(c.rect.left));
  style.set("top", px(c.rect.top));
  style.set("width", px(c.rect.width));
  style.set("height", px(c.rect.height));
  style.set("display", std::string(c.visible && is_on_shown_page(c) ? "" : "none"));
  style.set("color", css_color(c.fore_color));
  style.set("background", css_color(c.back_color));
  style.set("font", css_font(c.font));
  style.set("textAlign", std::string(c.align == Align::right    ? "right"
                                     : c.align == Align::center ? "center"
                                                                : "left"));
  e.set("title", c.tooltip);
  e.set("disabled", !c.enabled);
  // Shifted by one because HTML visits tabindex 0 after all positive values, which would put the
  // first control last. With -1 the Tab key skips the element.
  e.set("tabIndex", takes_focus(c.kind) && c.tab_stop ? c.tab_index + 1 : -1);
  switch (c.kind) {
    case ControlKind::text_box: {
      const auto& box = static_cast<TextBox&>(c);
      // Written only when different, so a box that already shows the model's text keeps its caret
      // and selection.
      if (e["value"].as<std::string>() != box.text) e.set("value", box.text);
      e.set("readOnly", box.locked);
      break;
    }
    case ControlKind::label: {
      const auto& label = static_cast<Label&>(c);
      e["firstChild"].set("textContent", plain_caption(label.caption));
      // Must follow the common styles above, whose background it replaces.
      if (label.transparent) style.set("background", std::string("transparent"));
      style.set("border", std::string(label.panel_3d ? "1px inset #888"
                                      : label.border ? "1px solid #000"
                                                     : "none"));
      style.set("whiteSpace", std::string(label.word_wrap ? "normal" : "pre"));
      break;
    }
    case ControlKind::button:
      e.set("textContent", plain_caption(static_cast<Button&>(c).caption));
      break;
    case ControlKind::check_box:
      // Any value other than 0 shows as ticked.
      e["firstChild"].set("checked", static_cast<CheckBox&>(c).value != 0);
      e["lastChild"].set("textContent", plain_caption(static_cast<CheckBox&>(c).caption));
      break;
    case ControlKind::option_button:
      // The radio inputs have no name, so the browser does not group them; each mark follows its
      // own button's value.
      e["firstChild"].set("checked", static_cast<OptionButton&>(c).value);
      e["lastChild"].set("textContent", plain_caption(static_cast<OptionButton&>(c).caption));
      break;
    case ControlKind::frame:
      e["firstChild"].set("textContent", plain_caption(static_cast<Frame&>(c).caption));
      break;
    case ControlKind::combo_box:
    case ControlKind::list_box: {
      const bool list = c.kind == ControlKind::list_box;
      const auto& items = list ? static_cast<ListBox&>(c).items : static_cast<ComboBox&>(c).items;
      val options = e["options"];
      // The options are rebuilt only when their number or a text differs; otherwise the existing
      // elements stay and only the selection is written.
      bool same = options["length"].as<std::size_t>() == items.size();
      for (std::size_t k = 0; same && k < items.size(); ++k)
        same = options[k]["text"].as<std::string>() == items[k];
      if (!same) {
        e.set("textContent", std::string());
        for (const std::string& item : items) {
          val option = create("option");
          option.set("textContent", item);
          e.call<void>("appendChild", option);
        }
        options = e["options"];
      }
      if (list) {
        const auto& box = static_cast<ListBox&>(c);
        // A single-choice list marks the row at list_index, and -1 marks none. A multiple-choice
        // list uses its flags, and rows beyond the end of selected count as not selected.
        for (std::size_t k = 0; k < items.size(); ++k)
          options[k].set("selected", box.multi_select == MultiSelect::none
                                         ? static_cast<int>(k) == box.list_index
                                         : k < box.selected.size() && box.selected[k]);
      } else {
        // Set once the options exist, since an index without an option selects nothing; -1 leaves
        // the box without a choice.
        e.set("selectedIndex", static_cast<ComboBox&>(c).list_index);
      }
      break;
    }
    case ControlKind::picture_box:
      style.set("border",
                std::string(static_cast<PictureBox&>(c).border ? "1px inset #888" : "none"));
      break;
    default:
      break;
  }
}

// Starts from an empty canvas each time, so what was moved or hidden leaves no trace. Lines and
// shapes are drawn in control order, then the form's own segments over them.
void FormPage::paint_surface() {
  val g = surface_.call<val>("getContext", std::string("2d"));
  g.call<void>("clearRect", 0, 0, surface_["width"], surface_["height"]);
  auto stroke = [&](double x1, double y1, double x2, double y2, Color color, int width) {
    g.set("strokeStyle", css_color(color));
    // A canvas ignores a line width of 0 and would keep the previous one, so the width is at least
    // 1.
    g.set("lineWidth", std::max(1, width));
    g.call<void>("beginPath");
    // The half pixel centres a one-pixel line on a pixel row or column instead of blurring it over
    // two: 10.4 becomes 10.5, which covers 10 to 11.
    g.call<void>("moveTo", std::floor(x1 / kTwipsPerPixel) + 0.5,
                 std::floor(y1 / kTwipsPerPixel) + 0.5);
    g.call<void>("lineTo", std::floor(x2 / kTwipsPerPixel) + 0.5,
                 std::floor(y2 / kTwipsPerPixel) + 0.5);
    g.call<void>("stroke");
  };
  for (const Control* c : form_.controls) {
    if (!c->visible || !is_on_shown_page(*c)) continue;
    int ox = 0, oy = 0;
    surface_origin(*c, ox, oy);
    if (c->kind == ControlKind::line) {
      const auto& l = static_cast<const LineShape&>(*c);
      // In this draw mode the control's own colour is ignored and the line is white.
      const Color color = l.draw_mode == DrawMode::whiteness ? kWhite : l.fore_color;
      stroke(ox + l.x1, oy + l.y1, ox + l.x2, oy + l.y2, color, l.border_width);
    } else if (c->kind == ControlKind::shape) {
      const auto& s = static_cast<const ShapeRect&>(*c);
      const Color color = s.draw_mode == DrawMode::whiteness ? kWhite : s.fore_color;
      const Rect& r = s.rect;
      const int x = ox + r.left, y = oy + r.top;
      // Only the outline is drawn, clockwise from the top left corner, without a fill.
      stroke(x, y, x + r.width, y, color, s.border_width);
      stroke(x + r.width, y, x + r.width, y + r.height, color, s.border_width);
      stroke(x + r.width, y + r.height, x, y + r.height, color, s.border_width);
      stroke(x, y + r.height, x, y, color, s.border_width);
    }
  }
  // Segments belong to the form itself, so no container offset is added.
  for (const Surface::Segment& s : form_.surface.segments())
    stroke(s.x1, s.y1, s.x2, s.y2, s.color, 1);
}

}  // namespace common::webview
