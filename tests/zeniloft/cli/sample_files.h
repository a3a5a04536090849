// SPDX-License-Identifier: GPL-3.0-or-later
// The sample simulations of data/samples and the motor catalogue they refer to, as the
// build makes it, for tests that fly the samples through the command-line tool.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/motors/eng_import.h"

namespace zeniloft::testing {

// MASTER.MOT as the build makes it: every catalogue file in name order.
inline std::vector<MotorRecord> catalogue() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / "data" / "motors"))
    if (entry.path().extension() == ".eng") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  std::vector<MotorRecord> records;
  for (const std::string& f : files) {
    for (const ImportedMotor& m : import_eng_text(read_text(f)).motors)
      if (m.ok) records.push_back(m.rec);
  }
  return records;
}

inline std::string samples_dir() {
  return (std::filesystem::path(SOURCE_DIR) / "data" / "samples").string();
}

}  // namespace zeniloft::testing
