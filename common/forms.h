// SPDX-License-Identifier: GPL-3.0-or-later
// The headless form model: the controls a window has, with the properties the
// programs set and read, at their twips geometry, and the handlers each control
// raises. No toolkit here: the Qt view builds widgets from these structs, and
// common/dispatch.h delivers keys, clicks and menu choices to their handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/canvas.h"
#include "common/color.h"

namespace common {

constexpr int kTwipsPerPixel = 15;

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
};

enum class Align { left, right, center };
enum class ControlKind {
  text_box,
  label,
  button,
  check_box,
  option_button,
  frame,
  list_box,
  combo_box,
  line,
  shape,
  picture_box
};
// How a line or shape is drawn: with its colour, or in the whiteness mode (always white).
enum class DrawMode { copy_pen, whiteness };
// normal: the control's own (a text cursor over a text box); arrow: the plain arrow.
enum class Pointer { normal, arrow, up_arrow };

class Form;

// What every control has. Handlers are plain callbacks that the program's forms layer
// sets; an unset handler means the event does nothing.
struct Control {
  explicit Control(ControlKind k) : kind(k) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  ControlKind kind;
  std::string name;  // "stage_cd(0)", "len_nose": the widget's objectName
  Rect rect;         // twips, relative to the container's client area
  bool visible = true;
  bool enabled = true;
  Font font;
  Color fore_color = kSysWindowText;
  Color back_color = kSysWindowBackground;
  Align align = Align::left;
  std::string tooltip;
  Pointer pointer = Pointer::normal;
  int tab_index = 0;
  bool tab_stop = true;
  Control* container = nullptr;  // a frame or tab page; null for the form itself
  int tab_page = -1;             // for controls on a tab control's page

  std::function<void(int& key)> on_key_press;  // key by reference; 0 swallows it
  std::function<void(int key_code, int shift)> on_key_down;
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;
  std::function<void()> on_change;
};

struct TextBox : Control {
  TextBox() : Control(ControlKind::text_box) {}
  std::string text;
  bool multi_line = false;
  bool locked = false;
  int max_length = 0;  // 0: unlimited
};

// A label or a 3-D panel used as a read-only value display (clickable).
struct Label : Control {
  Label() : Control(ControlKind::label) { back_color = kSysButtonFace; }
  std::string caption;
  bool border = false;       // single border
  bool panel_3d = false;     // a sunken 3-D panel
  bool transparent = false;  // back style transparent
  bool word_wrap = false;
};

struct Button : Control {
  Button() : Control(ControlKind::button) { back_color = kSysButtonFace; }
  std::string caption;
  bool is_default = false;  // Enter anywhere in the window presses it
  bool is_cancel = false;   // Escape anywhere in the window presses it
};

struct CheckBox : Control {
  CheckBox() : Control(ControlKind::check_box) { back_color = kSysButtonFace; }
  std::string caption;
  int value = 0;  // 0 unchecked, 1 checked
};

struct OptionButton : Control {
  OptionButton() : Control(ControlKind::option_button) { back_color = kSysButtonFace; }
  std::string caption;
  bool value = false;  // options with the same container form one group
};

struct Frame : Control {
  Frame() : Control(ControlKind::frame) { back_color = kSysButtonFace; }
  std::string caption;
  std::vector<std::string> tab_captions;  // non-empty: a tab control with these pages
  int tab = 0;                            // the page shown
};

// How clicks select the lines of a list box: one line only; several, each click
// toggling its line; or several the usual way (a click selects its line alone, Shift
// extends a range from the last plain click, Ctrl adds or removes one line).
enum class MultiSelect { none, simple, extended };

// The keys held while a list line is clicked.
enum class ClickKeys { none, shift, ctrl };

struct ListBox : Control {
  ListBox() : Control(ControlKind::list_box) {}
  std::vector<std::string> items;
  std::vector<bool> selected;
  int list_index = -1;
  MultiSelect multi_select = MultiSelect::none;
  // Where a Shift-click's range starts: the line last clicked without Shift (-1: none
  // yet, the current line then serves).
  int anchor = -1;
  bool sorted = false;
  // A row the window scrolls into sight (-1: none). Making a row current and then
  // clearing the selection, as a report that runs down a list does, leaves the list
  // scrolled to that row.
  int scroll_to = -1;
  void add_item(const std::string& item);
  void remove_item(int index);
  void clear();
  int list_count() const { return static_cast<int>(items.size()); }
};

struct ComboBox : Control {
  ComboBox() : Control(ControlKind::combo_box) {}
  std::vector<std::string> items;
  int list_index = -1;
  std::string text;  // the selected item's text
  void add_item(const std::string& item);
  void clear();
  int list_count() const { return static_cast<int>(items.size()); }
};

// A straight line control between two points (twips).
struct LineShape : Control {
  LineShape() : Control(ControlKind::line) { fore_color = kBlack; }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int border_width = 1;  // pixels
  DrawMode draw_mode = DrawMode::copy_pen;
  // fore_color is the border colour
};

// A rectangle shape control (outline only).
struct ShapeRect : Control {
  ShapeRect() : Control(ControlKind::shape) { fore_color = kBlack; }
  int border_width = 1;
  DrawMode draw_mode = DrawMode::copy_pen;
};

// A picture box: a canvas with its own coordinate system. The canvas comes from the
// platform (an image in the window, a recorder in tests, nothing in the tools).
struct PictureBox : Control {
  PictureBox() : Control(ControlKind::picture_box) {}
  std::unique_ptr<Canvas> canvas;
  bool border = true;
};

struct MenuItem {
  std::string name;      // "menuopen", "menu_ogive"
  std::string caption;   // with "&" for the access key; "-" is a separator
  std::string shortcut;  // "F1", "F4" or empty
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::vector<MenuItem*> children;
  std::function<void()> on_click;  // for a top-level menu: raised when it opens
};

// Short segments drawn straight on a form's surface (arrowheads). A later segment
// with the same end points replaces an earlier one, so the list stays bounded and
// the view can repaint it whenever the window repaints.
class Surface {
 public:
  struct Segment {
    int x1, y1, x2, y2;
    Color color;
  };
  void line(int x1, int y1, int x2, int y2, Color color);
  void clear() {
    segments_.clear();
    index_.clear();
  }
  const std::vector<Segment>& segments() const { return segments_; }

 private:
  std::vector<Segment> segments_;
  std::map<std::tuple<int, int, int, int>, std::size_t> index_;
};

// A window: its controls in creation order (later ones on top), its menus, its
// surface drawing and the focus tracker.
class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  std::string name;
  std::string caption;
  Rect rect;  // outer size and position on the screen, twips
  Color back_color = kSysButtonFace;
  Font font;
  bool key_preview = false;  // the form sees every character key first
  bool visible = false;
  // Set when on_load has run; hiding keeps a form loaded, closing unloads it, so a
  // dialog that is only hidden gets no second Load when it is shown again.
  bool loaded = false;
  bool fixed_border = true;
  bool control_box = true;

  std::vector<Control*> controls;
  std::vector<MenuItem*> menus;
  Surface surface;

  std::function<void(int& key)> on_key_press;  // key preview
  std::function<void()> on_load;
  std::function<void()> on_activate;
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  // Asked before the window closes; returns true to keep it open.
  std::function<bool()> on_query_unload;

  // Registers a control under a name (its objectName); returns it for chaining.
  template <class C>
  C& add(C& control, const std::string& control_name, Rect r) {
    control.name = control_name;
    control.rect = r;
    controls.push_back(&control);
    return control;
  }
  MenuItem& add_menu(MenuItem& item, const std::string& item_name, const std::string& item_caption);

  Control* find(const std::string& control_name) const;
  MenuItem* find_menu(const std::string& item_name) const;

  // Focus lives here. set_focus raises LostFocus on the old control, then GotFocus on
  // the new one, once each; focusing the focused control does nothing, and a control
  // that cannot take the focus (invisible or disabled, itself or its container; a
  // label, frame, line or shape) is ignored. A LostFocus handler that moves the focus
  // itself wins: the focus stays where it put it. set_focus(nullptr) clears it.
  Control* focused() const { return focused_; }
  void set_focus(Control* control);
  void set_focus(Control& control) { set_focus(&control); }

  // The control that Tab reaches after `from` (before it when backwards): the next
  // reachable tab stop by tab index, wrapping round; null when there is none. A null
  // `from` or one outside the tab order starts from the first (last) control.
  Control* next_in_tab_order(const Control* from, bool backwards = false) const;
  // When a handler has hidden or disabled the focused control (or its container, or
  // turned its tab page away), moves the focus on to the next control in tab order
  // through set_focus, so LostFocus and GotFocus run as for any move; clears it when
  // nothing can take it. The window calls it after each handler. True when it moved.
  bool move_focus_off_unreachable();

  // Centres the form on a screen of the given size.
  void centre(int screen_width_twips, int screen_height_twips);

  // Hides a modal form (ends show_modal) or marks the main window for closing.
  void hide() { visible = false; }

 private:
  Control* focused_ = nullptr;
  bool focus_in_transit_ = false;  // LostFocus is running; the new control has no GotFocus yet
};

// Whether a control of this kind can hold the keyboard focus (labels, frames, lines
// and shapes cannot).
bool takes_focus(ControlKind kind);
// Whether the control and every container around it are visible and enabled.
bool is_usable(const Control& control);
// Whether the control shows: visible, and on the page its tab frame shows (a control on
// no page, or in a plain frame, is always on it).
bool is_on_shown_page(const Control& control);
// Whether a user can reach the control: usable, and it and every container around it
// on a shown page.
bool is_reachable(const Control& control);

}  // namespace common
