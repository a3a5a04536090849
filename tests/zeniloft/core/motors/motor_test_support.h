// Motor files built in memory for the motor tests, in a scratch directory of their own.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/record.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/motors/motor_context.h"
#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft::test {

// A directory removed again when the test ends; named after the running test so that
// tests running side by side never share one.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("zeniloft_motors_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A record with a curve given as (time, thrust) samples 1, 2, ...
inline MotorRecord make_motor(const std::string& name, const std::string& mfg,
                              std::initializer_list<std::pair<float, float>> samples = {{0.1f, 10.0f}, {0.5f, 0.0f}}) {
  MotorRecord r;
  r.name = name;
  r.mfg = mfg;
  int j = 1;
  for (const auto& [t, f] : samples) {
    r.curve_time[static_cast<std::size_t>(j)] = t;
    r.curve_thrust[static_cast<std::size_t>(j)] = f;
    ++j;
  }
  r.total_weight = 0.02f;
  r.prop_weight = 0.01f;
  return r;
}

inline std::vector<unsigned char> motor_file_bytes(const std::vector<MotorRecord>& records) {
  std::vector<unsigned char> bytes;
  for (const MotorRecord& r : records) {
    const auto b = encode_motor_record(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

// The motor procedures on a stand-alone panel with a recording platform.
struct MotorBench {
  State st;
  MotorPanel panel;
  common::ScriptedPlatform platform;
  MotorContext ctx{st, panel.controls(), platform};

  explicit MotorBench(const std::string& start_dir = "", const std::string& motor_file = "MASTER") {
    st.start_dir = start_dir;
    st.motor_file = motor_file;
    panel.Picture1.canvas = platform.make_canvas(2000, 1500);
  }
  common::RecordingCanvas& canvas() { return static_cast<common::RecordingCanvas&>(*panel.Picture1.canvas); }
};

}  // namespace zeniloft::test
