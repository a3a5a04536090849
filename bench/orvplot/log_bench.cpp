// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a flight computer's log: 60,000 rows of 67 columns (a few sensors every row,
// the GPS columns once a second, the rest empty), read from disk, columns chosen, spikes
// filtered, lift-off found. The goal is under 100 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "orvplot/altimeter_log.h"

namespace orvplot {
namespace {

constexpr int kRows = 60000;
constexpr int kColumns = 67;

const std::string& big_log_file() {
  static const std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / "orvplot_bench";
    std::filesystem::create_directories(dir);
    const std::string p = (dir / "big_log.csv").string();
    std::ofstream out(p, std::ios::binary);
    out << "Time (s),Altitude (m),Pressure (Pa),Velocity (m/s),Accel Z (g),Temp (C),State";
    for (int c = 7; c < kColumns; ++c) out << ",Aux " << c;
    out << "\n";
    char buf[160];
    for (int i = 0; i < kRows; ++i) {
      const double t = i * 0.01 - 5.0;
      const double h = t <= 0 ? 0 : 1500.0 * std::sin(std::min(t, 600.0) * 0.0026);
      std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.0f,%.2f,%.3f,21.5,%d", t, h, 101325.0 - 12.0 * h,
                    3.9 * std::cos(t * 0.0026), 1.0, t > 0 ? 2 : 0);
      out << buf;
      for (int c = 7; c < kColumns; ++c) out << (i % 100 == 0 ? ",1.5" : ",");
      out << "\n";
    }
    return p;
  }();
  return path;
}

void BM_ImportLog(benchmark::State& state) {
  const std::string& path = big_log_file();
  for (auto _ : state) {
    LogResult r = read_altimeter_log(path);
    if (r.status != ReadStatus::kOk || r.data.size() != kRows) state.SkipWithError("short read");
    benchmark::DoNotOptimize(r.data.h.data());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ImportLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvplot
