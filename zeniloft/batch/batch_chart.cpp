// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/batch/batch_chart.h"

#include <string>

#include "common/errors.h"
#include "common/format.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

constexpr int kChartRows = 11;
constexpr double kBarHeight = 8.0;
constexpr double kRowPitch = 10.0;
constexpr common::Color kScaleBack = 0x00C0C0C0;
// Ticks the scale strip can hold. An altitude far beyond any model rocket's (from a
// hostile motor file) would otherwise ask for millions of ticks, or more than an int
// can count; the step then grows tenfold until the strip holds at most this many.
constexpr double kMaxTicks = 100.0;

// A label as the table holds it: ten characters, blank padded.
std::string label_field(const std::string& label) {
  std::string s = label.substr(0, 10);
  s.resize(10, ' ');
  return s;
}

}  // namespace

double chart_tick_step(double chart_max) {
  double step = 5000.0;
  if (chart_max < 14001.0) step = 2000.0;
  if (chart_max < 10001.0) step = 1000.0;
  if (chart_max < 5001.0) step = 500.0;
  if (chart_max < 3001.0) step = 200.0;
  if (chart_max < 1201.0) step = 100.0;
  return step;
}

double chart_scale_step(double chart_max) {
  double tick_step = chart_tick_step(chart_max);
  while (chart_max / tick_step > kMaxTicks) tick_step *= 10.0;
  return tick_step;
}

double chart_maximum(const BatchRows& rows) {
  double chart_max = 0.0;
  for (int i = 0; i < kChartRows; ++i) {
    if (rows[i].value > chart_max) chart_max = rows[i].value;
  }
  return chart_max;
}

void chart_rows_in_shown_units(BatchRows& rows, MeasureSystem units) {
  if (!is_english(units)) return;
  for (int i = 0; i < kChartRows; ++i) {
    float& value = rows[i].value;
    value = common::to_single(static_cast<double>(value) * kFeetPerMeter);
  }
}

void drawdat(Program& program) {
  State& st = program.state;
  MainForm& f = program.main;

  chart_rows_in_shown_units(st.batch_result, st.units);
  const double chart_max = chart_maximum(st.batch_result);

  common::Canvas* plot = f.Picture3.canvas.get();
  common::Canvas* strip = f.Picture4.canvas.get();
  common::Canvas* scale = f.Picture5.canvas.get();
  for (common::PictureBox* box : {&f.Picture3, &f.Picture4}) {
    if (!box->canvas) continue;
    box->canvas->set_back_color(box->back_color);
    box->canvas->cls();
  }

  f.Picture5.rect.left = f.gpanel.rect.left;
  f.Picture5.rect.top = f.gpanel.rect.top + f.gpanel.rect.height;
  f.Picture5.back_color = kScaleBack;
  f.Picture5.visible = true;
  if (scale != nullptr) {
    scale->set_back_color(kScaleBack);
    scale->cls();
  }
  // With no positive altitude there is nothing to scale the bars by: the chart stays
  // empty rather than dividing by a width of zero.
  if (chart_max <= 0.0 || plot == nullptr || strip == nullptr || scale == nullptr) return;

  const double width = 1.05 * chart_max;
  plot->scale(0.0, 0.0, width, 100.0);
  strip->scale(0.0, 0.0, width, 10.0);
  scale->scale(0.0, 0.0, width, 10.0);

  const double tick_step = chart_scale_step(chart_max);
  for (int t = 0;; ++t) {
    const double x = t * tick_step;
    if (x > chart_max) break;
    scale->line(x, 0.0, x, 2.0, common::kBlack);
    if (t == 0) {
      scale->set_current(0.0, 2.0);
    } else {
      scale->set_current(x - chart_max / 25.0, 2.0);
    }
    scale->print(common::print_number(x));
  }

  // Labels in the window colour, so they show on the coloured bars.
  plot->set_fore_color(common::kSysWindowBackground);
  strip->set_fore_color(common::kSysWindowBackground);
  st.graph_ymax = static_cast<float>(kBarHeight);

  const common::Color bar_colors[4] = {program.shown.colors.acc, program.shown.colors.alt,
                                       program.shown.colors.drag, program.shown.colors.vel};
  strip->box(0.0, 0.0, st.batch_result[0].value, kBarHeight, bar_colors[0], true);
  strip->set_current(chart_max / 100.0, 0.0);
  strip->print(label_field(st.batch_result[0].label));

  double y = 0.0;
  int ci = 1;  // index into bar_colors: the second colour comes next
  for (int i = 1; i < kChartRows; ++i) {
    const BatchResult& row = st.batch_result[i];
    if (!(row.value > 0.0f)) continue;
    plot->box(0.0, y, row.value, y + kBarHeight, bar_colors[ci], true);
    plot->set_current(chart_max / 100.0, y);
    plot->print(label_field(row.label));
    y += kRowPitch;
    ci = (ci + 1) % 4;
  }
}

}  // namespace zeniloft
