#include "quillan/view/curve_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/format.h"

namespace quillan::view {

namespace {

// Margins above the peak and past the burnout, as zeniloft's curve display leaves them.
constexpr double kTimeMargin = 1.04;
constexpr double kThrustMargin = 1.07;

}  // namespace

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 180);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void CurvePlot::set_points(std::vector<CurveSample> points, int selected) {
  points_ = std::move(points);
  selected_ = selected;
  update();
}

void CurvePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm(font());
  const int left = fm.horizontalAdvance(QStringLiteral("00000.0")) + 8, right = 12, top = 12;
  const int bottom = fm.height() * 2 + 8;
  const QRectF area(left, top, std::max(10, width() - left - right),
                    std::max(10, height() - top - bottom));

  double t_max = 0.0, f_max = 0.0;
  for (const CurveSample& s : points_) {
    if (std::isfinite(s.time)) t_max = std::max(t_max, s.time);
    if (std::isfinite(s.thrust)) f_max = std::max(f_max, s.thrust);
  }
  const double t_span = t_max > 0.0 ? t_max * kTimeMargin : 1.0;
  const double f_span = f_max > 0.0 ? f_max * kThrustMargin : 1.0;
  auto at = [&](const CurveSample& s) {
    const double t = std::clamp(std::isfinite(s.time) ? s.time : 0.0, -t_span, 2.0 * t_span);
    const double f = std::clamp(std::isfinite(s.thrust) ? s.thrust : 0.0, -f_span, 2.0 * f_span);
    return QPointF(area.left() + area.width() * t / t_span,
                   area.bottom() - area.height() * f / f_span);
  };

  // Axes with the burnout time and the peak thrust written at their ends.
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());
  painter.drawText(QRectF(0, area.bottom() - fm.height() / 2.0, left - 4, fm.height()),
                   Qt::AlignRight, "0");
  painter.drawText(QRectF(area.left() - 20, area.bottom() + 2, 40, fm.height()), Qt::AlignHCenter,
                   "0");
  if (f_max > 0.0) {
    const double y = area.bottom() - area.height() / kThrustMargin;
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, y - fm.height() / 2.0, left - 4, fm.height()), Qt::AlignRight,
                     QString::fromStdString(common::format_number(f_max, "0.0")));
  }
  if (t_max > 0.0) {
    const double x = area.left() + area.width() / kTimeMargin;
    painter.drawText(QRectF(x - 40, area.bottom() + 2, 80, fm.height()), Qt::AlignHCenter,
                     QString::fromStdString(common::format_number(t_max, "0.0#")));
  }
  painter.drawText(QRectF(area.left(), area.bottom() + fm.height() + 4, area.width(), fm.height()),
                   Qt::AlignHCenter, QStringLiteral("Seconds"));
  painter.save();
  painter.translate(fm.height(), area.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-40, -fm.height(), 80, fm.height()), Qt::AlignHCenter,
                   QStringLiteral("Newtons"));
  painter.restore();

  if (points_.size() < 2) return;
  painter.setClipRect(rect().adjusted(0, 0, 0, 0));
  QPainterPath path(at(points_.front()));
  for (std::size_t i = 1; i < points_.size(); ++i) path.lineTo(at(points_[i]));
  painter.setPen(QPen(QColor(0, 0, 255), 2));
  painter.drawPath(path);
  painter.setPen(QPen(Qt::black, 1));
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const bool sel = static_cast<int>(i) == selected_;
    painter.setBrush(sel ? QBrush(Qt::red) : Qt::NoBrush);
    const double r = sel ? 4.5 : 3.0;
    painter.drawEllipse(at(points_[i]), r, r);
  }
}

}  // namespace quillan::view
