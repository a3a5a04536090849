// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/view_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "common/qtview/qimage_canvas.h"

namespace common::qtview {

void ClickEvents::press(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
}

// Qt reports a double click as press, release, double click, release. The first release runs
// on_click, the second press arrives in double_click, and the last release finds after_double_
// set, clears it and runs nothing.
void ClickEvents::release(QMouseEvent* e, const QWidget* w) {
  if (e->button() != Qt::LeftButton) return;
  bool was_pressed = pressed_;
  // Cleared before on_click runs, so a callback that enters an event loop of its own finds no
  // press left over.
  pressed_ = false;
  if (after_double_) {
    after_double_ = false;
    return;
  }
  // A press dragged off the control is no click.
  if (was_pressed && w->rect().contains(e->position().toPoint()) && on_click) on_click();
}

void ClickEvents::double_click(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = true;
  after_double_ = true;
  if (on_dbl_click) on_dbl_click();
}

PictureWidget::PictureWidget(QWidget* parent) : Clickable<QFrame>(parent) {
  later_.setSingleShot(true);
  QObject::connect(&later_, &QTimer::timeout, this, [this] {
    since_repaint_.start();
    update();
  });
}

// Limits how often repaints are asked for. The first change, or one at least kRepaintMs after the
// last request, asks at once; an earlier one starts the timer for the time left. A change 12 ms
// after a request waits 18 ms more, and further changes meanwhile only raise changes_.
void PictureWidget::picture_changed() {
  ++changes_;
  if (!since_repaint_.isValid() || since_repaint_.elapsed() >= kRepaintMs) {
    // A timer still waiting here would ask for a second repaint of the same picture.
    later_.stop();
    since_repaint_.start();
    update();
  } else if (!later_.isActive()) {
    later_.start(kRepaintMs - static_cast<int>(since_repaint_.elapsed()));
  }
}

// With no timer running, update() has already been asked for since the last change, so there is
// nothing to bring forward.
void PictureWidget::show_now() {
  if (!later_.isActive()) return;
  later_.stop();
  since_repaint_.start();
  update();
}

void PictureWidget::paintEvent(QPaintEvent* e) {
  // Taken before the drawing, so a change reported while painting still counts as not shown.
  painted_ = changes_;
  QFrame::paintEvent(e);
  QPainter p(this);
  QRect area = contentsRect();
  p.setClipRect(area);
  if (QImageCanvas* c = canvas ? canvas() : nullptr) {
    p.drawImage(area.topLeft(), c->image());
  }
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (paint_shapes) paint_shapes(p);
}

// The group box paints first, so the shapes lie over its frame; its painter has ended by the time
// the second one opens on the same widget.
void FrameBox::paintEvent(QPaintEvent* e) {
  QGroupBox::paintEvent(e);
  QPainter p(this);
  if (paint_shapes) paint_shapes(p);
}

TabFrame::TabFrame(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
  tabs_->setDrawBase(false);
  tabs_->setExpanding(true);
}

void TabFrame::resizeEvent(QResizeEvent*) {
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

void TabFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionFrame opt;
  opt.initFrom(this);
  // The frame starts one pixel above the lower edge of the tabs, so the two join. With tabs 30
  // high in a widget 200 high, it starts at 29 and is 171 high.
  int top = tabs_->sizeHint().height() - 1;
  opt.rect = QRect(0, top, width(), height() - top);
  opt.lineWidth = 1;
  opt.frameShape = QFrame::StyledPanel;
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
  // The page takes the control's own face colour, not the style's lighter panel, so
  // the grey check boxes and frames on it do not sit on a whitish patch.
  p.fillRect(opt.rect.adjusted(2, 2, -2, -2), palette().color(QPalette::Window));
  if (paint_shapes) paint_shapes(p);
}

}  // namespace common::qtview
