#include "common/qtview/qimage_canvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "common/forms.h"
#include "common/qtview/qt_convert.h"

namespace common::qtview {

namespace {

// Far-off points (a flight that left the graph) are pulled in so the painter never
// sees coordinates it cannot handle.
constexpr double kFar = 100000.0;

double tame(double v) { return std::clamp(v, -kFar, kFar); }

int line_count(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

QImageCanvas::QImageCanvas(int width_px, int height_px)
    : image_(std::max(1, width_px), std::max(1, height_px), QImage::Format_RGB32),
      font_(to_qfont(Font{})) {
  image_.fill(to_qcolor(back_));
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
  image_ = QImage(width_px, height_px, QImage::Format_RGB32);
  image_.fill(to_qcolor(back_));
  if (default_scale_) scale_default();
  ++generation_;
}

double QImageCanvas::unit_x() const { return image_.width() / (sx2_ - sx1_); }
double QImageCanvas::unit_y() const { return image_.height() / (sy2_ - sy1_); }

QPointF QImageCanvas::map(double x, double y) const {
  return QPointF(tame((x - sx1_) * unit_x()), tame((y - sy1_) * unit_y()));
}

void QImageCanvas::scale(double x1, double y1, double x2, double y2) {
  // A degenerate scale would divide by zero; the old one stays.
  if (!(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2))) return;
  if (x1 == x2 || y1 == y2) return;
  sx1_ = x1;
  sy1_ = y1;
  sx2_ = x2;
  sy2_ = y2;
  default_scale_ = false;
}

void QImageCanvas::scale_default() {
  sx1_ = 0;
  sy1_ = 0;
  sx2_ = static_cast<double>(image_.width()) * kTwipsPerPixel;
  sy2_ = static_cast<double>(image_.height()) * kTwipsPerPixel;
  default_scale_ = true;
}

void QImageCanvas::cls() {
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
  use_pen(c);
  painter_->drawLine(map(x1, y1), map(x2, y2));
  cur_x_ = x2;
  cur_y_ = y2;
  ++generation_;
}

void QImageCanvas::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
  QRectF r = QRectF(map(x1, y1), map(x2, y2)).normalized();
  if (filled) {
    painter().fillRect(r.adjusted(0, 0, 1, 1), to_qcolor(c));
  } else {
    use_pen(c);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(r);
  }
  cur_x_ = x2;
  cur_y_ = y2;
  ++generation_;
}

void QImageCanvas::circle(double x, double y, double radius, Color c) {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(radius))) return;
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
