// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the motor list from a motor file of 1000 records, as start-up, Open and a
// run on a motor from another file do: the whole file read, every record decoded and
// its line composed, then line 1 selected (read again and drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/scripted_platform.h"
#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/program.h"

namespace {

std::string make_motor_file(int records) {
  const auto dir = std::filesystem::temp_directory_path() / "zeniloft_motors_bench";
  std::filesystem::create_directories(dir);
  std::vector<unsigned char> bytes;
  for (int i = 0; i < records; ++i) {
    zeniloft::MotorRecord r;
    r.name = "M" + std::to_string(i) + "-5";
    r.mfg = i % 2 ? "Estes" : "AeroTech";
    for (int j = 1; j < 20; ++j) {
      r.curve_time[static_cast<std::size_t>(j)] = 0.05f * static_cast<float>(j);
      r.curve_thrust[static_cast<std::size_t>(j)] = 10.0f + static_cast<float>((i + j) % 7);
    }
    r.curve_time[20] = 1.0f;
    const auto b = zeniloft::encode_motor_record(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  common::write_file_atomic((dir / "BENCH.MOT").string(), bytes);
  return dir.string();
}

void BM_LoadCombo(benchmark::State& state) {
  const std::string dir = make_motor_file(static_cast<int>(state.range(0)));
  common::ScriptedPlatform platform;
  platform.record_canvases = false;
  zeniloft::Program program(platform);
  program.state.start_dir = dir;
  program.state.motor_file = "BENCH";
  const common::ComboBox& list = program.main.motordes;
  for (auto _ : state) {
    zeniloft::load_combo(program);
    benchmark::DoNotOptimize(list.items.data());
  }
  if (!platform.messages.empty() || list.list_count() != state.range(0))
    state.SkipWithError("load failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadCombo)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two halves of that cost: decoding 1000 records, and reading the file once.
namespace {
void BM_DecodeRecords(benchmark::State& state) {
  zeniloft::MotorRecord r;
  r.name = "C6-5";
  std::vector<unsigned char> bytes;
  for (int i = 0; i < 1000; ++i) {
    const auto b = zeniloft::encode_motor_record(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto rec = zeniloft::decode_motor_record(
          bytes.data() + static_cast<std::size_t>(i) * zeniloft::kMotorRecordSize,
          zeniloft::kMotorRecordSize);
      benchmark::DoNotOptimize(rec.name.data());
    }
  }
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMicrosecond);
void BM_ReadFile(benchmark::State& state) {
  const std::string dir = make_motor_file(1000);
  for (auto _ : state) {
    auto b = common::read_file(dir + "/BENCH.MOT");
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);
}  // namespace
