// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface with a user coordinate system, persistent like an auto-redraw
// picture box. The Qt view paints into an image; tests record the calls; the command
// line tools discard them.
#pragma once

#include <string>

#include "common/color.h"

namespace common {

class Canvas {
 public:
  virtual ~Canvas() = default;
  // User coordinates: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
  // y2 < y1 gives the usual upward y axis.
  virtual void scale(double x1, double y1, double x2, double y2) = 0;
  // Back to twips with the origin at the top left.
  virtual void scale_default() = 0;
  // Clears to the back colour and puts the current point at the origin.
  virtual void cls() = 0;
  virtual void set_back_color(Color c) = 0;
  virtual void set_fore_color(Color c) = 0;
  virtual void set_draw_width(int pixels) = 0;
  virtual void line(double x1, double y1, double x2, double y2, Color c) = 0;
  // Rectangle outline, or filled with the colour when `filled`.
  virtual void box(double x1, double y1, double x2, double y2, Color c, bool filled) = 0;
  virtual void circle(double x, double y, double radius, Color c) = 0;
  virtual void set_current(double x, double y) = 0;
  // Writes text with its top-left corner at the current point, in the fore colour;
  // the current point moves to the start of the next line.
  virtual void print(const std::string& text) = 0;
  virtual double text_width(const std::string& text) const = 0;   // user units
  virtual double text_height(const std::string& text) const = 0;  // user units
};

// Discards everything: for headless runs and benchmarks.
class NullCanvas : public Canvas {
 public:
  void scale(double, double, double, double) override {}
  void scale_default() override {}
  void cls() override {}
  void set_back_color(Color) override {}
  void set_fore_color(Color) override {}
  void set_draw_width(int) override {}
  void line(double, double, double, double, Color) override {}
  void box(double, double, double, double, Color, bool) override {}
  void circle(double, double, double, Color) override {}
  void set_current(double, double) override {}
  void print(const std::string&) override {}
  double text_width(const std::string& text) const override {
    return 90.0 * static_cast<double>(text.size());
  }
  double text_height(const std::string&) const override { return 195.0; }
};

}  // namespace common
