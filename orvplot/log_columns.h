// SPDX-License-Identifier: GPL-3.0-or-later
// How the reader of altimeter logs tells one column from another: what a column's name
// says it holds (time, altitude above the pad or above sea level, pressure, velocity,
// acceleration) and in which unit, and how a field holds a number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvplot {

enum class LogQuantity {
  kOther,
  kTime,
  kHeight,
  kAltitude,
  kSeaLevelAltitude,
  kPressure,
  kVelocity,
  kAcceleration,
  kTemperature,  // never the time, whatever its letter (T, Temp (C))
  kEvent         // flight events or states as text (event, state_name, phase, note)
};

// What a column name says: its quantity, and the factor to SI of the unit it names
// (empty when the name names no unit this quantity knows).
struct ColumnMeaning {
  LogQuantity quantity = LogQuantity::kOther;
  std::optional<double> to_si;
  bool axis = false;  // an acceleration of one axis (x, y or z)
};

ColumnMeaning column_meaning(std::string_view name);

// The factor to pascals or metres of a unit the user names: "m", "ft", "Pa", "hPa",
// "kPa" (any letter case); empty for anything else. `pressure` tells which it is.
std::optional<double> log_unit_factor(std::string_view unit, bool& pressure);

// A number filling the field once blanks and double quotes around it are removed:
// "12.5", " -5.39E-05", "+3", and with `decimal_comma` also "12,5". NaN and infinities
// are not numbers.
bool parse_log_number(std::string_view field, bool decimal_comma, double& out);

enum class LogSeparator { kTab, kSemicolon, kComma, kBlanks };

// Splits a line into its fields (kept as they are, blanks and all); a field in double
// quotes may hold the separator. The blank-separated split joins a "(unit)" or "[unit]"
// that stands alone to the name before it when `header` is set.
// At most `max_fields` are taken (the rest of the line is left unsplit).
void split_log_line(std::string_view line, LogSeparator sep, bool header,
                    std::vector<std::string_view>& out,
                    std::size_t max_fields = static_cast<std::size_t>(-1));

}  // namespace orvplot
