// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/webview/html_canvas.h"

#include <algorithm>
#include <cmath>

#include "common/forms.h"

namespace common::webview {

using emscripten::val;

namespace {
// Drawing calls become operations on an HTML canvas's 2D context. Callers pass coordinates in
// scale units, which the px_x and px_y helpers turn into pixels using the origin and factors that
// scale or scale_default last set. The drawing calls also move a shared current point, kept in
// scale units, from which print starts its text. Changing the scale moves neither the pixels
// already drawn nor that stored point.
constexpr double kLineHeightPx = 13.0;
constexpr const char* kFont = "11px sans-serif";
}  // namespace

std::string css_color(Color c) {
  const Color r = resolve_color(c);
  return "rgb(" + std::to_string(red_of(r)) + "," + std::to_string(green_of(r)) + "," +
         std::to_string(blue_of(r)) + ")";
}

HtmlCanvas::HtmlCanvas(int width_px, int height_px)
    : element_(val::global("document").call<val>("createElement", std::string("canvas"))),
      context_(val::null()),
      width_px_(std::max(1, width_px)),
      height_px_(std::max(1, height_px)) {
  element_.set("width", width_px_);
  element_.set("height", height_px_);
  context_ = element_.call<val>("getContext", std::string("2d"));
  // Assigning a canvas's width or height resets its context state, so the font and baseline must
  // be set after the size.
  context_.set("font", std::string(kFont));
  context_.set("textBaseline", std::string("top"));
  scale_default();
  cls();
}

void HtmlCanvas::scale(double x1, double y1, double x2, double y2) {
  x0_ = x1;
  y0_ = y1;
  // With y1 = 100 and y2 = 0 on a 300-pixel height, sy_ is -3: y = 100 lands on pixel 0 and y = 0
  // on pixel 300. Equal ends would divide by zero, so they get a factor of 1.
  sx_ = x2 != x1 ? width_px_ / (x2 - x1) : 1.0;
  sy_ = y2 != y1 ? height_px_ / (y2 - y1) : 1.0;
}

void HtmlCanvas::scale_default() {
  x0_ = y0_ = 0;
  sx_ = sy_ = 1.0 / kTwipsPerPixel;
}

void HtmlCanvas::cls() {
  context_.set("fillStyle", css_color(back_));
  context_.call<void>("fillRect", 0, 0, width_px_, height_px_);
  current_x_ = x0_;
  current_y_ = y0_;
}

void HtmlCanvas::line(double x1, double y1, double x2, double y2, Color c) {
  context_.set("strokeStyle", css_color(c));
  context_.set("lineWidth", draw_width_);
  context_.call<void>("beginPath");
  // Half-pixel offsets put one-pixel lines on whole pixels.
  context_.call<void>("moveTo", std::floor(px_x(x1)) + 0.5, std::floor(px_y(y1)) + 0.5);
  context_.call<void>("lineTo", std::floor(px_x(x2)) + 0.5, std::floor(px_y(y2)) + 0.5);
  context_.call<void>("stroke");
  current_x_ = x2;
  current_y_ = y2;
}

void HtmlCanvas::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  // Either factor may be negative, so the corners are ordered after conversion to pixels.
  const double left = std::min(px_x(x1), px_x(x2)), top = std::min(px_y(y1), px_y(y2));
  const double width = std::fabs(px_x(x2) - px_x(x1)), height = std::fabs(px_y(y2) - px_y(y1));
  if (filled) {
    context_.set("fillStyle", css_color(c));
    // The extra pixel includes the far edge: corners at pixels 10 and 20 fill 11 pixels.
    context_.call<void>("fillRect", left, top, width + 1, height + 1);
  } else {
    context_.set("strokeStyle", css_color(c));
    context_.set("lineWidth", draw_width_);
    context_.call<void>("strokeRect", std::floor(left) + 0.5, std::floor(top) + 0.5, width, height);
  }
  current_x_ = x2;
  current_y_ = y2;
}

void HtmlCanvas::circle(double x, double y, double radius, Color c) {
  context_.set("strokeStyle", css_color(c));
  context_.set("lineWidth", draw_width_);
  context_.call<void>("beginPath");
  // Only the horizontal factor sizes the radius, so the circle stays round under unequal scales;
  // arc rejects a negative radius.
  context_.call<void>("arc", px_x(x), px_y(y), std::fabs(radius * sx_), 0, 2 * M_PI);
  context_.call<void>("stroke");
  current_x_ = x;
  current_y_ = y;
}

void HtmlCanvas::set_current(double x, double y) {
  current_x_ = x;
  current_y_ = y;
}

void HtmlCanvas::print(const std::string& text) {
  context_.set("fillStyle", css_color(fore_));
  context_.call<void>("fillText", text, px_x(current_x_), px_y(current_y_));
  current_x_ = x0_;
  // The advance is added in pixels and converted back, so text moves down the screen even when sy_
  // is negative.
  current_y_ = y0_ + (px_y(current_y_) + kLineHeightPx) / sy_;
}

double HtmlCanvas::text_width(const std::string& text) const {
  const double px = context_.call<val>("measureText", text)["width"].as<double>();
  return px / std::fabs(sx_);
}

double HtmlCanvas::text_height(const std::string&) const { return kLineHeightPx / std::fabs(sy_); }

}  // namespace common::webview
