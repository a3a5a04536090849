// SPDX-License-Identifier: GPL-3.0-or-later
// Number <-> text rules shared by both programs: display patterns, the runtime's
// plain number-to-text and print forms, and the leading-number reader of text fields.
//
// Rounding: a value is first written as its shortest round-trip decimal text, then
// rounded half away from zero on those decimal digits. So 0.125 shows as "0.13" and
// 2.675 (stored as 2.67499999...) also shows as "2.68", as a user reading the
// decimal value expects. Every pattern and every caller uses this one rule.
// The decimal point is always ".", whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Formats `value` with one of the display patterns "0.0", "0.0#", "0.0##", "0.00",
// "#.00", "#.#", "###.##", "##.##" (any pattern of that shape: '0' is a required
// digit, '#' an optional one, '.' the decimal point). Integer digits beyond the
// pattern's places are all written; a negative value keeps its sign (a value that
// rounds to zero shows no sign).
std::string format_number(double value, std::string_view pattern);

// The runtime's plain number-to-text: a blank before a non-negative number, "-"
// before a negative one, no zero before the point of a value below 1 (" .5",
// "-.25"), at most 7 significant digits for single precision values and 15 for
// doubles, no trailing zeros, exponent form ("1E+20") for very large or small values.
std::string num_to_text(double value, bool single_precision = false);

// The print form of a number, as written by a Print statement: the sign or a
// blank, the digits of num_to_text, one trailing blank.
std::string print_number(double value, bool single_precision = false);

// The leading number of a text: optional blanks, optional sign, digits with at most
// one decimal point, optional exponent. Empty or non-numeric text gives 0. A number
// beyond the range of a double reads as infinity (which the checked helpers of
// errors.h report as 6 "Overflow" where it is used).
double text_to_number(std::string_view text);

// The leading-digits rule of the input fields: digits with at most one decimal
// point at the very start of the text (no sign, no blanks); anything else reads 0.
double leading_digits_value(std::string_view text);

// Shortest round-trip decimal text of a double, no leading blank, a zero before the
// point of a value below 1 ("0.5", "-2", "1234.125"); for logs and recorded output.
std::string double_to_text(double value);

// Shortest decimal text of a 32-bit real, at most 7 significant digits, no trailing
// zeros, no exponent for ordinary values ("0", "1.5", "12.25").
std::string float_to_text(float value);

}  // namespace common
