// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text rules. Every conversion goes through one decimal form of the value
// (its shortest round-trip digits), so patterns, plain text and print forms agree.
#include "common/format.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "common/number_text.h"

namespace common {
namespace {

// A finite value as decimal digits: value = sign * 0.d1d2d3... * 10^point, i.e. the
// decimal point sits `point` digits into `digits`. Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
  bool is_zero() const { return digits.empty(); }
};

Decimal shortest(const DecimalDigits& digits) {
  Decimal d;
  d.negative = digits.negative;
  d.digits.assign(digits.digits, static_cast<std::size_t>(digits.count));
  d.point = digits.point;
  return d;
}

Decimal shortest(double v) { return shortest(shortest_digits(v)); }

Decimal shortest(float v) { return shortest(shortest_digits(v)); }

// Keeps the first `keep` digits (keep may be negative or past the end), rounding half
// away from zero on the dropped decimal digits.
void round_keep(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

void round_decimals(Decimal& d, int decimals) { round_keep(d, d.point + decimals); }

std::string integer_part(const Decimal& d) {
  if (d.point <= 0) return "";
  std::string s =
      d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
  s.append(static_cast<std::size_t>(d.point) - s.size(), '0');
  return s;
}

std::string fraction_part(const Decimal& d) {
  if (d.point >= 0) {
    if (static_cast<std::size_t>(d.point) >= d.digits.size()) return "";
    return d.digits.substr(static_cast<std::size_t>(d.point));
  }
  return std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
}

std::string exponent_form(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  int e = d.point - 1;
  s += e < 0 ? "E-" : "E+";
  std::string ed = std::to_string(e < 0 ? -e : e);
  if (ed.size() < 2) ed.insert(ed.begin(), '0');
  return s + ed;
}

// Plain positional or exponent text without a sign; `lead_zero` writes "0.5".
std::string unsigned_text(const Decimal& d, bool lead_zero, int min_exp, int max_exp) {
  if (d.is_zero()) return "0";
  int e = d.point - 1;
  if (e < min_exp || e >= max_exp) return exponent_form(d);
  std::string ip = integer_part(d);
  std::string fp = fraction_part(d);
  if (ip.empty() && lead_zero) ip = "0";
  return fp.empty() ? ip : ip + "." + fp;
}

std::string non_finite_text(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string format_number(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return non_finite_text(value);
  std::size_t dot = pattern.find('.');
  int min_int = 0, min_dec = 0, max_dec = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    bool frac = dot != std::string_view::npos && i > dot;
    if (pattern[i] == '0') {
      if (frac) {
        ++min_dec;
        ++max_dec;
      } else {
        ++min_int;
      }
    } else if (pattern[i] == '#' && frac) {
      ++max_dec;
    }
  }
  Decimal d = shortest(value);
  round_decimals(d, max_dec);
  std::string ip = integer_part(d);
  if (ip.size() < static_cast<std::size_t>(min_int))
    ip.insert(0, static_cast<std::size_t>(min_int) - ip.size(), '0');
  std::string out = (d.negative && !d.is_zero()) ? "-" : "";
  out += ip;
  if (dot != std::string_view::npos) {
    std::string fp = fraction_part(d);
    if (fp.size() < static_cast<std::size_t>(min_dec))
      fp.append(static_cast<std::size_t>(min_dec) - fp.size(), '0');
    out += "." + fp;
  }
  return out;
}

std::string num_to_text(double value, bool single_precision) {
  if (!std::isfinite(value)) return (value < 0 ? "" : " ") + non_finite_text(value);
  int precision = single_precision ? 7 : 15;
  // A value outside the single range (never converted: that would be undefined) keeps
  // its double digits, rounded to single precision's 7.
  bool as_float = single_precision && std::fabs(value) <= std::numeric_limits<float>::max();
  Decimal d = as_float ? shortest(static_cast<float>(value)) : shortest(value);
  round_keep(d, precision);
  std::string sign = (d.negative && !d.is_zero()) ? "-" : " ";
  return sign + unsigned_text(d, false, -4, precision);
}

std::string print_number(double value, bool single_precision) {
  return num_to_text(value, single_precision) + " ";
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Converts "digits[.digits][e[+-]digits]" (already validated) to a double; a value
// beyond the double range reads as infinity, one below it as zero.
double convert(std::string s, bool negative) {
  double v = 0.0;
  if (std::optional<double> read = parse_double(s)) {
    v = *read;
  } else {
    // Overflow when the decimal exponent of the leading digit is positive.
    std::size_t epos = s.find('e');
    long e = epos == std::string::npos ? 0 : std::strtol(s.c_str() + epos + 1, nullptr, 10);
    std::string mant = s.substr(0, epos);
    std::size_t dotpos = mant.find('.');
    std::string ints = mant.substr(0, dotpos);
    std::size_t nz = ints.find_first_not_of('0');
    long int_digits = nz == std::string::npos ? 0 : static_cast<long>(ints.size() - nz);
    v = (int_digits + e > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -v : v;
}

// Appends the digits (with at most one decimal point) that start at text[i] to `out`
// and moves i past them; tells whether there was any digit.
bool take_mantissa(std::string_view text, std::size_t& i, std::string& out) {
  bool any_digit = false, seen_point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      out.push_back(c);
      any_digit = true;
    } else if (c == '.' && !seen_point) {
      out.push_back(c);
      seen_point = true;
    } else {
      break;
    }
  }
  return any_digit;
}

}  // namespace

double text_to_number(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string s;
  if (!take_mantissa(text, i, s)) return 0.0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string e = "e";
    if (j < n && (text[j] == '+' || text[j] == '-')) e.push_back(text[j++]);
    std::size_t start = j;
    while (j < n && is_digit(text[j])) e.push_back(text[j++]);
    if (j > start) {
      // Keep the exponent text short enough for the reader's own range handling.
      if (e.size() > 8) e = e.substr(0, 2) + "99999";
      s += e;
    }
  }
  return convert(s, negative);
}

double leading_digits_value(std::string_view text) {
  std::string s;
  std::size_t i = 0;
  if (!take_mantissa(text, i, s)) return 0.0;
  return convert(s, false);
}

std::string float_to_text(float value) {
  if (!std::isfinite(value)) return non_finite_text(value);
  Decimal d = shortest(value);
  round_keep(d, 7);
  std::string sign = (d.negative && !d.is_zero()) ? "-" : "";
  return sign + unsigned_text(d, true, -7, 16);
}

std::string double_to_text(double value) {
  if (!std::isfinite(value)) return non_finite_text(value);
  Decimal d = shortest(value);
  std::string sign = (d.negative && !d.is_zero()) ? "-" : "";
  return sign + unsigned_text(d, true, -7, 16);
}

}  // namespace common
