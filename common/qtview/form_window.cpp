// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/form_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/qtview/menu_binder.h"
#include "common/qtview/qt_convert.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/view_widgets.h"

namespace common::qtview {

namespace {

// What the window frame takes around the client area when the form's size is its
// outer size: borders, caption.
constexpr int kFrameWidthPx = 8;
constexpr int kCaptionHeightPx = 30;
// Space kept beyond the right-most and lowest control.
constexpr int kMarginPx = 8;
}  // namespace

FormWindow::FormWindow(Form& form, QtPlatform& platform, QWidget* parent, bool modal)
    : QWidget(parent), form_(form), platform_(platform), modal_(modal) {
  build();
  platform_.add_window(this);
  sync();
}

FormWindow::~FormWindow() {
  platform_.remove_window(this);
  // The widgets go first, while their binders still exist; what they signal on the way
  // out (a list losing its selection, a tab strip its tabs) is no user event.
  syncing_ = true;
  for (auto& b : binders_) b->widget()->removeEventFilter(this);
  delete surface_;
  surface_ = nullptr;
}

void FormWindow::build() {
  setObjectName(to_qstring(form_.name));
  Qt::WindowFlags flags =
      (modal_ ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (form_.control_box) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!modal_) flags |= Qt::WindowMinimizeButtonHint;
  }
  setWindowFlags(flags);
  if (modal_) setWindowModality(Qt::ApplicationModal);
  setFont(to_qfont(form_.font));
  setAutoFillBackground(true);

  surface_ = new SurfaceWidget(this);
  surface_->setObjectName(QStringLiteral("surface"));
  surface_->setAutoFillBackground(true);
  surface_->paint_shapes = [this](QPainter& p) { paint_shapes(p, nullptr); };
  surface_->clicks.on_click = [this] { run_handler(form_.on_click); };
  surface_->clicks.on_dbl_click = [this] { run_handler(form_.on_dbl_click); };

  int menu_height = 0;
  if (!form_.menus.empty()) {
    menus_ = std::make_unique<MenuBinder>(
        form_.menus, this, [this](const std::function<void()>& h) { run_handler(h); });
    menu_height = menus_->bar()->sizeHint().height();
  }

  // Widgets in creation order (later ones on top), then moved into their containers.
  for (Control* c : form_.controls) {
    std::unique_ptr<Binder> b = make_binder(*this, *c, surface_);
    if (!b) continue;
    b->widget()->installEventFilter(this);
    by_control_[c] = b.get();
    by_widget_[b->widget()] = b.get();
    binders_.push_back(std::move(b));
  }
  for (auto& b : binders_) {
    const Control* container = b->control().container;
    if (container == nullptr) continue;
    if (QWidget* host = widget_of(container)) b->widget()->setParent(host);
  }

  client_ = compute_client_size(menu_height);
  if (menus_) menus_->bar()->setGeometry(0, 0, client_.width(), menu_height);
  surface_->setGeometry(0, menu_height, client_.width(), client_.height());
  setFixedSize(client_.width(), menu_height + client_.height());
}

QSize FormWindow::compute_client_size(int menu_height) const {
  // The form's size is its outer size; the client area is what the frame, caption and
  // menu bar leave, but never so small that a control falls off the window.
  int width = to_px(form_.rect.width) - kFrameWidthPx;
  int height = to_px(form_.rect.height) - kCaptionHeightPx - menu_height;
  for (const Control* c : form_.controls) {
    if (c->container != nullptr) continue;
    int right = 0, bottom = 0;
    if (c->kind == ControlKind::line) {
      const auto* l = static_cast<const LineShape*>(c);
      right = to_px(std::max(l->x1, l->x2));
      bottom = to_px(std::max(l->y1, l->y2));
    } else {
      right = to_px(c->rect.left + c->rect.width);
      bottom = to_px(c->rect.top + c->rect.height);
    }
    width = std::max(width, right + kMarginPx);
    height = std::max(height, bottom + kMarginPx);
  }
  return QSize(std::max(width, 1), std::max(height, 1));
}

QWidget* FormWindow::widget_of(const Control* control) const {
  auto it = by_control_.find(control);
  return it == by_control_.end() ? nullptr : it->second->widget();
}

QWidget* FormWindow::surface() const { return surface_; }

bool FormWindow::start() {
  // A form that was only hidden stays loaded: no second Load.
  if (!form_.loaded) {
    form_.loaded = true;
    run_handler(form_.on_load);
  }
  if (platform_.ended()) return false;
  form_.visible = true;
  started_ = true;
  if (form_.focused() == nullptr) {
    if (Control* c = first_in_tab_order()) run_handler([this, c] { form_.set_focus(c); });
  }
  if (platform_.ended()) return false;
  show_centred();
  activateWindow();
  raise();
  return true;
}

void FormWindow::show_centred() {
  sync();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
}

void FormWindow::run_modal() {
  if (!start()) return;
  QEventLoop loop;
  modal_loop_ = &loop;
  if (isVisible()) loop.exec();
  modal_loop_ = nullptr;
  if (isVisible()) close_quietly();
}

void FormWindow::close_quietly() {
  closing_quietly_ = true;
  close();
  closing_quietly_ = false;
}

void FormWindow::form_hidden() {
  if (isVisible()) close_quietly();
  if (modal_loop_ != nullptr) modal_loop_->quit();
}

void FormWindow::run_handler(const std::function<void()>& handler) {
  if (platform_.ended()) return;
  if (handler) {
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } running(handler_depth_);
    try {
      handler();
    } catch (const RuntimeError& e) {
      // A fault no procedure caught: report it rather than let it take the program down.
      report_fault(platform_, e.number(), form_.caption);
    } catch (const std::exception& e) {
      report_error(platform_, e.what(), form_.caption);
    }
  }
  platform_.sync_windows();
}

void FormWindow::paint_shapes(QPainter& p, const Control* container) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  // The form's own segments in its back colour erase what was drawn on the bare
  // surface (an arrowhead taken away): beneath the line shapes, so they never cut a
  // gap into an outline they cross. The others show above the shapes.
  const QColor back = to_qcolor(form_.back_color);
  auto paint_segments = [&](bool erasures) {
    double f = kTwipsPerPixel;
    for (const Surface::Segment& s : form_.surface.segments()) {
      QColor color = to_qcolor(s.color);
      if ((color == back) != erasures) continue;
      p.setPen(QPen(color, 0));
      p.drawLine(QLineF(s.x1 / f, s.y1 / f, s.x2 / f, s.y2 / f));
    }
  };
  if (container == nullptr) paint_segments(true);
  for (const Control* c : form_.controls) {
    if (c->container != container || !shown_on_page(*c)) continue;
    if (c->kind == ControlKind::line) {
      const auto* l = static_cast<const LineShape*>(c);
      QColor color =
          l->draw_mode == DrawMode::whiteness ? QColor(Qt::white) : to_qcolor(l->fore_color);
      QPen pen(color, l->border_width <= 1 ? 0 : l->border_width);
      pen.setCapStyle(Qt::SquareCap);
      p.setPen(pen);
      double f = kTwipsPerPixel;
      p.drawLine(QLineF(l->x1 / f, l->y1 / f, l->x2 / f, l->y2 / f));
    } else if (c->kind == ControlKind::shape) {
      const auto* s = static_cast<const ShapeRect*>(c);
      QColor color =
          s->draw_mode == DrawMode::whiteness ? QColor(Qt::white) : to_qcolor(s->fore_color);
      int w = std::max(1, s->border_width);
      QPen pen(color, w == 1 ? 0 : w);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(pen);
      // Edges on the first and last pixel of the bounds, the pen centred on them as a
      // line's is, so a line drawn along an edge covers it exactly.
      QRect r = to_px(s->rect);
      p.drawRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    }
  }
  if (container == nullptr) paint_segments(false);
}

bool FormWindow::shapes_changed() {
  std::vector<long long> state;
  state.reserve(shape_state_.size());
  for (const Control* c : form_.controls) {
    if (c->kind == ControlKind::line) {
      const auto* l = static_cast<const LineShape*>(c);
      state.insert(state.end(), {shown_on_page(*l) ? 1 : 0, l->x1, l->y1, l->x2, l->y2,
                                 l->fore_color, l->border_width, static_cast<int>(l->draw_mode)});
    } else if (c->kind == ControlKind::shape) {
      const auto* s = static_cast<const ShapeRect*>(c);
      state.insert(state.end(), {shown_on_page(*s) ? 1 : 0, s->rect.left, s->rect.top,
                                 s->rect.width, s->rect.height, s->fore_color, s->border_width,
                                 static_cast<int>(s->draw_mode)});
    }
  }
  for (const Surface::Segment& s : form_.surface.segments()) {
    state.insert(state.end(), {s.x1, s.y1, s.x2, s.y2, s.color});
  }
  if (state == shape_state_) return false;
  shape_state_ = std::move(state);
  return true;
}

void FormWindow::show_pictures_now() {
  // The widget has no meta-object of its own, so Qt's cast cannot tell it from a frame.
  for (QFrame* f : findChildren<QFrame*>())
    if (auto* p = dynamic_cast<PictureWidget*>(f)) p->show_now();
}

void FormWindow::sync() {
  if (syncing_) return;
  syncing_ = true;
  QString title = to_qstring(form_.caption);
  if (windowTitle() != title) setWindowTitle(title);
  QColor back = to_qcolor(form_.back_color);
  if (palette().color(QPalette::Window) != back) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
  }
  for (auto& b : binders_) {
    QSignalBlocker block(b->widget());
    b->sync();
  }
  if (menus_) menus_->sync();
  if (shapes_changed()) {
    surface_->update();
    for (auto& b : binders_) {
      if (b->control().kind == ControlKind::frame) b->widget()->update();
    }
  }
  sync_focus();
  syncing_ = false;
  if (started_ && !form_.visible) {
    form_hidden();
    return;
  }
  keep_focus_reachable();
}

void FormWindow::keep_focus_reachable() {
  // Hiding or disabling the focused widget makes Qt move its focus on by itself while
  // the window syncs, where no focus event counts as the user's. The model moves its
  // focus instead, with LostFocus and GotFocus, and the widgets follow. Only between
  // handlers: one still running may show the control again before it returns.
  if (handler_depth_ > 0 || refocusing_ || !started_ || platform_.ended()) return;
  const Control* f = form_.focused();
  if (f == nullptr || is_reachable(*f)) return;
  refocusing_ = true;
  run_handler([this] { form_.move_focus_off_unreachable(); });
  refocusing_ = false;
}

void FormWindow::sync_focus() {
  Control* f = form_.focused();
  if (f == nullptr) {
    // Nothing can take the focus: none of the controls keeps Qt's either.
    QWidget* had = focusWidget();
    if (started_ && had != nullptr && by_widget_.count(had)) had->clearFocus();
    return;
  }
  QWidget* w = widget_of(f);
  if (w == nullptr || !w->isVisibleTo(this) || !w->isEnabled()) return;
  if (focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
}

void FormWindow::user_focus(Control& control) {
  run_handler([this, &control] { form_.set_focus(control); });
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  auto it = by_widget_.find(watched);
  if (it == by_widget_.end()) return QWidget::eventFilter(watched, event);
  Binder& b = *it->second;
  Control& c = b.control();
  switch (event->type()) {
    case QEvent::FocusIn: {
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus that comes back with the window (after a message box, a menu) is no move.
      bool comes_back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                        reason == Qt::MenuBarFocusReason;
      if (!syncing_ && !comes_back && form_.focused() != &c) user_focus(c);
      break;
    }
    case QEvent::KeyPress:
      return handle_key(b, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
      if (c.kind == ControlKind::text_box && c.on_click &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        run_handler(c.on_click);
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (c.kind == ControlKind::text_box && c.on_dbl_click) run_handler(c.on_dbl_click);
      break;
    default:
      break;
  }
  return false;
}
bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && started_ && platform_.note_activation(this)) {
    run_handler(form_.on_activate);
  }
  return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!closing_quietly_ && !platform_.ended()) {
    bool keep = false;
    run_handler([this, &keep] { keep = form_.on_query_unload && form_.on_query_unload(); });
    if (keep && !platform_.ended()) {
      event->ignore();
      return;
    }
  }
  form_.visible = false;
  if (!closing_quietly_) form_.loaded = false;  // closed by the user: unloaded
  event->accept();
  if (modal_loop_ != nullptr) modal_loop_->quit();
}
}  // namespace common::qtview
