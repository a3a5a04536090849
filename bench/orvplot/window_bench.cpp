// SPDX-License-Identifier: GPL-3.0-or-later
// The speed goal on the real window (Qt Charts, offscreen): a million data lines read
// and first drawn, and a zoom redrawn, each including the chart's painting.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <memory>

#include "bench/orvplot/big_flight.h"
#include "orvplot/view/chart_view.h"
#include "orvplot/view/plot_window.h"
#include "tests/support/qt_app.h"

namespace orvplot {
namespace {

// A new window opens the file and paints it once, as `orvplot ZLOUTPUT.PRN` does.
void BM_OpenAndFirstDraw(benchmark::State& state) {
  test_support::qt_app();
  const QString path = QString::fromStdString(bench::big_flight_file());
  for (auto _ : state) {
    PlotWindow window;
    window.resize(1200, 800);
    window.show();
    window.open_file(path);
    QPixmap drawn = window.chart_view()->grab();
    if (window.data().size() != bench::kBigFlightLines || drawn.isNull())
      state.SkipWithError("not drawn");
  }
}
BENCHMARK(BM_OpenAndFirstDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new time range (from the wheel, a rectangle, a pan or the reset) and the repaint.
// Range 0 redraws the whole flight, the worst case; others zoom to that many seconds.
void BM_ZoomRedraw(benchmark::State& state) {
  test_support::qt_app();
  PlotWindow window;
  window.resize(1200, 800);
  window.show();
  window.open_file(QString::fromStdString(bench::big_flight_file()));
  window.chart_view()->grab();
  const double span = state.range(0) == 0 ? 1000.0 : static_cast<double>(state.range(0));
  double start = 0.0;
  for (auto _ : state) {
    // A different range every time, so the chart cannot skip the work.
    start = span >= 1000.0 ? (start == 0.0 ? 0.001 : 0.0) : std::fmod(start + 37.0, 1000.0 - span);
    window.time_axis()->setRange(start, start + span);
    QPixmap drawn = window.chart_view()->grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
  state.counters["points"] = static_cast<double>(window.drawn_points());
}
BENCHMARK(BM_ZoomRedraw)->Arg(0)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvplot

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
