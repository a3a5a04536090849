// SPDX-License-Identifier: GPL-3.0-or-later
// Reading records of a motor data file (*.MOT) of the start-up directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/report.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// The path of the motor file `name` (a base name without its extension, as the
// simulation record and the motor list keep it) in directory `dir` (the current
// directory when empty): the base name trimmed plus ".MOT". On a file system that
// tells letter case apart, an existing "name.mot" or lower-case name is found as well.
std::string motor_file_path(const std::string& dir, const std::string& name);
// The motor file the state names: `motor_file` in `start_dir`.
inline std::string motor_file_path(const State& st) {
  return motor_file_path(st.start_dir, st.motor_file);
}

// The number of whole records in a motor file of `size` bytes.
inline long motor_record_count(std::size_t size) {
  return static_cast<long>(size / kMotorRecordSize);
}

// Reads record `rec` (1-based) of the state's motor file into `st.motor_rec` and copies
// its curve (elements 1..20) into `st.curve_time` / `st.curve_thrust`. `rec` comes
// back 0 when it lies outside the file or when the record's designation differs from
// `selected` (the designation of the motor list's selected line). Returns whether the
// file was read: false, with `rec` and the state left as they were, when `motor_file`
// is empty or the file cannot be read (reported as "Get Motor Record"), so that what
// the state holds is then another motor's record.
bool get_motor_record(State& st, int16_t& rec, const std::string& selected, common::Report& report);

// The steps of get_motor_record after the file is read, on `bytes` (the file's first
// records): for a tool that reads the file once and goes through every record.
void take_motor_record(State& st, const std::vector<unsigned char>& bytes, int16_t& rec,
                       const std::string& selected);

}  // namespace zeniloft
