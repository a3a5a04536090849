// SPDX-License-Identifier: GPL-3.0-or-later
// The data-point file ZLOUTPUT.PRN that a display pass writes for the graph program:
// a title line, the time step and measurement system, then one line per step
// (time, altitude, velocity, acceleration, mass, all SI), CR LF line ends.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/files.h"
#include "common/handoff_files.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

using common::kDataPointFileName;

// Room for any number write_decimal produces (a double has at most 309 integer digits).
constexpr std::size_t kMaxDecimalChars = 400;

// Writes `value` the way the display patterns "0.0", "0.0#", "0.0##" do (at least one
// integer digit, min_decimals..max_decimals decimals, same rounding as
// common::format_number) into `out`, without allocating. Returns the length.
std::size_t write_decimal(char* out, double value, int min_decimals, int max_decimals);

// One data line without its line end: "1.25,30.457,41.5,-9.807,0.046".
std::string data_point_line(double t, double h, double v, double a, double m);

// The second line: the time step and the measurement system as plain number text,
// trimmed (".01,3").
std::string data_point_settings_line(float resolution, MeasureSystem units);

// The first line: the simulation file's title, " - " and the comment, as one line
// (control characters, line breaks among them, become blanks).
std::string data_point_title_line(const std::string& sim_title, const std::string& comments);

// The open file. Lines go through an in-memory buffer that is written out when full
// and on close, so a step never allocates or makes a system call of its own.
// Failures raise common::RuntimeError with the runtime's file error numbers.
class DataPointFile {
 public:
  DataPointFile();
  ~DataPointFile();
  DataPointFile(const DataPointFile&) = delete;
  DataPointFile& operator=(const DataPointFile&) = delete;

  // Starts the file anew beside `path` and writes the two header lines. The lines reach
  // `path` on close (or abandon), replacing whatever stands there (an old file or a
  // symbolic link, which is never followed).
  void open(const std::string& path, const std::string& title_line,
            const std::string& settings_line);
  void write_point(double t, double h, double v, double a, double m);
  // Writes out what is buffered and closes the file; raises on a write error.
  void close();
  // Closes after a failure: writes out the complete lines buffered so far, ignores errors.
  // Whatever fails, the file ends after its last whole line.
  void abandon() noexcept;
  bool is_open() const { return file_.is_open(); }

 private:
  void put_line(const char* text, std::size_t size);
  void flush();
  // Writes whole lines; a write cut short is cut back to the last whole line, then raises.
  void write_lines(const char* lines, std::size_t size);

  common::FreshFile file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t whole_ = 0;  // bytes in the file, all of them whole lines
};

}  // namespace zeniloft
