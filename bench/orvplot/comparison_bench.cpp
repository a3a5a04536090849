// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison's speed goal on the real window (Qt Charts, offscreen): four flights of
// 12,000 data points each redrawn in under 30 ms, for a new time range (zoom, pan) and
// for the rewrite of the first flight's file by a new run (read again, laid out with
// the kept flights, the table filled, painted).
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "orvplot/view/chart_view.h"
#include "orvplot/view/plot_window.h"
#include "tests/support/qt_app.h"

namespace orvplot {
namespace {

constexpr int kPoints = 12000;

// A 120 s flight at 0.01 s whose apogee depends on `k`, written once per run.
QString flight_file(int k) {
  const auto dir = std::filesystem::temp_directory_path() / "orvplot_comparison_bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / ("FLIGHT" + std::to_string(k) + ".PRN")).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "BENCH.ZNL - flight " << k << "\r\n.01,3\r\n";
  char line[160];
  for (int i = 1; i <= kPoints; ++i) {
    const double t = i * 0.01, u = (t - 60.0) / 60.0;
    const double top = 1000.0 + 50.0 * k;
    std::snprintf(line, sizeof line, "%.2f,%.3f,%.3f,%.3f,%.3f\r\n", t,
                  top * (1 - u * u) + 2.0 * std::sin(t * 3.0), -2 * top * u / 60.0,
                  -9.807 + std::sin(t * 7.0), t < 3 ? 1.2 - 0.1 * t : 0.9);
    out << line;
  }
  return QString::fromStdString(path);
}

struct FourFlights {
  // The application before the window.
  QApplication& app = test_support::qt_app();
  PlotWindow window;
  FourFlights() {
    window.resize(1200, 800);
    window.show();
    window.open_file(flight_file(0));
    for (int k = 1; k < 4; ++k) window.add_flight(flight_file(k));
    window.chart_view()->grab();
  }
};

void BM_FourFlightsZoomRedraw(benchmark::State& state) {
  FourFlights f;
  if (f.window.flight_count() != 4) state.SkipWithError("flights not read");
  double start = 0.0;
  for (auto _ : state) {
    // A different range every time, so the chart cannot skip the work; range 0 is the
    // whole of every flight.
    const double span = state.range(0) == 0 ? 120.0 : static_cast<double>(state.range(0));
    start = span >= 120.0 ? (start == 0.0 ? 0.01 : 0.0) : std::fmod(start + 7.0, 120.0 - span);
    f.window.time_axis()->setRange(start, start + span);
    QPixmap drawn = f.window.chart_view()->grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
  state.counters["points"] = static_cast<double>(f.window.drawn_points());
}
BENCHMARK(BM_FourFlightsZoomRedraw)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The everyday loop: a run rewrites the first file; it is read again and the window
// redrawn with the other three and the comparison table.
void BM_FourFlightsReloadRedraw(benchmark::State& state) {
  FourFlights f;
  if (f.window.flight_count() != 4) state.SkipWithError("flights not read");
  for (auto _ : state) {
    f.window.reload();
    QPixmap drawn = f.window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
}
BENCHMARK(BM_FourFlightsReloadRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvplot

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
