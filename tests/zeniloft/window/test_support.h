// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixtures for the zeniloft window tests: a scratch start-up directory, motor
// records and files built in memory, simulation files written with the codec.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "zeniloft/core/motors/motor_record.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace zeniloft::testing {

// A fresh directory, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("zeniloft_window_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A motor with the given samples (time, thrust); the last one should have thrust 0.
inline MotorRecord make_motor(const std::string& name,
                              const std::vector<std::pair<float, float>>& samples, float total_kg,
                              float prop_kg, const std::string& mfg = "Estes") {
  MotorRecord rec;
  rec.name = name;
  rec.mfg = mfg;
  for (std::size_t i = 0; i < samples.size() && i < 20; ++i) {
    rec.curve_time[i + 1] = samples[i].first;
    rec.curve_thrust[i + 1] = samples[i].second;
  }
  rec.total_weight = total_kg;
  rec.prop_weight = prop_kg;
  rec.dia_mm = 18.0f;
  rec.len_mm = 70.0f;
  rec.comments = "Black Powder";
  return rec;
}

// Three small black-powder motors, in this record order: C6-5, B6-4, A8-3.
inline std::vector<MotorRecord> small_catalogue() {
  return {
      make_motor("C6-5", {{0.1f, 14.0f}, {0.3f, 6.0f}, {1.6f, 5.0f}, {1.8f, 0.0f}}, 0.024f,
                 0.0123f),
      make_motor("B6-4", {{0.1f, 12.0f}, {0.3f, 5.0f}, {0.8f, 4.5f}, {0.9f, 0.0f}}, 0.019f,
                 0.0062f),
      make_motor("A8-3", {{0.1f, 10.0f}, {0.25f, 4.0f}, {0.5f, 3.0f}, {0.6f, 0.0f}}, 0.016f,
                 0.0033f),
  };
}

inline void write_motor_file(const std::string& path, const std::vector<MotorRecord>& records) {
  std::vector<unsigned char> bytes;
  for (const MotorRecord& r : records) {
    const auto one = encode_motor_record(r);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  write_bytes(path, bytes);
}

// A single C6-5 rocket of 24.8 mm and 50 g in small metric units.
inline SimRecord single_c6() {
  SimRecord s;
  s.motor_file[0] = "MASTER";
  s.motor_name[0] = "C6-5";
  s.recnum[0] = 1;
  s.num_motor[0] = 1;
  s.stage_dia[0] = 24.8f;
  s.stage_weight[0] = 50.0f;
  s.stage_cd[0] = 0.75f;
  s.units = 3;
  s.resolution = 0.01f;
  s.lrod_length = 0.9f;
  return s;
}

}  // namespace zeniloft::testing
