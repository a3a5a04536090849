// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_curve.h"

#include <cmath>

#include "common/color.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/record.h"
#include "common/text.h"
#include "zeniloft/core/motors/motor_delays.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

namespace {

constexpr common::Color kCurveBlue = common::rgb(0, 0, 255);

}  // namespace

// Samples count from 1; slot 0 is not looked at. Thrusts 5, 8, 0 in slots 1 to 3 give 3. The index
// check is what ends the loop when no zero is found.
int curve_end(const CurveArray& thrust) {
  int j = 1;
  while (true) {
    common::check_index(j, 1, kCurveLast);
    if (thrust[static_cast<std::size_t>(j)] == 0.0f) return j;
    ++j;
  }
}

// Starting from 0 with strict comparisons leaves negative thrust out of the result.
float peak_thrust(const CurveArray& thrust, int count) {
  float peak = 0.0f;
  for (int i = 1; i <= count && i <= kCurveLast; ++i) {
    const float f = thrust[static_cast<std::size_t>(i)];
    if (f > 0.0f && f > peak) peak = f;
  }
  return peak;
}

// Samples (1 s, 10 N) and (2 s, 0 N) give 5 + 5 = 10 Ns, the first 5 coming from the rise out of
// (0, 0). The sum is checked at each step, so an overflow raises at once.
double curve_impulse(const CurveArray& time, const CurveArray& thrust, int count) {
  // I = sum 0.5 * (F[i] + F[i-1]) * (t[i] - t[i-1]), starting from (0, 0)
  double sum = 0.0, t = 0.0, f = 0.0;
  for (int i = 1; i <= count && i <= kCurveLast; ++i) {
    const double ti = time[static_cast<std::size_t>(i)];
    const double fi = thrust[static_cast<std::size_t>(i)];
    sum = common::checked(sum + 0.5 * (fi + f) * (ti - t));
    t = ti;
    f = fi;
  }
  return sum;
}

// curve_end must come first, as the other figures rest on its count. That count includes the
// zero-thrust end sample, so the burn time is the time of that sample. The average is the impulse
// over the burn time, 10 Ns over 2 s giving 5 N, and is taken from the double sum, not from the
// rounded total.
CurveFigures curve_figures(const CurveArray& time, const CurveArray& thrust) {
  CurveFigures r;
  r.curve_count = static_cast<int16_t>(curve_end(thrust));
  r.burn_time_s = time[static_cast<std::size_t>(r.curve_count)];
  r.max_thrust_n = peak_thrust(thrust, r.curve_count);
  const double sum = curve_impulse(time, thrust, r.curve_count);
  r.impulse_total_ns = common::to_single(sum);
  r.impulse_average_n = common::to_single(common::checked_div(sum, r.burn_time_s));
  return r;
}

std::string motor_description(const MotorRecord& rec, MeasureSystem units) {
  std::string text;
  if (rec.dia_mm == 0.0f) {
    text = "No dims";
  } else if (is_english(units)) {
    // A motor of 25.4 by 254 mm reads 1.0x10.0" here.
    text = common::format_number(static_cast<double>(rec.dia_mm) / 25.4, "0.0#") + "x" +
           common::format_number(static_cast<double>(rec.len_mm) / 25.4, "0.0#") + "\"";
  } else {
    text = common::float_to_text(rec.dia_mm) + "x" + common::float_to_text(rec.len_mm) + "mm";
  }

  // Words are matched in lower case anywhere in the comments, and several may apply: "White smoke"
  // adds ", WL, SS", in table order.
  const std::string c = common::lower(common::trim(rec.comments));
  static constexpr const char* kWords[][2] = {
      {"white", ", WL"}, {"blue", ", BT"}, {"smoke", ", SS"}, {"jack", ", BJ"}, {"powder", ", BP"}};
  for (const auto& w : kWords) {
    if (c.find(w[0]) != std::string::npos) text += w[1];
  }

  if (is_plugged(rec)) text += ", plugged";
  // The plugged mark is turned off because the line above has already written it.
  text += ", " + delays_text(rec, false) + " delays";
  return text;
}

// Works from the state's arrays, not from the record, which supplies only the texts. All steps run
// inside one try block, so a RuntimeError from any helper ends as one "Draw" report and an empty
// result.
std::optional<CurveCaptions> draw(State& st, common::Canvas& canvas, common::Color dot_color,
                                  common::Report& report) {
  try {
    // The figures first, as a flight takes them: a curve they cannot be worked out for
    // is not drawn.
    const CurveFigures figures = curve_figures(st.curve_time, st.curve_thrust);
    const int count = figures.curve_count;
    st.curve_count = figures.curve_count;
    st.burn_time_s = figures.burn_time_s;
    st.max_thrust_n = figures.max_thrust_n;

    // Plot from time 0 to the burn time and from 0 N to the peak, with margins. A
    // curve without any thrust still gets a visible axis of 1 N.
    const double right = common::checked(static_cast<double>(st.burn_time_s) * st.curve_scale_t);
    double top = common::checked(static_cast<double>(st.max_thrust_n) * st.curve_scale_f);
    if (top == 0.0) top = 1.0;
    if (right == 0.0) common::raise(common::kDivisionByZero);
    canvas.scale(0.0, top, right, 0.0);
    canvas.cls();

    // The radius is in time units, a hundredth of the visible span: an axis of 2 s gives dots of
    // 0.02.
    const double radius = std::fabs(right) / 100.0;
    // The plot starts at the same implicit (0, 0) as the impulse sum, so the drawn line bounds the
    // area that was summed.
    double px = 0.0, py = 0.0;
    for (int i = 1; i <= count; ++i) {
      const double x = st.curve_time[static_cast<std::size_t>(i)];
      const double y = st.curve_thrust[static_cast<std::size_t>(i)];
      if (!std::isfinite(x) || !std::isfinite(y)) common::raise(common::kOverflow);
      canvas.line(px, py, x, y, kCurveBlue);
      canvas.circle(x, y, radius, dot_color);
      px = x;
      py = y;
    }

    // Stored only once all samples are drawn, so a fault in the loop leaves the earlier impulse
    // and average in the state.
    st.impulse_total_ns = figures.impulse_total_ns;
    st.impulse_average_n = figures.impulse_average_n;

    CurveCaptions c;
    c.impulse_total = common::format_number(st.impulse_total_ns, "0.0");
    c.impulse_average = common::format_number(st.impulse_average_n, "0.0");
    c.burn_time = common::format_number(st.burn_time_s, "0.0");
    c.max_thrust = common::format_number(st.max_thrust_n, "0.0");
    c.mfg = common::trim(st.motor_rec.mfg);
    c.description = motor_description(st.motor_rec, st.units);
    c.name = common::trim(st.motor_rec.name);
    return c;
  } catch (const common::RuntimeError& e) {
    report.fault(common::fault_of(e.number(), "Draw"));
    return std::nullopt;
  }
}

}  // namespace zeniloft
