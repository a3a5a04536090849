// SPDX-License-Identifier: GPL-3.0-or-later
// A flight to write altimeter logs of: a boost at 60 m/s^2 for 1.5 s, a coast without
// drag to the apogee (480.3 m at 10.67 s), then a descent at 8 m/s under a parachute.
// Each test writes it in the shape of one export format.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

constexpr double kFt = 0.3048;

// The highest altitude the rows hold at 20 samples a second from -2 s to 20 s.
inline double apogee_of_rows(double rate = 20.0) {
  double top = 0;
  for (int i = 0; i <= static_cast<int>(22 * rate); ++i)
    top = std::max(top, true_altitude(-2 + i / rate));
  return top;
}

// One untidy log in the shape of a common export format, all of the same flight from
// -2 s to 20 s at 20 samples a second.
struct LogCase {
  const char* what;
  std::string text;
  const char* time_column;
  const char* altitude_column;
  const char* warning;  // a part of one warning, "" for none expected
  double tolerance_m;   // of the apogee against what the rows say
};

inline std::vector<LogCase> untidy_logs() {
  std::vector<LogCase> cases;
  // A comma-separated export in feet above ground, velocity in ft/s, and text.
  cases.push_back({"csv in feet AGL",
                   "Time (s),Altitude (Ft-AGL),Velocity (ft/s),Temperature (F),Voltage (V)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f,%.1f,71.2,8.91", t, true_altitude(t) / kFt,
                                            true_velocity(t) / kFt);
                            }),
                   "Time (s)", "Altitude (Ft-AGL)", "", 0.1});
  // A flight computer's tab-separated log: two clocks under one name, a pressure
  // before the altitude, an event column between the numbers, three axes.
  cases.push_back({"tab flight computer",
                   "Time (s)\tPressure (Pa)\tAltitude (m)\tEvent\tTime (s)\tAccel X (g)\tAccel Y "
                   "(g)\tAccel Z (g)\n" +
                       rows(-2, 20, 20,
                            [](int i, double t) {
                              const char* event = i == 40 ? "LAUNCH" : i == 253 ? "APOGEE" : "";
                              return format("%.3f\t%.1f\t%.2f\t%s\t%.3f\t%.3f\t%.3f\t%.3f", t,
                                            test::standard_pressure(300 + true_altitude(t)),
                                            true_altitude(t), event, t + 0.004, 0.01, -0.02,
                                            t <= 0             ? 1.0
                                            : t <= test::kBurn ? 1.0 + test::kBoost / 9.81
                                                               : 0.0);
                            }),
                   "Time (s) (column 1)", "Altitude (m)", "", 0.05});
  // A "#" header over blank-separated columns, padded, with exponents; no time unit.
  cases.push_back({"hash header, blanks, metres",
                   "# time   alt[m]      vel[m/s]\n" + rows(-2, 20, 20,
                                                            [](int, double t) {
                                                              return format("%8.3f %10.3f %14.5E",
                                                                            t, true_altitude(t),
                                                                            true_velocity(t));
                                                            }),
                   "time", "alt[m]", "", 0.05});
  // Pressure alone, in pascals by name, semicolons, decimal commas, milliseconds.
  cases.push_back(
      {"pressure in Pa, semicolons",
       "Time (ms);Pressure (Pa);Temperature (C)\n" +
           rows(-2, 20, 20,
                [](int, double t) {
                  std::string p = format("%.1f", test::standard_pressure(120 + true_altitude(t)));
                  std::replace(p.begin(), p.end(), '.', ',');
                  return format("%d;%s;21,5", static_cast<int>(std::lround(t * 1000)), p.c_str());
                }),
       "Time (ms)", "Pressure (Pa)", "standard atmosphere", 0.2});
  // Pressure in hectopascals, recognised by its size.
  cases.push_back(
      {"pressure in hPa by size",
       "time,baro\n" + rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.3f", t,
                                            test::standard_pressure(1600 + true_altitude(t)) / 100);
                            }),
       "time", "baro", "hPa assumed", 0.2});
  // Kilopascals by name.
  cases.push_back({"pressure in kPa",
                   "Time(s), Pressure(kPa)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f, %.4f", t,
                                            test::standard_pressure(true_altitude(t)) / 1000);
                            }),
                   "Time(s)", "Pressure(kPa)", "", 0.2});
  // No unit named: metres, and said so.
  cases.push_back(
      {"no unit",
       "time,altitude\n" +
           rows(-2, 20, 20, [](int, double t) { return format("%.2f,%.2f", t, true_altitude(t)); }),
       "time", "altitude", "metres assumed", 0.05});
  // A height above ground is preferred to altitudes above sea level.
  cases.push_back({"height over sea level",
                   "Time,GPS Altitude (m),Altitude MSL (m),Height AGL (m)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f,%.2f,%.2f", t, 1510 + true_altitude(t) * 1.1,
                                            1500 + true_altitude(t), true_altitude(t));
                            }),
                   "Time", "Height AGL (m)", "", 0.05});
  // Above sea level only: the pad is subtracted.
  cases.push_back({"sea level in feet",
                   "Time (s),Altitude MSL (ft)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f", t, (1219.2 + true_altitude(t)) / kFt);
                            }),
                   "Time (s)", "Altitude MSL (ft)", "above sea level", 0.1});
  // Ragged rows (short and long), quoted events holding the separator, CR LF, and a
  // preamble before the header.
  cases.push_back({"ragged, quoted, preamble",
                   "Flight 12\r\nDate: 2026-05-01\r\n\r\nTime,Alt (m),Note,Vel (m/s)\r\n" +
                       rows(
                           -2, 20, 20,
                           [](int i, double t) {
                             if (i % 17 == 3) return format("%.2f,%.2f", t, true_altitude(t));
                             if (i % 23 == 5)
                               return format("%.2f,%.2f,\"Apogee, deploy\",%.2f,1,2,3", t,
                                             true_altitude(t), true_velocity(t));
                             return format("%.2f,%.2f,,%.2f", t, true_altitude(t),
                                           true_velocity(t));
                           },
                           "\r\n"),
                   "Time", "Alt (m)", "", 0.05});
  // Times starting at zero, and the clock in milliseconds without a bracket.
  cases.push_back({"time from zero in millis",
                   "timeMillis,altitude_m\n" +
                       rows(0, 22, 20,
                            [](int, double t) {
                              return format("%d,%.2f", static_cast<int>(std::lround(t * 1000)),
                                            true_altitude(t - 2));
                            }),
                   "timeMillis", "altitude_m", "", 0.05});
  // A microcontroller's clock: milliseconds, no unit named.
  cases.push_back(
      {"milliseconds without a unit",
       "clock,Altitude (m)\n" + rows(-2, 20, 20,
                                     [](int, double t) {
                                       return format("%d,%.2f",
                                                     static_cast<int>(std::lround((t + 2) * 1000)),
                                                     true_altitude(t));
                                     }),
       "clock", "Altitude (m)", "milliseconds assumed", 0.05});
  return cases;
}

// The text as UTF-16 with a byte-order mark, as a spreadsheet's "Unicode text" export
// writes it (little-endian unless `big`). ASCII text only.
inline std::string utf16(const std::string& text, bool big = false) {
  std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) {
    if (big) out += '\0';
    out += c;
    if (!big) out += '\0';
  }
  return out;
}

// The pressure-only log of a sensor board: a time stamp, the sensor's name, its
// temperature (which falls as the rocket climbs) and the pressure in pascals.
inline std::string pressure_board_log() {
  return "ts,id,T,P\n" + rows(-2, 20, 20, [](int, double t) {
           return format("%.2f,BMP280,%.2f,%.1f", t + 42.72, 44.72 - 0.0065 * true_altitude(t),
                         standard_pressure(300 + true_altitude(t)));
         });
}

}  // namespace orvplot::test
