// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where a floating-point number becomes text and text becomes a number.
// Every build reads with fast_float and writes with fmt (header-only), never with the
// C++ library's floating-point <charconv> or printf, so that every platform's build
// (whatever its C++ library lacks) writes the same bytes for the same value. Both are
// correctly rounded: what they write is the value's own decimal expansion, rounded,
// or its shortest text that reads back as the same value.
//
// The rules built on these (display patterns, the runtime's number text, the leading
// number of a field) are in common/format.h. The decimal point is always ".".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The whole text as a decimal number: an optional '-', digits with at most one '.',
// an optional exponent ("e-3"), or "inf", "infinity", "nan" in any case. No blanks,
// no '+', nothing after the number. Nothing when the text is not that, or when the
// number lies beyond a double's range (too large, or not zero yet below the smallest
// double): the reading of std::from_chars.
std::optional<double> parse_double(std::string_view text);

// The shortest decimal digits that read back as the value:
// value = (negative ? -1 : 1) * 0.d[0]d[1]...d[count-1] * 10^point.
// No leading or trailing zeros; zero has no digits. Finite values only.
struct DecimalDigits {
  bool negative = false;
  int count = 0;
  int point = 0;
  char digits[24] = {};
};
DecimalDigits shortest_digits(double value);
DecimalDigits shortest_digits(float value);

// The shortest text that reads back as the value, positional or with an exponent
// ("1e+20", "5e-324") whichever is shorter, positional on a tie; an integer past the
// digits that identify it is written exactly ("123456789012345683968"). "inf",
// "-inf", "nan", "-nan" for the others; "-0" keeps its sign.
std::string shortest_text(double value);
std::string shortest_text(float value);

// The value rounded to `significant` digits (1 to 17), trailing zeros dropped, with an
// exponent ("1.5e+20") when it is below 1e-4 or has more integer digits than that:
// printf's "%.Ng".
std::string significant_text(double value, int significant);

// The value rounded to `decimals` places (0 to 30), the exact binary value rounded
// half to even: printf's "%.Nf" ("-0.00" for a small negative value).
std::string fixed_text(double value, int decimals);

}  // namespace common
