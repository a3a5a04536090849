// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that paints into an image, for picture boxes in a window. The picture box
// widget shows the image; drawing only marks it changed, so a computation that draws a
// line per step stays cheap and the widget repaints when events are next processed.
//
// A computation that plots a curve a short step at a time hands over thousands of
// segments that each stay inside one pixel column. Painting them one by one costs far
// more than the computation, so thin connected segments are gathered into traces:
// while a trace stays in one pixel column (or row) only its first and last point and
// its two extremes are kept, which covers the same pixels (give or take one pixel where
// a run begins or ends). Traces are painted before anything else is drawn and whenever
// the picture is looked at. A filled box that
// covers exactly the pixels of the box drawn just before it (a bar that grows by less
// than a pixel) is not painted again.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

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
  // Consecutive segments of one colour, one pixel wide, that join end to start.
  struct Trace {
    Color color = 0;
    std::vector<QPointF> points;  // kept so far, in pixels
    // The run of points that shares one pixel column (axis 1) or row (axis 2) with
    // its first point, which is already kept; axis 0 while it holds only that point.
    int axis = 0;
    double cell_x = 0, cell_y = 0;       // left and top edge of the first point's pixel
    QPointF lo, hi, last;                // extremes along the free axis and the latest point
    int lo_n = 0, hi_n = 0, last_n = 0;  // their places in the run (0: the first point)
    double end_x = 0, end_y = 0;         // the latest point in user units, exactly as given
    std::uint64_t used = 0;              // for choosing the trace to paint out when all are busy
  };
  static constexpr std::size_t kTraces = 8;

  QPainter& painter();
  void use_pen(Color c);
  // Adds a one-pixel segment to the trace it continues, or starts a trace for it.
  void trace_line(double x1, double y1, double x2, double y2, Color c);
  static void start_run(Trace& t, const QPointF& p);
  static void trace_point(Trace& t, const QPointF& p);
  static void close_run(Trace& t);
  void paint_trace(Trace& t);
  // Paints every pending trace, the one continued last painted last (where curves
  // drawn in turn meet, the pixel mostly shows the same one as when each segment is
  // painted at once). Done before any other drawing and before the image is looked at.
  void flush();
  QPointF map(double x, double y) const {
    return QPointF(tame((x - sx1_) * unit_x_), tame((y - sy1_) * unit_y_));
  }
  // Far-off points (a flight that left the graph) are pulled in so the painter never
  // sees coordinates it cannot handle.
  static double tame(double v) { return v < -kFar ? -kFar : (v > kFar ? kFar : v); }
  static constexpr double kFar = 100000.0;
  double unit_x() const;  // pixels per user unit, horizontally
  double unit_y() const;
  void update_units();  // after the scale or the size changed

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double sx1_ = 0, sy1_ = 0, sx2_ = 0, sy2_ = 0;
  bool default_scale_ = true;
  double unit_x_ = 1, unit_y_ = 1;
  double cur_x_ = 0, cur_y_ = 0;
  Color back_ = 0x00FFFFFF, fore_ = 0;
  int draw_width_ = 1;
  Color pen_color_ = 0;
  int pen_width_ = 0;  // 0: no pen set yet
  std::uint64_t generation_ = 0;
  std::vector<Trace> traces_;
  std::uint64_t trace_clock_ = 0;
  std::size_t next_trace_ = 0;
  // The pixels and colour of the last filled box, while nothing else has been drawn.
  bool have_last_fill_ = false;
  QRect last_fill_;
  Color last_fill_color_ = 0;
};

}  // namespace common::qtview
