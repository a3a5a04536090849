// The motor-curve display: where a thrust curve ends, its peak, its impulse by
// trapezoids, the average thrust, the plot on `Picture1`, the figures and the
// one-line description of the motor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "zeniloft/core/motors/motor_context.h"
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

// All figures of a curve, computed as `draw` computes them (raises as `draw` fails).
struct CurveFigures {
  int16_t curve_count = 0;
  float burn_time_s = 0.0f;
  float max_thrust_n = 0.0f;
  float impulse_total_ns = 0.0f;
  float impulse_average_n = 0.0f;
};
CurveFigures curve_figures(const CurveArray& time, const CurveArray& thrust);

// The one-line description: dimensions (inches in systems 0 and 1, millimetres
// otherwise, or "No dims"), propellant words, plugged, delays.
std::string motor_description(const MotorRecord& rec, int units);

// Redraws the curve display from `curve_time`, `curve_thrust`, `motor_rec` and
// `units`, and sets `curve_count`, `burn_time_s`, `max_thrust_n`, `impulse_total_ns`
// and `impulse_average_n`. A fault is reported as "Draw"; the display then stays as
// far as it got.
void draw(MotorContext& ctx);

}  // namespace zeniloft
