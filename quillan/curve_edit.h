// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of the curve table as a whole: inserting and deleting a row, pasting a block
// of time/thrust pairs copied from a spreadsheet or a text, scaling every thrust to a
// total impulse, and the thrust unit the table shows. Each works on the form's text
// and refuses, with the reason, what would not fit the 20 rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillan/record_form.h"

namespace quillan {

// Inserts an empty row at `row` (0-based); the rows below move down one. Refused
// (false, `why` set) when the last row is filled, as it would fall off the table.
bool insert_row(RecordForm& form, int row, std::string* why = nullptr);
// Deletes row `row`; the rows below move up one and the last row becomes empty.
bool delete_row(RecordForm& form, int row);

// Pairs read from pasted text: one per line, the two numbers apart by a tab, a comma,
// a semicolon or blanks. Blank lines are passed over, and so is a first line that is
// not two numbers (a header such as "Time (s)	Thrust (N)"). Columns past the second
// are ignored (a spreadsheet row may carry more). `error` names the first line that
// is neither, and then no pairs are given.
struct PastedPairs {
  std::vector<CurveRow> rows;
  std::string error;
  bool header_skipped = false;
};
PastedPairs parse_pasted_pairs(const std::string& text);

// Writes `pairs` into the table from row `row` down, over what is there. Refused when
// they would run past the last row.
bool paste_rows(RecordForm& form, int row, const std::vector<CurveRow>& pairs,
                std::string* why = nullptr);

// Multiplies every thrust of the table so that the curve's total impulse becomes
// `target_ns`; the times and every other field (the propellant mass too) stay as they
// are. Refused when the table is not a curve that can be flown, the target is not a
// positive finite number, or a thrust would not fit a record.
bool scale_to_impulse(RecordForm& form, double target_ns, std::string* why = nullptr);

// The thrust units the table can show; the record always holds newtons.
enum class ThrustUnit { newton, pound_force };
constexpr double kNewtonsPerPoundForce = 4.4482216152605;
const char* unit_symbol(ThrustUnit unit);  // "N", "lbf"

// A thrust text of the form (newtons) as the table shows it in `unit`: the number
// converted, the text as it is when it is not a number (so a half-typed entry stays).
// In pounds-force it is the shortest number that thrust_from_display turns back into
// the same newtons, so a thrust typed or pasted in pounds shows as it was typed.
std::string thrust_for_display(const std::string& newtons, ThrustUnit unit);
// A thrust typed in `unit` as the form keeps it (newtons); as typed when not a number.
std::string thrust_from_display(const std::string& shown, ThrustUnit unit);

}  // namespace quillan
