// SPDX-License-Identifier: GPL-3.0-or-later
// Motor files built in memory for the motor tests, in a scratch directory of their own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/fault_report.h"
#include "common/files.h"
#include "common/record.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/core/motors/motor_list.h"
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
                              std::initializer_list<std::pair<float, float>> samples = {
                                  {0.1f, 10.0f}, {0.5f, 0.0f}}) {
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

// A record with only what the one-line description reads.
inline MotorRecord described(float dia, float len, const char* comments,
                             std::array<int16_t, 5> delays, const char* plugged = "") {
  MotorRecord r;
  r.dia_mm = dia;
  r.len_mm = len;
  r.comments = comments;
  r.delays = delays;
  r.plugged = plugged;
  return r;
}

// Sets curve samples 1, 2, ... of the state's curve values.
inline void set_curve(State& st, std::initializer_list<std::pair<float, float>> samples) {
  int j = 1;
  for (const auto& [t, f] : samples) {
    st.curve_time[static_cast<std::size_t>(j)] = t;
    st.curve_thrust[static_cast<std::size_t>(j)] = f;
    ++j;
  }
}

// How many recorded canvas operations start with `prefix` ("line", "circle").
inline long count_ops(const common::RecordingCanvas& c, const std::string& prefix) {
  return std::count_if(c.ops.begin(), c.ops.end(),
                       [&](const std::string& op) { return op.rfind(prefix, 0) == 0; });
}

inline std::vector<unsigned char> motor_file_bytes(const std::vector<MotorRecord>& records) {
  std::vector<unsigned char> bytes;
  for (const MotorRecord& r : records) {
    const auto b = encode_motor_record(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

// The motor procedures of the core with a recording platform that shows their faults
// as the window does, and the lines of a motor list whose selection they compare with.
struct MotorBench {
  State st;
  common::ScriptedPlatform platform;
  common::MessageBoxReport report{platform};
  std::vector<std::string> lines;
  int index = -1;  // the selected line

  explicit MotorBench(const std::string& start_dir = "", const std::string& motor_file = "MASTER") {
    st.start_dir = start_dir;
    st.motor_file = motor_file;
  }
  // The designation of the selected line ("" when none is).
  std::string selected() const {
    return index >= 0 && index < static_cast<int>(lines.size())
               ? line_designation(lines[static_cast<std::size_t>(index)])
               : std::string();
  }
};

}  // namespace zeniloft::test
