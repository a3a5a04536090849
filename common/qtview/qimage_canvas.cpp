// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/qimage_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "common/forms.h"
#include "common/qtview/qt_convert.h"

namespace common::qtview {

namespace {

// The left (or top) edge of the pixel a coordinate falls in, as the painter rounds
// one-pixel lines: pixel k holds k - 0.5 up to k + 0.5.
double cell_start(double v) { return std::floor(v + 0.5) - 0.5; }

// A trace this long is painted and goes on from its last point.
constexpr std::size_t kTracePoints = 4096;

int line_count(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

QImageCanvas::QImageCanvas(int width_px, int height_px)
    : image_(std::max(1, width_px), std::max(1, height_px), QImage::Format_RGB32),
      font_(to_qfont(Font{})) {
  image_.fill(to_qcolor(back_));
  traces_.reserve(kTraces);
  scale_default();
}

QImageCanvas::~QImageCanvas() {
  if (painter_) painter_->end();
}

QPainter& QImageCanvas::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setFont(font_);
    pen_width_ = 0;
  }
  return *painter_;
}

void QImageCanvas::use_pen(Color c) {
  QPainter& p = painter();
  if (pen_width_ != draw_width_ || pen_color_ != c) {
    QPen pen(to_qcolor(c));
    pen.setWidth(draw_width_ <= 1 ? 0 : draw_width_);  // 0: one pixel, cheapest
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    pen_color_ = c;
    pen_width_ = draw_width_;
  }
}

const QImage& QImageCanvas::image() {
  flush();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
  return image_;
}

void QImageCanvas::resize(int width_px, int height_px) {
  width_px = std::max(1, width_px);
  height_px = std::max(1, height_px);
  if (width_px == image_.width() && height_px == image_.height()) return;
  image();  // end the painter before the image goes
  have_last_fill_ = false;
  image_ = QImage(width_px, height_px, QImage::Format_RGB32);
  image_.fill(to_qcolor(back_));
  if (default_scale_) scale_default();
  update_units();
  ++generation_;
}

double QImageCanvas::unit_x() const { return unit_x_; }
double QImageCanvas::unit_y() const { return unit_y_; }

void QImageCanvas::update_units() {
  unit_x_ = image_.width() / (sx2_ - sx1_);
  unit_y_ = image_.height() / (sy2_ - sy1_);
}

void QImageCanvas::scale(double x1, double y1, double x2, double y2) {
  // A degenerate scale would divide by zero; the old one stays.
  if (!(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2))) return;
  if (x1 == x2 || y1 == y2) return;
  flush();  // traces continue by user coordinates, which now land elsewhere
  sx1_ = x1;
  sy1_ = y1;
  sx2_ = x2;
  sy2_ = y2;
  default_scale_ = false;
  update_units();
}

void QImageCanvas::scale_default() {
  flush();
  sx1_ = 0;
  sy1_ = 0;
  sx2_ = static_cast<double>(image_.width()) * kTwipsPerPixel;
  sy2_ = static_cast<double>(image_.height()) * kTwipsPerPixel;
  default_scale_ = true;
  update_units();
}

void QImageCanvas::cls() {
  traces_.clear();  // about to be wiped anyway
  have_last_fill_ = false;
  image();
  image_.fill(to_qcolor(back_));
  cur_x_ = sx1_;
  cur_y_ = sy1_;
  ++generation_;
}

void QImageCanvas::set_back_color(Color c) { back_ = c; }
void QImageCanvas::set_fore_color(Color c) { fore_ = c; }
void QImageCanvas::set_draw_width(int pixels) { draw_width_ = std::max(1, pixels); }

void QImageCanvas::line(double x1, double y1, double x2, double y2, Color c) {
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
  have_last_fill_ = false;
  if (draw_width_ <= 1) {
    trace_line(x1, y1, x2, y2, c);
  } else {
    flush();
    use_pen(c);
    painter_->drawLine(map(x1, y1), map(x2, y2));
  }
  cur_x_ = x2;
  cur_y_ = y2;
  ++generation_;
}

void QImageCanvas::trace_line(double x1, double y1, double x2, double y2, Color c) {
  // Curves drawn in turn continue their traces in turn: look first after the last one.
  Trace* t = nullptr;
  const std::size_t n = traces_.size();
  std::size_t i = next_trace_ < n ? next_trace_ : 0;
  for (std::size_t k = 0; k < n; ++k) {
    Trace& candidate = traces_[i];
    if (++i == n) i = 0;
    if (candidate.end_x == x1 && candidate.end_y == y1 && candidate.color == c) {
      t = &candidate;
      next_trace_ = i;
      break;
    }
  }
  if (t == nullptr) {
    if (traces_.size() == kTraces) {
      auto oldest =
          std::min_element(traces_.begin(), traces_.end(),
                           [](const Trace& a, const Trace& b) { return a.used < b.used; });
      paint_trace(*oldest);
      traces_.erase(oldest);
    }
    const QPointF start = map(x1, y1);
    if (x1 == x2 && y1 == y2) {
      // The painter shows a segment of no length as a dot; a trace would not.
      flush();
      use_pen(c);
      painter_->drawLine(start, start);
    }
    t = &traces_.emplace_back();
    t->color = c;
    start_run(*t, start);
  }
  trace_point(*t, map(x2, y2));
  t->end_x = x2;
  t->end_y = y2;
  t->used = ++trace_clock_;
  if (t->points.size() >= kTracePoints) paint_trace(*t);
}

void QImageCanvas::start_run(Trace& t, const QPointF& p) {
  t.points.push_back(p);
  t.axis = 0;
  t.cell_x = cell_start(p.x());
  t.cell_y = cell_start(p.y());
  t.lo = t.hi = t.last = p;
  t.lo_n = t.hi_n = t.last_n = 0;
}

void QImageCanvas::trace_point(Trace& t, const QPointF& p) {
  const bool same_column = p.x() >= t.cell_x && p.x() < t.cell_x + 1.0;
  const bool same_row = p.y() >= t.cell_y && p.y() < t.cell_y + 1.0;
  if (t.axis == 0) t.axis = same_column ? 1 : (same_row ? 2 : 0);
  if (t.axis == 0 || (t.axis == 1 && !same_column) || (t.axis == 2 && !same_row)) {
    // The segment leaves the run's column or row: the run ends, a new one starts here.
    // The painter puts a steep line's pixels in the column its x falls in, not the one
    // it rounds to: a run entered steeply takes that column, so its segments land where
    // the painter would have put the steps one by one.
    const QPointF from = t.last_n == 0 ? t.points.back() : t.last;
    const bool steep = std::fabs(p.y() - from.y()) > std::fabs(p.x() - from.x());
    close_run(t);
    start_run(t, p);
    if (steep) t.cell_x = std::floor(p.x());
    return;
  }
  const int n = ++t.last_n;
  t.last = p;
  const double v = t.axis == 1 ? p.y() : p.x();
  if (v < (t.axis == 1 ? t.lo.y() : t.lo.x())) {
    t.lo = p;
    t.lo_n = n;
  }
  if (v > (t.axis == 1 ? t.hi.y() : t.hi.x())) {
    t.hi = p;
    t.hi_n = n;
  }
}

void QImageCanvas::close_run(Trace& t) {
  if (t.last_n == 0) return;  // only its first point, which is kept already
  // The extremes in the order they were reached, then the last point.
  const bool lo_first = t.lo_n <= t.hi_n;
  const std::pair<int, QPointF> extremes[2] = {
      lo_first ? std::make_pair(t.lo_n, t.lo) : std::make_pair(t.hi_n, t.hi),
      lo_first ? std::make_pair(t.hi_n, t.hi) : std::make_pair(t.lo_n, t.lo)};
  for (const auto& [n, p] : extremes) {
    if (n != 0 && n != t.last_n) t.points.push_back(p);
  }
  if (t.last != t.points.back()) t.points.push_back(t.last);
  t.last_n = 0;
}

void QImageCanvas::paint_trace(Trace& t) {
  close_run(t);
  if (t.points.size() >= 2) {
    use_pen(t.color);
    painter_->drawPolyline(t.points.data(), static_cast<int>(t.points.size()));
  }
  const QPointF last = t.points.back();
  t.points.clear();
  start_run(t, last);
}

void QImageCanvas::flush() {
  if (traces_.empty()) return;
  // The trace used last is painted last, so where curves drawn in turn meet, the one
  // drawn last each time shows, as when each segment is painted at once.
  std::sort(traces_.begin(), traces_.end(),
            [](const Trace& a, const Trace& b) { return a.used < b.used; });
  for (Trace& t : traces_) paint_trace(t);
  traces_.clear();
}

void QImageCanvas::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
  cur_x_ = x2;
  cur_y_ = y2;
  const QPointF a = map(x1, y1), b = map(x2, y2);
  if (filled) {
    // The pixels the painter fills for the rectangle, one pixel wider and higher,
    // rounded edge by edge.
    const int left = qRound(std::min(a.x(), b.x())), top = qRound(std::min(a.y(), b.y()));
    const QRect pixels(left, top, qRound(std::max(a.x(), b.x()) + 1) - left,
                       qRound(std::max(a.y(), b.y()) + 1) - top);
    if (have_last_fill_ && pixels == last_fill_ && c == last_fill_color_)
      return;  // nothing changes
    flush();
    painter().fillRect(pixels, to_qcolor(c));
    have_last_fill_ = true;
    last_fill_ = pixels;
    last_fill_color_ = c;
  } else {
    flush();
    have_last_fill_ = false;
    use_pen(c);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(a, b).normalized());
  }
  ++generation_;
}

void QImageCanvas::circle(double x, double y, double radius, Color c) {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(radius))) return;
  flush();
  have_last_fill_ = false;
  use_pen(c);
  painter_->setBrush(Qt::NoBrush);
  double r = std::min(std::fabs(radius * unit_x()), kFar);
  painter_->drawEllipse(map(x, y), r, r);
  cur_x_ = x;
  cur_y_ = y;
  ++generation_;
}

void QImageCanvas::set_current(double x, double y) {
  cur_x_ = x;
  cur_y_ = y;
}

void QImageCanvas::print(const std::string& text) {
  flush();
  have_last_fill_ = false;
  QPainter& p = painter();
  p.setPen(to_qcolor(fore_));
  pen_width_ = 0;
  if (std::isfinite(cur_x_) && std::isfinite(cur_y_)) {
    QPointF at = map(cur_x_, cur_y_);
    p.drawText(QRectF(at, QSizeF(kFar, kFar)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               to_qstring(text));
  }
  // Next line: back to the left edge, one text height further down the picture.
  cur_x_ = sx1_;
  cur_y_ += (sy2_ < sy1_) ? -text_height(text) : text_height(text);
  ++generation_;
}

double QImageCanvas::text_width(const std::string& text) const {
  QFontMetricsF fm(font_);
  double widest = 0;
  for (const QString& part : to_qstring(text).split(QLatin1Char('\n'))) {
    widest = std::max(widest, fm.horizontalAdvance(part));
  }
  return widest / std::fabs(unit_x());
}

double QImageCanvas::text_height(const std::string& text) const {
  QFontMetricsF fm(font_);
  return fm.height() * line_count(text) / std::fabs(unit_y());
}

}  // namespace common::qtview
