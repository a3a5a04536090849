// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's view with the viewer's mouse: wheel zooms the time axis about the
// pointer, a left drag draws a rectangle to zoom into, a right or middle drag pans,
// and every move reports where the pointer is for the read-out.
#pragma once

#include <QPoint>
#include <QtCharts/QChartView>

namespace orvplot {

class ChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ChartView(QChart* chart, QWidget* parent = nullptr);

 signals:
  // The pointer moved to `scene_pos` (scene coordinates of the chart).
  void hovered(QPointF scene_pos);
  void left();
  // A wheel turn at `scene_pos`: `factor` below 1 zooms in.
  void wheel_zoom(QPointF scene_pos, double factor);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool panning_ = false;
  QPoint pan_from_;
};

}  // namespace orvplot
