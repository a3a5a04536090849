// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/curve_edit.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/format.h"
#include "common/text.h"
#include "quillan/figures.h"
#include "zeniloft/core/motors/eng_parser.h"

namespace quillan {

namespace {

// Edits the curve table as text held in a RecordForm, and converts thrusts between the form's
// newtons and the unit shown. Row edits check their limits first and then change the form in
// place. A paste takes two calls: parse_pasted_pairs turns the text into pairs or an error, and
// paste_rows writes the pairs. Scaling takes the present impulse from form_figures and works on a
// copy, so a refusal leaves the form as it was.
std::size_t at(int row) { return static_cast<std::size_t>(row); }

// The pieces of a pasted line: split at tabs, commas, semicolons and blanks, empty
// pieces passed over (so "0.1, 5" and "0.1\t\t5" read the same).
std::vector<std::string> pieces(const std::string& line) {
  std::vector<std::string> out;
  std::string token;
  for (char c : line) {
    if (c == '\t' || c == ',' || c == ';' || c == ' ') {
      if (!token.empty()) out.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) out.push_back(token);
  return out;
}

bool is_number(const std::string& s) {
  double v = 0.0;
  return zeniloft::parse_real(s, v);
}

// A number in the table's own way: the shortest text that reads back as the same
// 32-bit real, as a record's numbers are shown.
std::string table_number(double v) { return common::float_to_text(static_cast<float>(v)); }

}  // namespace

bool insert_row(RecordForm& form, int row, std::string* why) {
  if (row < 0 || row >= kCurveRows) return false;
  // Only the last row matters, as it is the one the shift overwrites; an empty row higher up does
  // not make room.
  if (!form.rows[at(kCurveRows - 1)].empty()) {
    if (why) *why = "All 20 rows are filled: delete one first.";
    return false;
  }
  // Runs from the bottom up so that each row is copied before it is overwritten; from the top
  // down, row `row` would be repeated to the end.
  for (int i = kCurveRows - 1; i > row; --i) form.rows[at(i)] = form.rows[at(i - 1)];
  form.rows[at(row)] = CurveRow{};
  return true;
}

bool delete_row(RecordForm& form, int row) {
  if (row < 0 || row >= kCurveRows) return false;
  // Runs downward, the reverse of insert_row, because here each row takes the text of the one
  // below it.
  for (int i = row; i + 1 < kCurveRows; ++i) form.rows[at(i)] = form.rows[at(i + 1)];
  form.rows[at(kCurveRows - 1)] = CurveRow{};
  return true;
}

PastedPairs parse_pasted_pairs(const std::string& text) {
  PastedPairs p;
  std::string line;
  int number = 0;
  bool first = true;
  // Handles one line; false stops the reading. Blank lines are counted too, so the number in an
  // error matches the line in the pasted text.
  auto take = [&](std::string l) {
    ++number;
    // pieces() does not split at a carriage return, so one left by a CRLF line end would stay
    // stuck to the last number.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const std::vector<std::string> w = pieces(l);
    if (w.empty()) return true;
    const bool pair = w.size() >= 2 && is_number(w[0]) && is_number(w[1]);
    // The header allowance goes to the first line that is not blank, wherever it stands, and is
    // used up even when that line is a pair.
    const bool was_first = first;
    first = false;
    if (pair) {
      p.rows.push_back({w[0], w[1]});
      return true;
    }
    if (was_first) {
      p.header_skipped = true;
      return true;
    }
    p.error = "Line " + std::to_string(number) + " is not a time and a thrust: \"" +
              common::trim(l) + "\"";
    return false;
  };
  for (char c : text) {
    if (c == '\n') {
      if (!take(line)) break;
      line.clear();
    } else {
      line += c;
    }
  }
  // Text that does not end in a newline leaves its last line here. After an error the failed line
  // is still in `line`, and the error test keeps it from being taken twice.
  if (p.error.empty() && !line.empty()) take(line);
  if (!p.error.empty()) p.rows.clear();
  if (p.error.empty() && p.rows.empty())
    p.error = "The pasted text holds no time and thrust pairs.";
  return p;
}

bool paste_rows(RecordForm& form, int row, const std::vector<CurveRow>& pairs, std::string* why) {
  if (row < 0 || row >= kCurveRows || pairs.empty()) return false;
  // The room left counts row `row` itself: from row 18 (0-based) two pairs fit, in rows 18 and 19.
  if (pairs.size() > at(kCurveRows - row)) {
    if (why)
      *why = std::to_string(pairs.size()) + " pairs do not fit from row " +
             std::to_string(row + 1) + ": the table has " + std::to_string(kCurveRows) + " rows.";
    return false;
  }
  for (std::size_t k = 0; k < pairs.size(); ++k) form.rows[at(row) + k] = pairs[k];
  return true;
}

bool scale_to_impulse(RecordForm& form, double target, std::string* why) {
  auto refuse = [why](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  // Written as a negated comparison so that a NaN target is refused as well.
  if (!(target > 0.0) || !std::isfinite(target))
    return refuse("The total impulse must be a number above 0 Ns.");
  std::string problem;
  const std::optional<Figures> f = form_figures(form, &problem);
  if (!f) return refuse("The curve cannot be scaled: " + problem);
  if (!(f->total_impulse_ns > 0.0f)) return refuse("The curve has no impulse to scale.");
  // A 10 Ns curve with a target of 25 gives 2.5, so a thrust of 8 N becomes 20 N.
  const double factor = target / f->total_impulse_ns;
  RecordForm scaled = form;
  for (CurveRow& row : scaled.rows) {
    if (row.empty()) continue;
    double thrust = 0.0;
    if (!zeniloft::parse_real(common::trim(row.thrust), thrust))
      return refuse("The curve cannot be scaled: a thrust is not a number.");
    const double v = thrust * factor;
    // table_number narrows to a 32-bit real, and converting a double beyond that range has no
    // defined result.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      return refuse("A scaled thrust would be too large for a record.");
    row.thrust = table_number(v);
  }
  form = scaled;
  return true;
}

const char* unit_symbol(ThrustUnit unit) { return unit == ThrustUnit::newton ? "N" : "lbf"; }

std::string thrust_for_display(const std::string& newtons, ThrustUnit unit) {
  if (unit == ThrustUnit::newton) return newtons;
  double v = 0.0;
  if (!zeniloft::parse_real(common::trim(newtons), v)) return newtons;
  const double pounds = v / kNewtonsPerPoundForce;
  // The newtons keep seven digits, so the pounds they give back can differ from what was
  // typed in the last digit (2.5 lbf kept as 11.12055 N reads 2.499999 lbf). The shortest
  // text that the table turns back into the same newtons is what was typed.
  const std::string kept = table_number(v);
  // Tries ever longer roundings. For 2.499999 lbf one digit gives 2, which is other newtons; two
  // digits give 2.5, which matches `kept` and ends the search.
  for (int digits = 1; digits <= 7; ++digits) {
    char buf[40];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, pounds, std::chars_format::general, digits).ptr;
    const std::string text(buf, end);
    double typed = 0.0;
    // The match is formatted again because to_chars may write an exponent, such as 1e+05 for
    // 100000 at one digit.
    if (thrust_from_display(text, unit) == kept && zeniloft::parse_real(text, typed))
      return table_number(typed);
  }
  return table_number(pounds);
}

std::string thrust_from_display(const std::string& shown, ThrustUnit unit) {
  if (unit == ThrustUnit::newton) return shown;
  double v = 0.0;
  if (!zeniloft::parse_real(common::trim(shown), v)) return shown;
  const double n = v * kNewtonsPerPoundForce;
  if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max()) return shown;
  return table_number(n);
}

}  // namespace quillan
