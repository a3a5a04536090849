// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/view/curve_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/ticks.h"

namespace quillan::view {

namespace {

// Tick intervals an axis is split into at most.
constexpr int kTimeIntervals = 6;
constexpr int kThrustIntervals = 5;

// An axis from 0 to the first tick at or past `max` (1 for nothing to show).
struct Axis {
  double hi = 1.0;
  double step = 0.2;
  std::vector<double> ticks;
};

// The end is a whole number of steps: with max 2.3 and a step of 0.5, 2.3 / 0.5 = 4.6 rounds up to
// 5 and hi becomes 2.5.
Axis axis_to(double max, int intervals) {
  Axis a;
  // Written as a negated comparison so that NaN, which fails every comparison, also falls back to
  // 1.
  if (!(max > 0.0) || !std::isfinite(max)) max = 1.0;
  a.step = common::nice_step(max, intervals);
  // The 1e-9 absorbs rounding error: a quotient of 3.0000000000000004 ends the axis at 3 steps,
  // not 4.
  a.hi = std::ceil(max / a.step - 1e-9) * a.step;
  if (!(a.hi > 0.0) || !std::isfinite(a.hi)) a.hi = max;
  a.ticks = common::tick_values(0.0, a.hi, a.step);
  return a;
}

// A step of 0.05 has -log10 = 1.30, rounded up to 2 decimals; the count stops at 9.
QString tick_text(double v, double step) {
  // As many decimals as the step has, so neighbouring ticks read differently.
  const int decimals =
      step >= 1.0 ? 0 : std::min(9, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return QString::number(v, 'f', decimals);
}

}  // namespace

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 180);
  // Qt fills the widget with the Window colour before paintEvent, which therefore starts on white
  // and clears nothing itself.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// update() queues a repaint, so this and set_unit called in a row lead to one painting with both
// changes.
void CurvePlot::set_points(std::vector<CurveSample> points, int selected) {
  points_ = std::move(points);
  selected_ = selected;
  update();
}

void CurvePlot::set_unit(double newtons_per_unit, const QString& unit_name) {
  // A zero, negative or non-finite factor keeps the previous one, because painting divides by it;
  // the name is taken either way.
  if (newtons_per_unit > 0.0 && std::isfinite(newtons_per_unit)) per_unit_ = newtons_per_unit;
  unit_name_ = unit_name;
  update();
}

void CurvePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm(font());

  // Thrust is converted before the maximum is taken, so the ticks are round in the unit shown.
  // Starting from 0 keeps negative samples from setting the scale.
  double t_max = 0.0, f_max = 0.0;
  for (const CurveSample& s : points_) {
    if (std::isfinite(s.time)) t_max = std::max(t_max, s.time);
    if (std::isfinite(s.thrust)) f_max = std::max(f_max, s.thrust / per_unit_);
  }
  const Axis t_axis = axis_to(t_max, kTimeIntervals);
  const Axis f_axis = axis_to(f_max, kThrustIntervals);
  time_ticks_ = t_axis.ticks;
  thrust_ticks_ = f_axis.ticks;

  int label_width = 0;
  for (double v : f_axis.ticks)
    label_width = std::max(label_width, fm.horizontalAdvance(tick_text(v, f_axis.step)));
  // From the window's edge inwards: the rotated unit name, a gap, the widest thrust label, a gap.
  // The right margin leaves room for half of the last time label.
  const int left = fm.height() + 6 + label_width + 6, right = fm.horizontalAdvance("00") + 4;
  const int top = fm.height() / 2 + 4;
  const int bottom = fm.height() * 2 + 10;
  const QRectF area(left, top, std::max(10, width() - left - right),
                    std::max(10, height() - top - bottom));
  auto x_of = [&](double t) { return area.left() + area.width() * t / t_axis.hi; };
  auto y_of = [&](double f) { return area.bottom() - area.height() * f / f_axis.hi; };
  // A non-finite value is drawn at 0 and a far negative one at most one axis length outside: with
  // hi = 2, a time of -50 is placed at -2. This keeps coordinates bounded for text still being
  // typed.
  auto at = [&](const CurveSample& s) {
    const double t = std::clamp(std::isfinite(s.time) ? s.time : 0.0, -t_axis.hi, 2.0 * t_axis.hi);
    const double f = std::clamp(std::isfinite(s.thrust) ? s.thrust / per_unit_ : 0.0, -f_axis.hi,
                                2.0 * f_axis.hi);
    return QPointF(x_of(t), y_of(f));
  };

  // The grid at every tick, the labels beside the axes.
  const QPen grid(QColor(220, 220, 220), 1);
  for (double t : t_axis.ticks) {
    const double x = x_of(t);
    painter.setPen(grid);
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(x - 40, area.bottom() + 3, 80, fm.height()), Qt::AlignHCenter,
                     tick_text(t, t_axis.step));
  }
  for (double f : f_axis.ticks) {
    const double y = y_of(f);
    painter.setPen(grid);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, y - fm.height() / 2.0, left - 6, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, tick_text(f, f_axis.step));
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());
  painter.drawText(QRectF(area.left(), area.bottom() + fm.height() + 6, area.width(), fm.height()),
                   Qt::AlignHCenter, QStringLiteral("Seconds"));
  // After the quarter turn x runs up the window, so the text box takes the area's height as its
  // width; restore() undoes the turn for the curve.
  painter.save();
  painter.translate(fm.height() / 2.0 + 2, area.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-area.height() / 2, -fm.height() / 2.0, area.height(), fm.height()),
                   Qt::AlignCenter, unit_name_);
  painter.restore();

  // One point makes no line; the empty axes are already drawn and the ticks stored.
  if (points_.size() < 2) return;
  // The 6 pixel margin lets a marker of radius 4.5 on the area's edge show whole.
  painter.setClipRect(area.adjusted(-6, -6, 6, 6));
  QPainterPath path(at(points_.front()));
  for (std::size_t i = 1; i < points_.size(); ++i) path.lineTo(at(points_[i]));
  painter.setPen(QPen(QColor(0, 0, 255), 2));
  painter.drawPath(path);
  painter.setPen(QPen(Qt::black, 1));
  // Point 0, the implicit start, gets no marker because it is not a sample of the table.
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const bool sel = static_cast<int>(i) == selected_;
    painter.setBrush(sel ? QBrush(Qt::red) : Qt::NoBrush);
    const double r = sel ? 4.5 : 3.0;
    painter.drawEllipse(at(points_[i]), r, r);
  }
}

}  // namespace quillan::view
