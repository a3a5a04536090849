// SPDX-License-Identifier: GPL-3.0-or-later
// What the quillan tests share: a scratch start-up directory with a small motor file
// built in memory, and an editor on it with a recording platform.
#pragma once

#include <string>
#include <vector>

#include "common/files.h"
#include "common/scripted_platform.h"
#include "quillan/editor.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"

namespace quillan::test {

using zeniloft::test::make_motor;
using zeniloft::test::motor_file_bytes;
using zeniloft::test::ScratchDir;

inline std::vector<MotorRecord> three_motors() {
  MotorRecord a =
      make_motor("A8-3", "Estes", {{0.05f, 3.0f}, {0.2f, 9.7f}, {0.3f, 2.0f}, {0.7f, 0.0f}});
  a.dia_mm = 18.0f;
  a.len_mm = 70.0f;
  a.delays = {3, 5, 0, 0, 0};
  a.comments = "Black powder";
  MotorRecord c = make_motor("C6-5", "Estes", {{0.1f, 12.0f}, {0.5f, 6.0f}, {1.0f, 0.0f}});
  c.dia_mm = 18.0f;
  c.len_mm = 70.0f;
  c.delays = {5, 0, 0, 0, 0};
  MotorRecord g = make_motor("G40-10W", "AeroTech", {{0.05f, 60.0f}, {2.0f, 40.0f}, {3.0f, 0.0f}});
  g.dia_mm = 29.0f;
  g.len_mm = 124.0f;
  g.total_weight = 0.123f;
  g.prop_weight = 0.0623f;
  g.delays = {4, 7, 10, 0, 0};
  g.comments = "White Lightning";
  return {a, c, g};
}

inline void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  common::write_file_atomic(path, bytes);
}

inline void write_text(const std::string& path, const std::string& text) {
  write_bytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// A start-up directory holding TEST.MOT with the three motors, and an editor on it.
struct Session {
  ScratchDir dir;
  common::ScriptedPlatform platform;
  Editor editor{platform, dir.path()};
  std::string path = dir.file("TEST.MOT");

  Session() { write_bytes(path, motor_file_bytes(three_motors())); }
  std::vector<unsigned char> file() const { return common::read_file(path); }
  MotorRecord record(int n) const {
    const auto b = file();
    return zeniloft::decode_motor_record(
        b.data() + static_cast<std::size_t>(n - 1) * zeniloft::kMotorRecordSize,
        zeniloft::kMotorRecordSize);
  }
  const common::ScriptedPlatform::Message& last_message() const { return platform.messages.back(); }
};

}  // namespace quillan::test
