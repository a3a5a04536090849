// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the display pass of the three-stage sample flight (THREESTG.ZNL at 0.001 s)
// as the window draws it, in steps per second:
//   null    canvases that discard everything: the integration alone
//   image   the window's Qt image canvases, without a window around them
//   window  the real window (offscreen): its canvases, its event processing during the
//           pass and the repaint that shows the finished picture
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <optional>

#include "bench/zeniloft/first_pass.h"
#include "common/canvas.h"
#include "common/files.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_platform.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/flight_view.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

constexpr const char* kSample = "THREESTG.ZNL";

// The Qt platform with the Open dialog answered by the sample and every step counted.
class BenchPlatform : public common::qtview::QtPlatform {
 public:
  std::optional<common::FileChoice> file_answer;
  long steps = 0;

  std::optional<common::FileChoice> file_dialog(const common::FileDialogRequest&) override {
    return file_answer;
  }
  void do_events() override {
    ++steps;
    QtPlatform::do_events();
  }
};

// The window with the sample opened at 0.001 s, its motors loaded and its coarse pass
// run, as Calc leaves things just before the display pass.
struct SampleWindow {
  BenchPlatform platform;
  Program program{platform};
  common::qtview::FormWindow window{program.main, platform};
  std::optional<bench::Maxima> first;
  std::string problem;

  SampleWindow() {
    const std::string dir = WORK_DIR;
    program.main.on_load = [this, dir] { start_up(program, dir); };
    if (!window.start()) {
      problem = "the window did not start (is MASTER.MOT staged in " + dir + "?)";
      return;
    }
    platform.file_answer = common::FileChoice{common::join_path(dir, kSample), dir, kSample};
    if (!menuopen_click(program)) {
      problem = std::string("could not open ") + kSample;
      return;
    }
    MainForm& f = program.main;
    for (std::size_t i = 0; i < f.menures_n.size(); ++i) {
      if (MainForm::kResolutionSteps[i] == 0.001f) f.menures_n[i].on_click();
    }
    window.sync();
    QCoreApplication::processEvents();
    gather_inputs(program);
    State& st = program.state;
    st.last_burn = 2;  // three stages
    st.calc_error = 0;
    if (!load_burns(program) || !run_pass(program, 0)) {
      problem = "the coarse pass did not run";
      return;
    }
    first.emplace(st);
  }
};

SampleWindow* g_window = nullptr;

void report(benchmark::State& state, long steps) {
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

bool ready(benchmark::State& state) {
  if (g_window->problem.empty()) return true;
  state.SkipWithError(g_window->problem.c_str());
  return false;
}

enum CanvasKind { kNull = 0, kImage = 1 };

// The pass on its own canvases, off the window, with no event processing.
void BM_ThreeStagePass(benchmark::State& state) {
  if (!ready(state)) return;
  const auto kind = static_cast<CanvasKind>(state.range(0));
  State s = g_window->program.state;
  common::ScriptedPlatform p;
  p.record_canvases = false;

  common::NullCanvas null_graph, null_strip;
  // The same pixel sizes as the window's picture boxes.
  auto* window_graph =
      dynamic_cast<common::qtview::QImageCanvas*>(g_window->program.main.Picture3.canvas.get());
  auto* window_strip =
      dynamic_cast<common::qtview::QImageCanvas*>(g_window->program.main.Picture4.canvas.get());
  common::qtview::QImageCanvas image_graph(window_graph->image().width(),
                                           window_graph->image().height());
  common::qtview::QImageCanvas image_strip(window_strip->image().width(),
                                           window_strip->image().height());
  common::Label max_alt, max_vel, max_acc, time_peak, burnout, lrod_vel, rec_delay;
  FlightDisplay d{kind == kImage ? static_cast<common::Canvas*>(&image_graph) : &null_graph,
                  kind == kImage ? static_cast<common::Canvas*>(&image_strip) : &null_strip,
                  &max_alt,
                  &max_vel,
                  &max_acc,
                  &time_peak,
                  &burnout,
                  &lrod_vel,
                  &rec_delay,
                  GraphColors{},
                  PanelUnits{}};
  FlightView view(p, s, d);
  for (auto _ : state) {
    g_window->first->restore(s);
    bench::display_pass(s, view);
    if (kind == kImage) {
      // What the picture box shows: the finished picture.
      benchmark::DoNotOptimize(image_graph.image().constBits());
      benchmark::DoNotOptimize(image_strip.image().constBits());
    }
  }
  if (s.calc_error != 0) state.SkipWithError("the pass failed");
  report(state, p.events_processed);
}

// The display pass of Calc in the real window, up to the repaint that shows the result.
void BM_ThreeStageWindowPass(benchmark::State& state) {
  if (!ready(state)) return;
  Program& program = g_window->program;
  g_window->platform.steps = 0;
  for (auto _ : state) {
    g_window->first->restore(program.state);
    run_pass(program, 1);
    g_window->window.sync();
    QCoreApplication::processEvents();
  }
  program.state.final_pass = 0;
  if (program.state.calc_error != 0) state.SkipWithError("the pass failed");
  report(state, g_window->platform.steps);
}

BENCHMARK(BM_ThreeStagePass)
    ->ArgName("image")
    ->Arg(kNull)
    ->Arg(kImage)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeStageWindowPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeniloft

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto window = std::make_unique<zeniloft::SampleWindow>();
  zeniloft::g_window = window.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window->window.close_quietly();
  return 0;
}
