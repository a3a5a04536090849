// SPDX-License-Identifier: GPL-3.0-or-later
// The headless parts on a million-line flight: reading, decimation to a plot's width,
// finding the markers.
#include <benchmark/benchmark.h>

#include "bench/orvplot/big_flight.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/decimate.h"
#include "orvplot/markers.h"

namespace orvplot {
namespace {

void BM_ReadMillionLines(benchmark::State& state) {
  const std::string& path = bench::big_flight_file();
  for (auto _ : state) {
    ReadResult r = read_data_point_file(path);
    if (r.data.size() != bench::kBigFlightLines) state.SkipWithError("short read");
    benchmark::DoNotOptimize(r.data.t.data());
  }
}
BENCHMARK(BM_ReadMillionLines)->Unit(benchmark::kMillisecond);

void BM_DecimateFourCurves(benchmark::State& state) {
  static const FlightData data = read_data_point_file(bench::big_flight_file()).data;
  // Range 0: the whole flight; otherwise a window of that many seconds.
  const double span = state.range(0) == 0 ? data.t.back() : static_cast<double>(state.range(0));
  std::vector<PlotPoint> out;
  for (auto _ : state) {
    for (Quantity q : kQuantities) {
      decimate(data.t, data.column(q), 100.0, 100.0 + span, 900, 1.0, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
}
BENCHMARK(BM_DecimateFourCurves)->Arg(0)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_FindMarkers(benchmark::State& state) {
  static const FlightData data = read_data_point_file(bench::big_flight_file()).data;
  for (auto _ : state) benchmark::DoNotOptimize(find_markers(data));
}
BENCHMARK(BM_FindMarkers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvplot
