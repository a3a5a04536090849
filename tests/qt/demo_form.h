// SPDX-License-Identifier: GPL-3.0-or-later
// A small form with one control of each kind the tests need, and a log of the
// handlers it raised, plus the Qt application the window tests run in.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "common/forms.h"
#include "tests/support/qt_app.h"

namespace qt_test {

// Qt needs a QApplication before a widget can be created, so tests call this ahead of building a
// window.
inline QApplication& app() { return test_support::qt_app(); }

// The menu lists and the handlers keep pointers into this object, so a copy would still refer to
// the original's controls and log. Tests use it in place and replace single handlers as they need.
struct DemoForm : common::Form {
  common::TextBox first, second;
  common::Label info, panel;
  common::Button ok;
  common::CheckBox check;
  common::ListBox list;
  common::LineShape red_line, hidden_line, white_line;
  common::PictureBox picture;
  common::MenuItem file, open, mark, locked, sep, help, contents;
  std::vector<std::string> log;

  DemoForm() {
    name = "demo";
    caption = "Demo";
    // Measures are in twips; at the 15 per pixel the window tests count with, this is 400 by 300
    // pixels.
    rect = common::Rect{0, 0, 6000, 4500};
    // Lets the form's own on_key_press see a key before the focused control's handler does.
    key_preview = true;
    add(first, "first", common::Rect{120, 120, 1200, 285}).tab_index = 0;
    add(second, "second", common::Rect{1560, 120, 1200, 285}).tab_index = 1;
    add(info, "info", common::Rect{120, 600, 1200, 255});
    info.caption = "Click me";
    info.transparent = true;
    info.pointer = common::Pointer::up_arrow;
    add(panel, "panel", common::Rect{1560, 600, 1200, 255});
    panel.panel_3d = true;
    add(ok, "ok", common::Rect{3000, 120, 1200, 375}).tab_index = 2;
    ok.caption = "&Ok";
    add(check, "check", common::Rect{3000, 600, 1500, 285}).tab_index = 3;
    check.caption = "Check";
    add(list, "list", common::Rect{4560, 120, 1200, 900}).tab_index = 4;
    list.multi_select = common::MultiSelect::simple;
    for (const char* item : {"one", "two", "three"}) list.add_item(item);
    // Lines on the form's surface: across an empty stretch at y 1500, 1800 and 2100.
    add(red_line, "red_line", common::Rect{});
    set_line(red_line, 1500, common::kRed);
    add(hidden_line, "hidden_line", common::Rect{});
    set_line(hidden_line, 1800, common::rgb(0, 0, 255));
    hidden_line.visible = false;
    add(white_line, "white_line", common::Rect{});
    set_line(white_line, 2100, common::kRed);
    // The line keeps a red colour on purpose: it has to come out white, which shows that the draw
    // mode overrides the colour.
    white_line.draw_mode = common::DrawMode::whiteness;
    add(picture, "picture", common::Rect{3000, 2400, 1800, 1200});
    // Keeps the picture out of the tab order although it has a tab index.
    picture.tab_stop = false;
    picture.tab_index = 8;

    add_menu(file, "menu_file", "&File");
    file.children = {&open, &mark, &sep, &locked};
    open.name = "menu_open";
    open.caption = "&Open...";
    mark.name = "menu_mark";
    mark.caption = "&Mark";
    sep.name = "menu_sep";
    // A caption of a single dash turns the item into a separator.
    sep.caption = "-";
    locked.name = "menu_locked";
    locked.caption = "&Locked";
    add_menu(help, "menu_help", "&Help");
    help.children = {&contents};
    contents.name = "menu_contents";
    contents.caption = "&Contents...";
    contents.shortcut = "F1";

    on_key_press = [this](int& key) { log.push_back("preview " + std::to_string(key)); };
    // The handlers capture the pointer box by value, since the loop variable is gone when they
    // run. The colour change gives tests a visible sign of focus, and the log gives its order.
    for (common::TextBox* box : {&first, &second}) {
      box->on_got_focus = [this, box] {
        box->back_color = common::kYellow;
        log.push_back("got " + box->name);
      };
      box->on_lost_focus = [this, box] {
        box->back_color = common::kSysWindowBackground;
        log.push_back("lost " + box->name);
      };
    }
  }

  // Draws a level line from 120 to 2700 twips. The end points place it, which is why the lines are
  // added with an empty rectangle.
  static void set_line(common::LineShape& line, int y, common::Color color) {
    line.x1 = 120;
    line.x2 = 2700;
    line.y1 = line.y2 = y;
    line.fore_color = color;
    line.border_width = 2;
  }
};

}  // namespace qt_test
