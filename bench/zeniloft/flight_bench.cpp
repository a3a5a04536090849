// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the flight integration: steps per second of the coarse pass and of the
// display pass at 0.001 s, for one, two and three burns, drawing on a canvas that
// discards or one that records, and as flights grow longer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/zeniloft/first_pass.h"
#include "common/canvas.h"
#include "common/files.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/window/flight_view.h"

namespace zeniloft {
namespace {

// A motor of about `scale` times 10 N s over 1.8 s; `scale` also sets its mass.
BurnRecord motor(float scale, float delay) {
  const float t[] = {0.05f, 0.15f, 0.25f, 0.4f, 1.0f, 1.7f, 1.8f};
  const float f[] = {5.0f, 14.0f, 12.0f, 6.0f, 5.0f, 4.5f, 0.0f};
  BurnRecord b;
  for (int j = 0; j < 7; ++j) {
    b.curve_time[j + 1] = t[j];
    b.curve_thrust[j + 1] = f[j] * scale;
  }
  b.burn_time = 1.8f;
  b.total_weight = 0.024f * (0.5f + 0.5f * scale);
  b.prop_weight = 0.0108f * scale;
  b.num_motor = 1;
  b.delay = delay;
  return b;
}

// A rocket of `burns` stages (millimetres and grams), each stage on one motor.
State rocket(int burns, float scale, float cd = 0.75f) {
  State s;
  for (int b = 0; b < burns; ++b) {
    s.burn[b] = motor(scale, b == 0 ? 0.0f : 0.5f);
    s.sim.stage_dia[b] = 24.8f + 10.0f * (burns - 1 - b);
    s.sim.stage_weight[b] = 30.0f * scale;
    s.sim.stage_cd[b] = cd;
  }
  s.last_burn = static_cast<int16_t>(burns - 1);
  s.resolution = 0.001f;
  return s;
}

using bench::Maxima;

void report(benchmark::State& state, const common::ScriptedPlatform& p, const State& s) {
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(p.events_processed), benchmark::Counter::kIsRate);
  state.counters["steps"] = benchmark::Counter(static_cast<double>(p.events_processed),
                                               benchmark::Counter::kAvgIterations);
  state.counters["flight_s"] = s.flight_time;
  if (s.calc_error != 0) state.SkipWithError("the pass failed");
}

void BM_CoarsePass(benchmark::State& state) {
  State s = rocket(static_cast<int>(state.range(0)), 1.0f);
  common::ScriptedPlatform p;
  p.record_canvases = false;
  FlightView view(p, s);
  for (auto _ : state) {
    bench::coarse_pass(s, view);
    benchmark::DoNotOptimize(s.max_alt_m);
  }
  report(state, p, s);
}

enum CanvasKind { kNone = 0, kNull = 1, kRecording = 2 };

// Display pass at 0.001 s; range(0) burns, range(1) canvas kind, range(2) motor
// scale, range(3) drag coefficient in hundredths.
void BM_DisplayPass(benchmark::State& state) {
  const int burns = static_cast<int>(state.range(0));
  const auto kind = static_cast<CanvasKind>(state.range(1));
  const float scale = static_cast<float>(state.range(2));
  State s = rocket(burns, scale, static_cast<float>(state.range(3)) / 100.0f);
  common::ScriptedPlatform p;
  FlightView coarse(p, s);
  bench::coarse_pass(s, coarse);
  const Maxima first(s);
  p.events_processed = 0;

  common::NullCanvas null_graph, null_strip;
  common::RecordingCanvas rec_graph, rec_strip;
  struct {
    common::Label max_alt, max_vel, max_acc, time_peak, burnout, lrod_vel, rec_delay;
  } panels;
  FlightDisplay d;
  if (kind == kNull) {
    d.graph = &null_graph;
    d.timeline = &null_strip;
  } else if (kind == kRecording) {
    d.graph = &rec_graph;
    d.timeline = &rec_strip;
  }
  d.show_results_in(panels);
  FlightView view(p, s, d);

  for (auto _ : state) {
    if (kind == kRecording) {
      state.PauseTiming();
      rec_graph.ops.clear();
      rec_strip.ops.clear();
      state.ResumeTiming();
    }
    first.restore(s);
    bench::display_pass(s, view);
    benchmark::DoNotOptimize(s.max_alt_m);
  }
  report(state, p, s);
}

// The three-burn display pass writing every step to the data-point file.
void BM_DisplayPassDataPoints(benchmark::State& state) {
  State s = rocket(3, 1.0f);
  auto dir = std::filesystem::temp_directory_path() / "zeniloft_bench_data_points";
  std::filesystem::create_directories(dir);
  s.start_dir = dir.string();
  common::ScriptedPlatform p;
  FlightView coarse(p, s);
  bench::coarse_pass(s, coarse);
  const Maxima first(s);
  p.events_processed = 0;
  common::NullCanvas graph, strip;
  FlightDisplay d;
  d.graph = &graph;
  d.timeline = &strip;
  FlightView view(p, s, d);
  for (auto _ : state) {
    first.restore(s);
    DataPointWriter out(view, common::join_path(s.start_dir, kDataPointFileName),
                        data_point_title_line(s.sim_title, s.sim.comments),
                        data_point_settings_line(s.resolution, s.units));
    bench::display_pass(s, out);
  }
  report(state, p, s);
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_CoarsePass)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(BM_DisplayPass)
    ->ArgNames({"burns", "canvas", "scale", "cd"})
    ->Args({1, kNull, 1, 75})
    ->Args({2, kNull, 1, 75})
    ->Args({3, kNull, 1, 75})
    ->Args({3, kNone, 1, 75})
    ->Args({1, kRecording, 1, 75})
    ->Args({2, kRecording, 1, 75})
    ->Args({3, kRecording, 1, 75})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayPassDataPoints)->Unit(benchmark::kMillisecond);
// Longer flights: bigger motors, same rocket shape. Steps per second should stay flat.
BENCHMARK(BM_DisplayPass)
    ->ArgNames({"burns", "canvas", "scale", "cd"})
    ->Args({3, kNull, 2, 75})
    ->Args({3, kNull, 8, 75})
    ->Args({3, kNull, 32, 75})
    ->Args({3, kNull, 128, 75})
    ->Args({3, kNull, 512, 75})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeniloft
