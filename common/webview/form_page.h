// SPDX-License-Identifier: GPL-3.0-or-later
// A form of the form model shown in a web page: each control an HTML element at its
// twips geometry, the menus a bar of buttons, lines, shapes and the form's surface
// drawn on a canvas under the controls. What the user does goes to the model through
// common::dispatch, as the Qt binder sends it; after each handler the elements are
// brought in step with the model. webview.js routes the page's events here.
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <vector>

#include "common/forms.h"

namespace common::webview {

class FormPage {
 public:
  // Builds the form's elements inside the element with the given id and raises the
  // form's Load and Activate.
  FormPage(Form& form, const std::string& element_id);
  FormPage(const FormPage&) = delete;
  FormPage& operator=(const FormPage&) = delete;

  // An event of the page: what happened, the control's (or menu entry's) index, a key
  // or list index, the text of an edited box.
  void on_event(const std::string& what, int index, int number, const std::string& text);

  // Brings every element in step with the model.
  void sync();

  // Runs an action of the page's own (a command outside the form, such as opening a
  // file chosen in a list beside it) as a handler of the form runs: then the page is
  // brought in step with the model.
  void run(const std::function<void()>& action);

 private:
  void build();
  void build_menus();
  void sync_control(std::size_t index);
  void paint_surface();
  // Runs a model action, then moves the focus off a control the handler made
  // unreachable and brings the page in step.
  template <class F>
  void act(F&& action);
  // The position of a control's client origin on the form's surface, in twips.
  void surface_origin(const Control& control, int& x, int& y) const;

  Form& form_;
  emscripten::val root_;
  emscripten::val surface_ = emscripten::val::null();
  emscripten::val menu_bar_ = emscripten::val::null();
  std::vector<emscripten::val> elements_;
  std::vector<MenuItem*> menu_items_;
  std::vector<emscripten::val> menu_elements_;
  int open_menu_ = -1;
  bool syncing_ = false;
};

}  // namespace common::webview
