// SPDX-License-Identifier: GPL-3.0-or-later
// A zeniloft main window on a recording platform, started in a scratch start-up
// directory that holds motor files built by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/forms.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/motors/motor_record.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft::selection_test {

// A directory removed with its contents when the test ends.
class ScratchDir {
 public:
  // The random number in the name keeps test runs that overlap apart. create_directories does not
  // treat an existing directory as an error, so a repeated number would reuse the old one.
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("zeniloft_selection_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // With an error_code, remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would hold the same path, and whichever object died first would delete the directory
  // under the other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Curve samples start at index 1; index 0 stays as MotorRecord sets it. A peak of 10 gives a
// thrust of 10 at 0.1, 5 at 0.5 and 0 at 1.0.
inline MotorRecord motor(const std::string& name, float peak, const std::string& mfg = "Estes") {
  MotorRecord r;
  r.name = name;
  r.mfg = mfg;
  r.curve_time[1] = 0.1f;
  r.curve_thrust[1] = peak;
  r.curve_time[2] = 0.5f;
  r.curve_thrust[2] = peak / 2;
  r.curve_time[3] = 1.0f;
  r.curve_thrust[3] = 0.0f;
  r.dia_mm = 18.0f;
  r.len_mm = 70.0f;
  r.total_weight = 0.02f;
  r.prop_weight = 0.01f;
  return r;
}

// Records are written back to back, so a motor's place in the vector is its record order in the
// file. An existing file is replaced.
inline void write_motor_file(const std::string& path, const std::vector<MotorRecord>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const MotorRecord& r : records) {
    const auto bytes = encode_motor_record(r);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// MASTER.MOT: A8-3, B6-4, C6-5, D12-5, E9-6. THRUST.MOT: G40-10W, C6-5.
inline std::vector<MotorRecord> master_motors() {
  return {motor("A8-3", 10), motor("B6-4", 12), motor("C6-5", 14), motor("D12-5", 30),
          motor("E9-6", 20, "AeroTech")};
}
// C6-5 is built exactly as in master_motors, so neither its name nor its data tells which file it
// came from.
inline std::vector<MotorRecord> thrust_motors() {
  return {motor("G40-10W", 60, "AeroTech"), motor("C6-5", 14)};
}

// A platform whose colour chooser and program starts can be watched and made to fail.
class WatchingPlatform : public common::ScriptedPlatform {
 public:
  std::vector<common::Color> colors_offered;
  bool programs_start = true;
  std::optional<common::Color> choose_color(common::Color initial,
                                            const std::string& title) override {
    colors_offered.push_back(initial);
    return ScriptedPlatform::choose_color(initial, title);
  }
  bool start_program(const std::vector<std::string>& argv) override {
    // The base class still handles the call, but its result is dropped: programs_start alone
    // decides what the caller sees.
    ScriptedPlatform::start_program(argv);
    return programs_start;
  }
};

// The main window after start-up with MASTER.MOT in the start-up directory.
struct Session {
  // Declaration order matters: program is built on platform, and f and st refer into program.
  // Destruction runs in reverse, so the directory goes last.
  ScratchDir dir;
  WatchingPlatform platform;
  Program program{platform};
  MainForm& f = program.main;
  State& st = program.state;

  Session() {
    // Both files must be on disk before the load below looks for its motor file.
    write_motor_file(dir.file("MASTER.MOT"), master_motors());
    write_motor_file(dir.file("THRUST.MOT"), thrust_motors());
    apply_start_up_defaults(program, dir.str());
    EXPECT_TRUE(load_start_up_motor_file(program));
  }

  void select(int line) { common::dispatch::select_item(f, f.motordes, line); }
  void click(common::Control& c) { common::dispatch::click(f, c); }
  // A double click arrives as a plain click first, so the click handler has already run when the
  // double-click handler, if one is set, is called.
  void dbl_click(common::Control& c) {
    click(c);
    if (c.on_dbl_click) c.on_dbl_click();
  }
  // Drops the first five characters of the selected list line and returns the rest, or an empty
  // string when nothing is selected. A line shorter than five characters would make substr throw.
  std::string selected_line_designation() const {
    return f.motordes.list_index < 0
               ? ""
               : f.motordes.items[static_cast<std::size_t>(f.motordes.list_index)].substr(5);
  }
  std::string last_message() const {
    return platform.messages.empty() ? "" : platform.messages.back().text;
  }
};

}  // namespace zeniloft::selection_test
