// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/figures.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/record.h"
#include "zeniloft/core/motors/eng_parser.h"
#include "zeniloft/core/motors/motor_curve.h"

namespace quillan {

// Works out a motor's figures from the form's typed text. The rows are parsed into samples, copied
// into a scratch record, held against the curve rules and only then measured; class and specific
// impulse follow from the total impulse. Class limits double from 2.5 Ns, so 15 Ns passes 2.5, 5
// and 10 and stops at 20, which is D. The plot's points take a separate path without the curve
// rules, so a half-typed table still gives some.
std::string impulse_class(double total) {
  if (!(total > 0.0)) return "";
  if (total <= 0.3125) return "1/8A";
  if (total <= 0.625) return "1/4A";
  if (total <= 1.25) return "1/2A";
  double upper = 2.5;
  for (char letter = 'A'; letter <= 'Z'; ++letter, upper *= 2.0) {
    if (total <= upper) return std::string(1, letter);
  }
  return "beyond Z";
}

ClassPlace class_place(double total) {
  ClassPlace p;
  p.letter = impulse_class(total);
  if (p.letter.empty() || p.letter == "beyond Z") return p;
  // The bounds of the class the letter names: each class spans (upper / 2, upper],
  // the smallest from 0.
  double upper = 0.3125;
  while (upper < total) upper *= 2.0;
  // For 25 Ns the doubling stops at upper = 40, so lower is 20 and the share is (25 - 20) / 20 =
  // 25 %.
  const double lower = upper <= 0.3125 ? 0.0 : upper / 2.0;
  const double share = (total - lower) / (upper - lower) * 100.0;
  if (std::isfinite(share)) p.percent = std::clamp(share, 0.0, 100.0);
  return p;
}

std::string class_place_text(double total) {
  const ClassPlace p = class_place(total);
  if (!p.percent) return p.letter;
  // Rounded down (a hair of rounding aside), so 100 % is read only at the top itself.
  const int whole = static_cast<int>(std::floor(*p.percent + 1e-9));
  return p.letter + " " + std::to_string(whole) + " %";
}

std::optional<double> specific_impulse(double total, double prop_mass_kg) {
  // The negated comparison also turns away a NaN mass, which a plain "<= 0" would let by.
  if (!(prop_mass_kg > 0.0) || !std::isfinite(prop_mass_kg) || !std::isfinite(total))
    return std::nullopt;
  const double isp = total / (prop_mass_kg * kStandardGravity);
  if (!std::isfinite(isp)) return std::nullopt;
  return isp;
}

std::optional<Figures> form_figures(const RecordForm& form, std::string* why) {
  std::vector<Refusal> refusals;
  const std::vector<CurveSample> samples = curve_from_rows(form.rows, refusals);
  MotorRecord rec;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    // Record samples count from 1 and the vector from 0, hence the shift by one.
    rec.curve_time[k + 1] = static_cast<float>(samples[k].time);
    rec.curve_thrust[k + 1] = static_cast<float>(samples[k].thrust);
  }
  if (refusals.empty()) {
    // Only the curve's own rules matter here.
    for (const Refusal& r : check_record(rec)) {
      // The scratch record carries nothing but a curve, so complaints about its designation or
      // masses are dropped. Both "Time at sample 3" and "Thrust curve" pass the prefix test.
      if (r.field.rfind("Time", 0) == 0 || r.field.rfind("Thrust", 0) == 0) refusals.push_back(r);
    }
  }
  if (!refusals.empty()) {
    if (why) *why = refusals.front().text();
    return std::nullopt;
  }
  const zeniloft::CurveFigures c = zeniloft::curve_figures(rec.curve_time, rec.curve_thrust);
  Figures f;
  f.burn_time_s = c.burn_time_s;
  f.peak_thrust_n = c.max_thrust_n;
  f.total_impulse_ns = c.impulse_total_ns;
  f.average_thrust_n = c.impulse_average_n;
  f.klass = impulse_class(c.impulse_total_ns);
  f.class_place = class_place_text(c.impulse_total_ns);
  const int end = zeniloft::curve_end(rec.curve_thrust);
  for (int j = 1; j <= end; ++j) {
    if (rec.curve_thrust[j] == c.max_thrust_n) {
      f.time_to_peak_s = rec.curve_time[j];
      break;
    }
  }
  double mass = 0.0;
  // A mass that does not parse leaves isp_s absent and the other figures stand.
  if (zeniloft::parse_real(common::trim(form.prop_mass), mass))
    f.isp_s = specific_impulse(c.impulse_total_ns, mass);
  if (why) why->clear();
  return f;
}

std::vector<CurveSample> plot_points(const RecordForm& form, std::vector<int>* rows) {
  std::vector<CurveSample> points{{0.0, 0.0}};
  // `rows` gets an entry for the start as well, so both vectors keep the same length and index.
  if (rows) *rows = {-1};
  for (int i = 0; i < kCurveRows; ++i) {
    const CurveRow& row = form.rows[static_cast<std::size_t>(i)];
    double t = 0.0, f = 0.0;
    if (zeniloft::parse_real(common::trim(row.time), t) &&
        zeniloft::parse_real(common::trim(row.thrust), f)) {
      points.push_back({t, f});
      if (rows) rows->push_back(i);
    }
  }
  return points;
}

}  // namespace quillan
