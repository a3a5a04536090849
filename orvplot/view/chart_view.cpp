// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/chart_view.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace orvplot {

namespace {
// One notch of the wheel shows 80 % of the time span (or 125 % outwards).
constexpr double kWheelZoomPerNotch = 0.8;
}  // namespace

ChartView::ChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
  setRubberBand(QChartView::RectangleRubberBand);
  setMouseTracking(true);
}

void ChartView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0.0) return;
  emit wheel_zoom(mapToScene(event->position().toPoint()), std::pow(kWheelZoomPerNotch, notches));
  event->accept();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    panning_ = true;
    pan_from_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (panning_) {
    const QPoint d = at - pan_from_;
    pan_from_ = at;
    // Scrolling moves the view window: dragging right shows earlier times.
    chart()->scroll(-d.x(), d.y());
  }
  emit hovered(mapToScene(at));
  QChartView::mouseMoveEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    // Handled here: the base class would zoom out on a right click.
    panning_ = false;
    unsetCursor();
    event->accept();
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

void ChartView::leaveEvent(QEvent* event) {
  emit left();
  QChartView::leaveEvent(event);
}

}  // namespace orvplot
