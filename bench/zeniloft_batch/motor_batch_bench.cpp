// SPDX-License-Identifier: GPL-3.0-or-later
// A Motor batch of 101 motors of our catalogue at the finest time step (0.001 s),
// headless, as Go runs it: every motor looked up and read, a coarse and a display pass
// each, a report row per motor and the chart. The goal is under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/scripted_platform.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

namespace fs = std::filesystem;

// MASTER.MOT of every motor of the catalogue, in a scratch start-up directory.
std::string make_start_dir() {
  const fs::path dir = fs::temp_directory_path() / "zeniloft_batch_bench";
  fs::create_directories(dir);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(MOTOR_CATALOGUE_DIR))
    if (e.path().extension() == ".eng") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<unsigned char> bytes;
  for (const fs::path& f : files) {
    const std::vector<unsigned char> text = common::read_file(f.string());
    const EngImport imported =
        import_eng_text(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    for (const ImportedMotor& m : imported.motors) {
      if (!m.ok) continue;
      const std::vector<unsigned char> rec = encode_motor_record(m.rec);
      bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
  }
  common::write_file_atomic((dir / "MASTER.MOT").string(), bytes);
  return dir.string();
}

void BM_MotorBatch101(benchmark::State& state) {
  const std::string dir = make_start_dir();
  common::ScriptedPlatform platform;
  platform.record_canvases = false;
  Program program(platform);
  apply_start_up_defaults(program, dir);
  load_start_up_motor_file(program);
  MainForm& f = program.main;
  if (f.motordes.list_count() < kMaxBatchMotors) {
    state.SkipWithError("the catalogue has fewer than 101 motors");
    return;
  }
  // A 24.8 mm sport rocket of 40 g that every motor of the list lifts off the pad.
  SimRecord& sim = program.state.sim;
  f.motor[0].caption = line_designation(f.motordes.items[0]);
  sim.motor_file[0] = "MASTER";
  sim.motor_name[0] = f.motor[0].caption;
  sim.recnum[0] = 1;
  sim.num_motor[0] = 1;
  f.num_motor[0].text = "1";
  f.stage_cd[0].text = "0.75";
  f.stage_dia[0].text = "24.8";
  f.stage_weight[0].text = "40";
  f.menumotormode.enabled = true;
  f.menures_n[3].on_click();  // 0.001 s
  f.menumotormode.on_click();
  for (int i = 0; i < kMaxBatchMotors; ++i)
    f.batch.testlist.add_item(batch_entry(f.motordes.items[i], i + 1));

  for (auto _ : state) {
    platform.events_processed = 0;
    if (button_go_click(program) != BatchOutcome::completed || !platform.messages.empty()) {
      state.SkipWithError("the batch did not run to its end");
      break;
    }
    benchmark::DoNotOptimize(program.state.batch_result[100].value);
  }
  state.counters["flights"] = kMaxBatchMotors;
  state.counters["steps"] = static_cast<double>(platform.events_processed);
  fs::remove_all(dir);
}
BENCHMARK(BM_MotorBatch101)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeniloft
