// SPDX-License-Identifier: GPL-3.0-or-later
// Runtime error descriptions and the rounding conversions to integer types.
#include "common/errors.h"

#include "common/format.h"

namespace common {

std::string error_description(int number) {
  switch (number) {
    case 3:
      return "Return without GoSub";
    case 5:
      return "Invalid procedure call or argument";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 9:
      return "Subscript out of range";
    case 11:
      return "Division by zero";
    case 13:
      return "Type mismatch";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 54:
      return "Bad file mode";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 63:
      return "Bad record number";
    case 67:
      return "Too many files";
    case 68:
      return "Device unavailable";
    case 70:
      return "Permission denied";
    case 71:
      return "Disk not ready";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    case 32755:
      return "Cancel was selected.";
    default:
      return "Application-defined or object-defined error";
  }
}

std::string error_report_text(int number) {
  return "#" + num_to_text(number) + " - " + error_description(number);
}

namespace {

// Half to even, as the runtime's integer conversions round; NaN and values outside
// [lo, hi] raise 6.
double round_checked(double v, double lo, double hi) {
  if (std::isnan(v)) raise(kOverflow);
  // Explicit rather than nearbyint, which would depend on the current rounding mode.
  double f = std::floor(v);
  double diff = v - f;
  double r = f + 1.0;
  if (diff < 0.5)
    r = f;
  else if (diff == 0.5 && std::fmod(f, 2.0) == 0.0)
    r = f;
  if (r < lo || r > hi) raise(kOverflow);
  return r;
}

}  // namespace

int16_t to_int16(double v) { return static_cast<int16_t>(round_checked(v, -32768.0, 32767.0)); }

int32_t to_int32(double v) {
  return static_cast<int32_t>(round_checked(v, -2147483648.0, 2147483647.0));
}

}  // namespace common
