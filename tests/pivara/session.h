// SPDX-License-Identifier: GPL-3.0-or-later
// A started pivara window on the scripted platform, and small helpers to act on it
// the way a user does.
#pragma once

#include <string>

#include "common/dispatch.h"
#include "common/forms.h"
#include "common/scripted_platform.h"
#include "pivara/program.h"

namespace pivara::testing {

struct Session {
  common::ScriptedPlatform platform;
  Program program{platform};
  MainForm& form = program.mainform;

  Session() { form.on_load(); }

  // Focuses the field, replaces its text by typing.
  void type(common::TextBox& box, const std::string& text) {
    common::dispatch::focus(form, box);
    box.text.clear();
    common::dispatch::type_text(form, box, text);
  }
  void press_enter(common::Control& control) { common::dispatch::type_key(form, control, 13); }
  void calc() { common::dispatch::click(form, form.calc); }
  std::string focus_name() const {
    const common::Control* c = form.focused();
    return c ? c->name : std::string("(none)");
  }
  // The hand-checked reference rocket: ogive nose, four straight fins.
  void type_reference_rocket() {
    type(form.dia_nose, "1");
    type(form.len_nose, "3");
    type(form.num_fins, "4");
    type(form.dist_fins, "10");
    type(form.root, "2");
    type(form.tip, "1");
    type(form.span, "1.5");
    type(form.sweep, "1");
    type(form.dia_fins, "1");
  }
};

}  // namespace pivara::testing
