// A flight to write altimeter logs of: a boost at 60 m/s^2 for 1.5 s, a coast without
// drag to the apogee (480.3 m at 10.67 s), then a descent at 8 m/s under a parachute.
// Each test writes it in the shape of one export format.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace orvplot::test {

constexpr double kBoost = 60.0, kBurn = 1.5, kG = 9.81, kDescent = 8.0;

inline double true_altitude(double t) {
  if (t <= 0) return 0;
  if (t <= kBurn) return 0.5 * kBoost * t * t;
  const double v0 = kBoost * kBurn, h0 = 0.5 * kBoost * kBurn * kBurn;
  const double tc = t - kBurn, t_top = v0 / kG;
  if (tc <= t_top) return h0 + v0 * tc - 0.5 * kG * tc * tc;
  const double top = h0 + v0 * t_top - 0.5 * kG * t_top * t_top;
  return std::max(0.0, top - kDescent * (tc - t_top));
}

inline double true_velocity(double t) {
  if (t <= 0) return 0;
  if (t <= kBurn) return kBoost * t;
  const double v = kBoost * kBurn - kG * (t - kBurn);
  return v > 0 ? v : (true_altitude(t) > 0 ? -kDescent : 0);
}

inline double true_acceleration(double t) { return t > 0 && t <= kBurn ? kBoost : -kG; }

// printf into a string.
template <typename... A>
std::string format(const char* pattern, A... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, pattern, args...);
  return buf;
}

// One row per sample from `from` to `to` seconds at `rate` samples a second; `row`
// gets the sample's index and time and returns its line (without the line end).
inline std::string rows(double from, double to, double rate,
                        const std::function<std::string(int, double)>& row,
                        const char* line_end = "\n") {
  std::string text;
  const int n = static_cast<int>(std::lround((to - from) * rate));
  for (int i = 0; i <= n; ++i) text += row(i, from + i / rate) + line_end;
  return text;
}

// The pressure of the standard atmosphere at an altitude above sea level.
inline double standard_pressure(double h_m) {
  return 101325.0 * std::pow(1.0 - h_m / 44330.77, 1.0 / 0.190263);
}

}  // namespace orvplot::test
