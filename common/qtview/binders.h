// SPDX-License-Identifier: GPL-3.0-or-later
// One binder per control kind: it builds the widget for a control of the form model,
// turns the widget's user events into the model's events, and brings the widget back
// in step with the model. Line shapes and rectangles have no widget: the surface (or
// their frame) paints them.
#pragma once

#include <QPalette>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/forms.h"

class QLineEdit;
class QPainter;

namespace common::qtview {

// What a binder needs from its window.
class BinderHost {
 public:
  virtual ~BinderHost() = default;
  virtual Form& form() = 0;
  // Runs a handler as the answer to a user event, then brings every window in step.
  virtual void run_handler(const std::function<void()>& handler) = 0;
  // True while the window brings its widgets in step: widget signals are then no user events.
  virtual bool syncing() const = 0;
  // Paints the line shapes whose container is `container` (null: the form itself).
  virtual void paint_shapes(QPainter& painter, const Control* container) = 0;
};

class Binder {
 public:
  Binder(BinderHost& host, Control& control) : host_(host), control_(control) {}
  virtual ~Binder() = default;
  Binder(const Binder&) = delete;
  Binder& operator=(const Binder&) = delete;

  Control& control() const { return control_; }
  virtual QWidget* widget() const = 0;
  // Called with the widget's signals blocked.
  virtual void sync() = 0;

 protected:
  // Geometry, visibility (the tab page included), enabled state, font, tooltip, pointer.
  void sync_common();
  // Background and text colours on the widget's palette, for the given roles.
  void sync_colors(QPalette::ColorRole back_role, QPalette::ColorRole text_role, bool fill);

  BinderHost& host_;
  Control& control_;

 private:
  QRect geometry_;
  bool have_font_ = false;
  Font font_;
  std::string tooltip_;
  Pointer pointer_ = Pointer::normal;
  bool have_colors_ = false;
  Color back_ = 0, fore_ = 0;
  bool fill_ = false;
};

// Whether the model shows the control: visible, and on the current page of a tab frame.
bool shown_on_page(const Control& control);

class TextBoxBinder : public Binder {
 public:
  TextBoxBinder(BinderHost& host, TextBox& box, QWidget* parent);
  QWidget* widget() const override;
  void sync() override;
  QLineEdit* edit() const { return edit_; }
  TextBox& box() const { return box_; }

 private:
  TextBox& box_;
  QLineEdit* edit_;
};

// The binder for a control of any kind, with its widget created under `parent`;
// null for line shapes and rectangles.
std::unique_ptr<Binder> make_binder(BinderHost& host, Control& control, QWidget* parent);

}  // namespace common::qtview
