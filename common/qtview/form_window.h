// SPDX-License-Identifier: GPL-3.0-or-later
// A real window for any form of the model, built mechanically: one binder per
// control, the menus, and a surface that paints the line shapes and the form's own
// drawing. User events become the model's events; after every handler the widgets are
// brought back in step with the model.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/forms.h"
#include "common/qtview/binders.h"

class QEventLoop;

namespace common::qtview {

class MenuBinder;
class QtPlatform;
class SurfaceWidget;
class TextBoxBinder;

class FormWindow : public QWidget, public BinderHost {
 public:
  FormWindow(Form& form, QtPlatform& platform, QWidget* parent = nullptr, bool modal = false);
  ~FormWindow() override;

  // Runs the form's Load, gives the first control in tab order the focus, then shows
  // the window centred. False when the program ended during Load.
  bool start();
  // Brings the widgets in step and shows the window centred on the screen.
  void show_centred();
  // start(), then waits until the form is hidden or closed.
  void run_modal();
  // Closes the window without asking the form.
  void close_quietly();

  Form& form() override { return form_; }
  void run_handler(const std::function<void()>& handler) override;
  void paint_shapes(QPainter& painter, const Control* container) override;
  bool syncing() const override { return syncing_; }

  // Brings every widget, the menus and the window itself in step with the model.
  void sync();
  // Every picture of the window painted with its last change at the next event pass.
  void show_pictures_now();
  QWidget* widget_of(const Control* control) const;
  QWidget* surface() const;
  // The client area below the menu bar, in pixels.
  QSize client_size() const { return client_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  QSize compute_client_size(int menu_height) const;
  bool handle_key(Binder& binder, QKeyEvent* event);
  void type_into(TextBoxBinder& binder, int key);
  void move_focus_by_tab(const Control& from, bool backwards);
  Control* first_in_tab_order() const;
  void user_focus(Control& control);
  void sync_focus();
  void keep_focus_reachable();
  bool shapes_changed();
  void form_hidden();

  Form& form_;
  QtPlatform& platform_;
  bool modal_;
  SurfaceWidget* surface_ = nullptr;
  std::unique_ptr<MenuBinder> menus_;
  std::vector<std::unique_ptr<Binder>> binders_;
  std::unordered_map<const Control*, Binder*> by_control_;
  std::unordered_map<const QObject*, Binder*> by_widget_;
  QSize client_;
  bool syncing_ = false;
  int handler_depth_ = 0;  // handlers of this window running (a modal dialog nests them)
  bool refocusing_ = false;
  bool started_ = false;
  bool closing_quietly_ = false;
  QEventLoop* modal_loop_ = nullptr;
  std::vector<long long> shape_state_;
};

}  // namespace common::qtview
