// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace common {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// fast_float gives an overflow as infinity and an underflow as zero without a word;
// std::from_chars calls both out of range, and so do we.
bool out_of_range(const char* first, const char* last, double value) {
  if (first != last && *first == '-') ++first;
  if (first == last || !(is_digit(*first) || *first == '.')) return false;  // inf, nan
  if (std::isinf(value)) return true;
  if (value != 0.0) return false;
  for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '1' && *p <= '9') return true;
  return false;
}

// Digits, point and exponent out of the shortest text fmt writes ("-1.25", "1e+23",
// "0.001"), in the form of DecimalDigits.
DecimalDigits digits_of(const char* p, const char* last) {
  DecimalDigits d;
  if (p != last && *p == '-') {
    d.negative = true;
    ++p;
  }
  int before_point = 0;
  bool seen_point = false;
  bool leading = true;
  for (; p != last && (is_digit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      seen_point = true;
      continue;
    }
    if (leading && *p == '0') {
      // A leading zero before the point adds no place; one after it moves the point.
      if (seen_point) --d.point;
      continue;
    }
    leading = false;
    if (!seen_point) ++before_point;
    if (d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *p;
  }
  int exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool minus = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+')) ++p;
    for (; p != last && is_digit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (minus) exponent = -exponent;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  d.point = d.count == 0 ? 0 : d.point + before_point + exponent;
  return d;
}

template <typename T>
DecimalDigits shortest_digits_of(T value) {
  char buf[64];
  const auto end = fmt::format_to_n(buf, sizeof buf, "{}", value).out;
  return digits_of(buf, end);
}

template <typename T>
std::string shortest_text_of(T value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const DecimalDigits d = shortest_digits_of(value);
  std::string sign = std::signbit(value) ? "-" : "";
  if (d.count == 0) return sign + "0";
  const std::string digits(d.digits, static_cast<std::size_t>(d.count));
  // Exponent form: "d.ddde+XX", at least two exponent digits.
  const int e = d.point - 1;
  std::string sci = digits.substr(0, 1);
  if (d.count > 1) sci += "." + digits.substr(1);
  sci += fmt::format("e{}{:02}", e < 0 ? '-' : '+', e < 0 ? -e : e);
  // Positional form.
  std::size_t fixed_size;
  if (d.point <= 0) {
    fixed_size = 2 + static_cast<std::size_t>(-d.point) + digits.size();
  } else if (d.point >= d.count) {
    fixed_size = static_cast<std::size_t>(d.point);
  } else {
    fixed_size = digits.size() + 1;
  }
  if (sci.size() < fixed_size) return sign + sci;
  if (d.point <= 0)
    return sign + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + digits;
  // An integer: its exact value, which has as many digits as the padded shortest ones.
  if (d.point >= d.count) return fmt::format("{:.0f}", value);
  return sign + digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
         digits.substr(static_cast<std::size_t>(d.point));
}

}  // namespace

std::optional<double> parse_double(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  double value = 0.0;
  const auto res = fast_float::from_chars(first, last, value, fast_float::chars_format::general);
  if (res.ec != std::errc() || res.ptr != last || out_of_range(first, last, value))
    return std::nullopt;
  return value;
}

DecimalDigits shortest_digits(double value) { return shortest_digits_of(value); }
DecimalDigits shortest_digits(float value) { return shortest_digits_of(value); }

std::string shortest_text(double value) { return shortest_text_of(value); }
std::string shortest_text(float value) { return shortest_text_of(value); }

std::string significant_text(double value, int significant) {
  return fmt::format("{:.{}g}", value, std::clamp(significant, 1, 17));
}

std::string fixed_text(double value, int decimals) {
  return fmt::format("{:.{}f}", value, std::clamp(decimals, 0, 30));
}

}  // namespace common
