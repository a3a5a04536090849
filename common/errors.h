// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime error numbers and descriptions, the error-report text, and the checked
// arithmetic that turns C++'s silent faults into the runtime's reported ones.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace common {

enum ErrorNumber : int {
  kInvalidProcedureCall = 5,  // "Invalid procedure call or argument"
  kOutOfMemory = 7,           // "Out of memory"
  kOverflow = 6,              // "Overflow"
  kSubscriptOutOfRange = 9,   // "Subscript out of range"
  kDivisionByZero = 11,       // "Division by zero"
  kTypeMismatch = 13,         // "Type mismatch"
  kBadFileNameOrNumber = 52,  // "Bad file name or number"
  kFileNotFound = 53,         // "File not found"
  kInputPastEndOfFile = 62,   // "Input past end of file"
  kPermissionDenied = 70,     // "Permission denied"
  kPathFileAccessError = 75,  // "Path/File access error"
  kPathNotFound = 76,         // "Path not found"
  kDiskFull = 61,             // "Disk full"
  kCancelError = 32755,       // "Cancel was selected." (a cancelled file dialog)
};

// The runtime's description of an error number ("Application-defined or
// object-defined error" for numbers it does not know).
std::string error_description(int number);

// "#" + num_to_text(number) + " - " + description, e.g. "# 53 - File not found".
std::string error_report_text(int number);

// A runtime fault. Thrown by the checked helpers and the file helpers; caught only by
// the procedure that reports it, never across a procedure boundary.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number)
      : std::runtime_error(error_description(number)), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] inline void raise(int number) { throw RuntimeError(number); }

// a / b, raising 11 when b is zero and 6 when the result is not finite.
inline double checked_div(double a, double b) {
  if (b == 0.0) raise(kDivisionByZero);
  double r = a / b;
  if (!std::isfinite(r)) raise(kOverflow);
  return r;
}

// The value, raising 6 when it is not finite (overflow of a double expression).
inline double checked(double v) {
  if (!std::isfinite(v)) raise(kOverflow);
  return v;
}

// Conversion to a 32-bit real, raising 6 when the value does not fit.
inline float to_single(double v) {
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) raise(kOverflow);
  return static_cast<float>(v);
}

// Conversion to a 16-bit integer with the runtime's rounding (half to even),
// raising 6 when the value does not fit.
int16_t to_int16(double v);
// Conversion to a 32-bit integer with the runtime's rounding (half to even),
// raising 6 when the value does not fit.
int32_t to_int32(double v);

// Square root, raising 5 for a negative argument.
inline double checked_sqrt(double v) {
  if (v < 0.0 || std::isnan(v)) raise(kInvalidProcedureCall);
  return std::sqrt(v);
}

// table[index] for a table of `size` entries, raising 9 for an index outside it.
inline void check_index(long index, long lower, long upper) {
  if (index < lower || index > upper) raise(kSubscriptOutOfRange);
}

}  // namespace common
