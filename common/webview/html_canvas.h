// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box's canvas on an HTML <canvas>: the drawing stays on it, like an
// auto-redraw picture box, and the page shows the element itself.
#pragma once

#include <emscripten/val.h>

#include "common/canvas.h"

namespace common::webview {

class HtmlCanvas : public Canvas {
 public:
  HtmlCanvas(int width_px, int height_px);
  emscripten::val element() const { return element_; }

  void scale(double x1, double y1, double x2, double y2) override;
  void scale_default() override;
  void cls() override;
  void set_back_color(Color c) override { back_ = c; }
  void set_fore_color(Color c) override { fore_ = c; }
  void set_draw_width(int pixels) override { draw_width_ = pixels < 1 ? 1 : pixels; }
  void line(double x1, double y1, double x2, double y2, Color c) override;
  void box(double x1, double y1, double x2, double y2, Color c, bool filled) override;
  void circle(double x, double y, double radius, Color c) override;
  void set_current(double x, double y) override;
  void print(const std::string& text) override;
  double text_width(const std::string& text) const override;
  double text_height(const std::string& text) const override;

 private:
  double px_x(double x) const { return (x - x0_) * sx_; }
  double px_y(double y) const { return (y - y0_) * sy_; }

  emscripten::val element_;
  emscripten::val context_;
  int width_px_, height_px_;
  double x0_ = 0, y0_ = 0, sx_ = 1, sy_ = 1;
  double current_x_ = 0, current_y_ = 0;
  Color back_ = kWhite, fore_ = kBlack;
  int draw_width_ = 1;
};

// A colour as CSS text ("rgb(r,g,b)"), system colours resolved.
std::string css_color(Color c);

}  // namespace common::webview
