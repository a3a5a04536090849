// SPDX-License-Identifier: GPL-3.0-or-later
// The few widgets the view needs beyond Qt's own: clickable labels, the picture box,
// the form's drawing surface and the frames that paint their own line shapes.
// Callbacks instead of signals keep them free of the meta-object compiler.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace common::qtview {

class QImageCanvas;

// Click on mouse release, double click on the second press; a release that ends a
// double click is no second Click.
struct ClickEvents {
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  void press(QMouseEvent* e);
  void release(QMouseEvent* e, const QWidget* w);
  void double_click(QMouseEvent* e);

 private:
  bool pressed_ = false;
  bool after_double_ = false;
};

// A Qt widget whose mouse presses become Click and DblClick.
template <class Base>
class Clickable : public Base {
 public:
  explicit Clickable(QWidget* parent) : Base(parent) {}
  ClickEvents clicks;

 protected:
  void mousePressEvent(QMouseEvent* e) override { clicks.press(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { clicks.release(e, this); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { clicks.double_click(e); }
};

using ClickLabel = Clickable<QLabel>;

// Paints a canvas image inside its frame.
class PictureWidget : public Clickable<QFrame> {
 public:
  explicit PictureWidget(QWidget* parent);
  std::function<QImageCanvas*()> canvas;  // may return null: nothing drawn yet

  // The canvas drew something. A computation that draws as it goes reports this at
  // every pass of the event loop; the picture is repainted at most about as often as
  // the eye can follow, and always once more after the last change.
  void picture_changed();
  static constexpr int kRepaintMs = 30;
  // Asks now for the repaint held back, so the next pass of the event loop shows the
  // last change (a notice shown at the end of a computation finds the picture whole).
  void show_now();
  // Whether the last change is on the screen (a hidden picture paints when shown).
  bool shows_latest() const { return painted_ == changes_ || !isVisible(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QElapsedTimer since_repaint_;  // since the last repaint was asked for
  QTimer later_;                 // the repaint held back until kRepaintMs is up
  std::uint64_t changes_ = 0;    // picture_changed calls
  std::uint64_t painted_ = 0;    // changes_ at the last paint
};

// A widget whose own painting is followed by the form's line shapes that live on it.
using ShapePainter = std::function<void(QPainter&)>;

class SurfaceWidget : public Clickable<QWidget> {
 public:
  explicit SurfaceWidget(QWidget* parent) : Clickable<QWidget>(parent) {}
  ShapePainter paint_shapes;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class FrameBox : public Clickable<QGroupBox> {
 public:
  explicit FrameBox(QWidget* parent) : Clickable<QGroupBox>(parent) {}
  ShapePainter paint_shapes;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A frame with a strip of tabs along its top; the controls of every page are its
// children, and the view shows only those of the current page.
class TabFrame : public QWidget {
 public:
  explicit TabFrame(QWidget* parent);
  QTabBar* tab_bar() const { return tabs_; }
  ShapePainter paint_shapes;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QTabBar* tabs_;
};

}  // namespace common::qtview
