// A canvas that paints into an image, for picture boxes in a window. The picture box
// widget shows the image; drawing only marks it changed, so a computation that draws a
// line per step stays cheap and the widget repaints when events are next processed.
#pragma once

#include <cstdint>
#include <memory>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "common/canvas.h"

namespace common::qtview {

class QImageCanvas : public Canvas {
 public:
  QImageCanvas(int width_px, int height_px);
  ~QImageCanvas() override;

  void scale(double x1, double y1, double x2, double y2) override;
  void scale_default() override;
  void cls() override;
  void set_back_color(Color c) override;
  void set_fore_color(Color c) override;
  void set_draw_width(int pixels) override;
  void line(double x1, double y1, double x2, double y2, Color c) override;
  void box(double x1, double y1, double x2, double y2, Color c, bool filled) override;
  void circle(double x, double y, double radius, Color c) override;
  void set_current(double x, double y) override;
  void print(const std::string& text) override;
  double text_width(const std::string& text) const override;
  double text_height(const std::string& text) const override;

  // The picture so far (finishes any drawing in progress).
  const QImage& image();
  // Changes the pixel size, keeping the user coordinate system; the picture is cleared.
  void resize(int width_px, int height_px);
  // Grows by one with every drawing operation, so a view knows when to repaint.
  std::uint64_t generation() const { return generation_; }
  Color back_color() const { return back_; }

 private:
  QPainter& painter();
  void use_pen(Color c);
  QPointF map(double x, double y) const;
  double unit_x() const;  // pixels per user unit, horizontally
  double unit_y() const;

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double sx1_ = 0, sy1_ = 0, sx2_ = 0, sy2_ = 0;
  bool default_scale_ = true;
  double cur_x_ = 0, cur_y_ = 0;
  Color back_ = 0x00FFFFFF, fore_ = 0;
  int draw_width_ = 1;
  Color pen_color_ = 0;
  int pen_width_ = 0;  // 0: no pen set yet
  std::uint64_t generation_ = 0;
};

}  // namespace common::qtview
