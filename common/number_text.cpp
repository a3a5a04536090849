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

// fmt's own shortest-digits search (Dragonbox), the one its "{}" writes with: called
// directly because a data-point file asks for it five times a line.
template <typename T>
DecimalDigits shortest_digits_of(T value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  const auto dec = fmt::detail::dragonbox::to_decimal(value);
  auto significand = dec.significand;
  int exponent = dec.exponent;
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  char reversed[24];
  int n = 0;
  for (; significand != 0; significand /= 10)
    reversed[n++] = static_cast<char>('0' + significand % 10);
  for (int i = 0; i < n; ++i) d.digits[i] = reversed[n - 1 - i];
  d.count = n;
  d.point = n + exponent;
  return d;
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
