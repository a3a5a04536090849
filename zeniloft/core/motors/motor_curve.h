// SPDX-License-Identifier: GPL-3.0-or-later
// The motor-curve display: where a thrust curve ends, its peak, its impulse by
// trapezoids, the average thrust, the plot on a canvas (the window's `Picture1`), the
// figures and the one-line description of the motor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/canvas.h"
#include "common/color.h"
#include "common/report.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft {

using CurveArray = std::array<float, 21>;

// Index (1..20) of the first sample whose thrust is exactly 0. Raises 9 (subscript
// out of range) when samples 1..20 all have thrust: the curve has no end.
int curve_end(const CurveArray& thrust);

// The largest thrust above 0 among samples 1..count (the first of equal ones); 0 when
// no sample has thrust.
float peak_thrust(const CurveArray& thrust, int count);

// Trapezoid integral of the curve from the implicit (0 s, 0 N) to sample `count`, in
// double precision: sum of 0.5 * (F[i] + F[i-1]) * (t[i] - t[i-1]). Raises 6 when the
// sum is not finite.
double curve_impulse(const CurveArray& time, const CurveArray& thrust, int count);

// All figures of a curve, the ones `draw` shows and a flight flies (raises as `draw`
// fails).
struct CurveFigures {
  int16_t curve_count = 0;
  float burn_time_s = 0.0f;
  float max_thrust_n = 0.0f;
  float impulse_total_ns = 0.0f;
  float impulse_average_n = 0.0f;
};
CurveFigures curve_figures(const CurveArray& time, const CurveArray& thrust);

// The one-line description: dimensions (inches in the English systems, millimetres
// otherwise, or "No dims"), propellant words, plugged, delays.
std::string motor_description(const MotorRecord& rec, MeasureSystem units);

// The texts of the curve display beside its plot.
struct CurveCaptions {
  std::string impulse_total, impulse_average, burn_time, max_thrust;  // "0.0"
  std::string mfg;                                                    // the manufacturer, trimmed
  std::string description;  // motor_description in the state's system
  std::string name;         // the designation, trimmed: the plot's tooltip
};

// Redraws the motor curve on `canvas` (the samples joined by lines, each marked by a
// dot of `dot_color`) from `curve_time`, `curve_thrust`, `motor_rec` and `units`, and
// sets `curve_count`, `burn_time_s`, `max_thrust_n`, `impulse_total_ns` and
// `impulse_average_n` from curve_figures. Returns the captions to show when the curve
// could be worked out, which is when a flight can use it. A fault is reported as
// "Draw" and gives nothing; a curve whose figures cannot be worked out leaves the plot
// and the figures as they were, a sample that cannot be plotted leaves the plot as far
// as it got.
std::optional<CurveCaptions> draw(State& st, common::Canvas& canvas, common::Color dot_color,
                                  common::Report& report);

}  // namespace zeniloft
