// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/data_point_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/number_text.h"
#include "common/record.h"

namespace zeniloft {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The longest data line: five numbers, four commas, CR LF.
constexpr std::size_t kMaxLine = 5 * kMaxDecimalChars + 6;

std::size_t copy_text(char* out, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return n;
}

// The runtime's number for a failed open or write: the same numbers as every other
// file of the program (a permission refused is 70 here too).
int file_error_number(int err) {
  return common::file_error_number(err, common::kPathFileAccessError);
}

}  // namespace

// The value's shortest round-trip digits, rounded half away from zero to
// max_decimals places, then written with one required integer digit: the rule of
// common::format_number, done on a stack buffer.
std::size_t write_decimal(char* out, double value, int min_decimals, int max_decimals) {
  if (std::isnan(value)) return copy_text(out, "NaN");
  if (std::isinf(value)) return copy_text(out, value < 0 ? "-Infinity" : "Infinity");

  // Zero has no digits; there are no leading or trailing zeros.
  common::DecimalDigits shortest = common::shortest_digits(value);
  const bool negative = shortest.negative;
  char* digits = shortest.digits;
  int nd = shortest.count;
  int point = shortest.point;

  // Keep point + max_decimals digits, rounding half away from zero.
  int keep = point + max_decimals;
  if (keep < nd) {
    if (keep < 0) {
      nd = 0;
    } else {
      bool up = digits[keep] >= '5';
      nd = keep;
      if (up) {
        int i = nd - 1;
        while (i >= 0 && digits[i] == '9') {
          digits[i] = '0';
          --i;
        }
        if (i >= 0) {
          ++digits[i];
        } else {
          std::memmove(digits + 1, digits, static_cast<std::size_t>(nd));
          digits[0] = '1';
          ++nd;
          ++point;
        }
      }
      while (nd > 0 && digits[nd - 1] == '0') --nd;
    }
    if (nd == 0) point = 0;
  }

  char* o = out;
  if (negative && nd > 0) *o++ = '-';
  if (point <= 0) {
    *o++ = '0';
  } else {
    for (int i = 0; i < point; ++i) *o++ = i < nd ? digits[i] : '0';
  }
  *o++ = '.';
  int written = 0;
  if (nd > 0) {
    for (int i = point; i < 0; ++i, ++written) *o++ = '0';
    for (int i = point < 0 ? 0 : point; i < nd; ++i, ++written) *o++ = digits[i];
  }
  for (; written < min_decimals; ++written) *o++ = '0';
  return static_cast<std::size_t>(o - out);
}

namespace {

// time "0.0#", the rest "0.0##", comma separated.
std::size_t write_point_text(char* out, double t, double h, double v, double a, double m) {
  char* o = out;
  o += write_decimal(o, t, 1, 2);
  *o++ = ',';
  o += write_decimal(o, h, 1, 3);
  *o++ = ',';
  o += write_decimal(o, v, 1, 3);
  *o++ = ',';
  o += write_decimal(o, a, 1, 3);
  *o++ = ',';
  o += write_decimal(o, m, 1, 3);
  return static_cast<std::size_t>(o - out);
}

}  // namespace

std::string data_point_line(double t, double h, double v, double a, double m) {
  std::string line(kMaxLine, '\0');
  line.resize(write_point_text(&line[0], t, h, v, a, m));
  return line;
}

std::string data_point_settings_line(float resolution, MeasureSystem units) {
  return common::trim(common::num_to_text(resolution, true)) + "," +
         common::trim(common::num_to_text(stored_number(units)));
}

std::string data_point_title_line(const std::string& sim_title, const std::string& comments) {
  // The title is one line whatever the comment or the file name holds: a line break
  // there would add lines of its own to the file that a reader takes for data.
  std::string line = sim_title + " - " + comments;
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}

DataPointFile::DataPointFile() = default;

DataPointFile::~DataPointFile() { abandon(); }

void DataPointFile::open(const std::string& path, const std::string& title_line,
                         const std::string& settings_line) {
  abandon();
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  used_ = 0;
  whole_ = 0;
  file_.create(path);
  put_line(title_line.data(), title_line.size());
  put_line(settings_line.data(), settings_line.size());
}

void DataPointFile::write_point(double t, double h, double v, double a, double m) {
  if (!file_.is_open()) common::raise(common::kBadFileNameOrNumber);
  if (kBufferSize - used_ < kMaxLine) flush();
  char* o = buffer_.get() + used_;
  std::size_t n = write_point_text(o, t, h, v, a, m);
  o[n] = '\r';
  o[n + 1] = '\n';
  used_ += n + 2;
}

void DataPointFile::put_line(const char* text, std::size_t size) {
  // Header lines may be longer than the buffer's free room; write them through.
  if (kBufferSize - used_ < size + 2) flush();
  if (size + 2 > kBufferSize) {
    std::string line(text, size);
    line += "\r\n";
    write_lines(line.data(), line.size());
    return;
  }
  std::memcpy(buffer_.get() + used_, text, size);
  used_ += size;
  buffer_[used_++] = '\r';
  buffer_[used_++] = '\n';
}

void DataPointFile::write_lines(const char* lines, std::size_t size) {
  int err = 0;
  const std::size_t done = file_.write(lines, size, err);
  if (done == size) {
    whole_ += size;
    return;
  }
  // A full disk (or a file-size limit) took part of a line: the file is cut back to the
  // end of the last line that reached it whole, so a reader never meets half a step.
  std::size_t kept = done;
  while (kept > 0 && lines[kept - 1] != '\n') --kept;
  whole_ += kept;
  file_.truncate(whole_);
  common::raise(file_error_number(err));
}

void DataPointFile::flush() {
  if (used_ == 0) return;
  std::size_t want = used_;
  used_ = 0;
  write_lines(buffer_.get(), want);
}

void DataPointFile::close() {
  if (!file_.is_open()) return;
  try {
    flush();
  } catch (...) {
    abandon();
    throw;
  }
  file_.commit();
}

void DataPointFile::abandon() noexcept {
  if (!file_.is_open()) return;
  try {
    flush();
  } catch (const common::RuntimeError&) {
    // The file already ends after its last whole line.
  }
  used_ = 0;
  // The whole lines written so far are what the graph program can still show.
  try {
    file_.commit();
  } catch (const common::RuntimeError&) {
    file_.discard();
  }
}

}  // namespace zeniloft
