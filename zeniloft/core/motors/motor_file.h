// Reading records of the motor data file named by the state's `motor_file`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zeniloft/core/motors/motor_context.h"

namespace zeniloft {

// The motor file's path: the base name of `motor_file` trimmed plus ".MOT", in the
// start-up directory (the current directory when `start_dir` is empty). On a file
// system that tells letter case apart, an existing "name.mot" or lower-case name is
// found as well.
std::string motor_file_path(const State& st);

// The number of whole records in a motor file of `size` bytes.
inline long motor_record_count(std::size_t size) { return static_cast<long>(size / kMotorRecordSize); }

// Reads record `rec` (1-based) of the motor file into `st.motor_rec` and copies its
// curve (elements 1..20) into `st.curve_time` / `st.curve_thrust`. `rec` comes back 0
// when it lies outside the file or when the record's designation differs from the
// selected line of `motordes`; it is left unchanged when `motor_file` is empty or the
// file cannot be read (reported as "Get Motor Record").
void get_motor_record(MotorContext& ctx, int16_t& rec);

// The steps of get_motor_record after the file is read, on `bytes` (the file's first
// records): for a tool that reads the file once and goes through every record.
void take_motor_record(MotorContext& ctx, const std::vector<unsigned char>& bytes, int16_t& rec);

}  // namespace zeniloft
