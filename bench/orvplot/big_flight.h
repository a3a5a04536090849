// SPDX-License-Identifier: GPL-3.0-or-later
// The largest data-point file zeniloft can write: 1000 s at 0.001 s, a million data
// lines, written once per run by zeniloft's own writer into the temporary directory.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot::bench {

constexpr int kBigFlightLines = 1000000;

inline const std::string& big_flight_file() {
  static const std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / "orvplot_bench";
    std::filesystem::create_directories(dir);
    const std::string p = (dir / zeniloft::kDataPointFileName).string();
    zeniloft::DataPointFile out;
    out.open(p, "BIG.ZNL - a thousand seconds",
             zeniloft::data_point_settings_line(0.001f, zeniloft::measure_system_of(3)));
    double t = 0.0;
    for (int i = 1; i <= kBigFlightLines; ++i) {
      t += static_cast<double>(0.001f);
      // A climb with some wobble, so every pixel column has a real extent.
      const double h = 5000.0 * std::sin(t * 0.00157) + 3.0 * std::sin(t * 7.0);
      const double v = 7.85 * std::cos(t * 0.00157) + 21.0 * std::cos(t * 7.0);
      const double a = -9.807 + 2.0 * std::sin(t * 13.0);
      const double m = t < 3.0 ? 1.2 - 0.1 * t : 0.9;
      out.write_point(t, h, v, a, m);
    }
    out.close();
    return p;
  }();
  return path;
}

}  // namespace orvplot::bench
