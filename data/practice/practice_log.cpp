// SPDX-License-Identifier: GPL-3.0-or-later
// practice_log ZLOUTPUT.PRN OUT.CSV: makes the practice altimeter log shipped with the
// samples from a simulated flight, so the loop from a flight to the next prediction can be
// followed without a flight of one's own. The build runs it on the flight zeniloft-cli
// simulates for TWOSTAGE.ZNL with a higher drag than the file's (the rocket "flew" lower
// than predicted). What an altimeter would record: 5 s on the pad, the flight at 20
// samples a second, a descent under a parachute at 6 m/s and a few seconds on the ground,
// the pressure of the standard atmosphere at a site 250 m above the sea and the altitude
// the altimeter computes from it, each with sensor noise from a fixed seed, so every build
// writes the same file. The header says the log is synthetic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/number_text.h"
#include "orvplot/data_point_reader.h"

namespace {

constexpr double kRate = 20.0;       // samples a second
constexpr double kPadWaitS = 5.0;    // on the pad before lift-off
constexpr double kDescentMps = 6.0;  // under the parachute
constexpr double kGroundS = 4.0;     // after landing
constexpr double kSiteM = 250.0;     // the site above the sea
constexpr double kPressureNoisePa = 2.5;
constexpr double kAltitudeNoiseM = 0.3;

double standard_pressure(double h_m) {
  return 101325.0 * std::pow(1.0 - h_m / 44330.77, 1.0 / 0.190263);
}

// A fixed-seed generator (the same numbers on every machine): uniform in [-1, 1).
struct Noise {
  std::uint32_t state = 20240601u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

// The flight's altitude at `t` seconds from lift-off: the simulation's to its apogee
// (its last line), then the descent.
double altitude(const orvplot::FlightData& f, double t) {
  if (t <= 0) return 0;
  const std::size_t n = f.size();
  if (t >= f.t.back()) return std::max(0.0, f.h.back() - kDescentMps * (t - f.t.back()));
  std::size_t i = 1;
  while (i < n && f.t[i] < t) ++i;
  const double span = f.t[i] - f.t[i - 1];
  const double k = span > 0 ? (t - f.t[i - 1]) / span : 1.0;
  return f.h[i - 1] + k * (f.h[i] - f.h[i - 1]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: practice_log ZLOUTPUT.PRN OUT.CSV\n");
    return 2;
  }
  const orvplot::ReadResult r = orvplot::read_data_point_file(argv[1]);
  if (r.status != orvplot::ReadStatus::kOk || r.data.size() < 2) {
    std::fprintf(stderr, "practice_log: %s\n", r.message.c_str());
    return 1;
  }
  const orvplot::FlightData& f = r.data;
  const double apogee = f.h.back();
  const double end = f.t.back() + apogee / kDescentMps + kGroundS;
  std::string text =
      "# Practice altimeter log made by model_rocket_tools. SYNTHETIC: not a real flight.\n"
      "# Made from the simulated flight of TWOSTAGE.ZNL with the sustainer's Cd raised to\n"
      "# 0.85, at a site 250 m above the sea, with sensor noise from a fixed seed.\n"
      "Time (s),Pressure (Pa),Altitude (m)\n";
  const double pad_pa = standard_pressure(kSiteM);
  Noise noise;
  const long rows = std::lround((end + kPadWaitS) * kRate);
  for (long i = 0; i <= rows; ++i) {
    const double t = -kPadWaitS + static_cast<double>(i) / kRate;
    const double h = altitude(f, t);
    const double pa = standard_pressure(kSiteM + h) + kPressureNoisePa * noise.next();
    const double shown =
        44330.77 * (std::pow(pad_pa / 101325.0, 0.190263) - std::pow(pa / 101325.0, 0.190263)) +
        kAltitudeNoiseM * noise.next();
    text += common::fixed_text(t, 2) + "," + common::fixed_text(pa, 1) + "," +
            common::fixed_text(shown, 1) + "\n";
  }
  try {
    // A generated file: whatever stood at the name is replaced, a link never followed.
    common::write_file_fresh(argv[2], std::vector<unsigned char>(text.begin(), text.end()));
  } catch (...) {
    std::fprintf(stderr, "practice_log: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
