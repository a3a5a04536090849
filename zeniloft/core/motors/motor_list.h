// The motor list `motordes`: one 15-character line per record of the motor file
// (manufacturer abbreviation, two blanks, the 10-character name), the designation
// rule that reads a motor back from a line, filling the list and looking a motor up.
#pragma once

#include <cstdint>
#include <string>

#include "common/forms.h"
#include "zeniloft/core/motors/motor_context.h"

namespace zeniloft {

// Three characters from the first five of the manufacturer field ("Estes" -> "EST",
// "AeroTech" -> "AT ", "Xylo" -> "XYL", "" -> "   ").
std::string manufacturer_abbreviation(const std::string& mfg);

// The list line of a record: abbreviation, two blanks, the name padded to 10.
std::string motor_line(const MotorRecord& rec);

// The designation of a line: its characters 6 to 15 with blanks removed at both ends.
std::string line_designation(const std::string& line);

// The designation of the selected line ("" when nothing is selected).
std::string selected_designation(const common::ComboBox& motordes);

// Lines past this many cannot be addressed by a 16-bit record number.
constexpr int kMaxMotorLines = 32767;

// Selects line `index` of `motordes` by program, which runs the selection handler as
// a user's click would. An index outside the list selects nothing and runs nothing.
void select_motor_line(MotorContext& ctx, int index);

// The selection handler of `motordes`: shows the record number, reads the record and
// draws it (whatever the read returned).
void motordes_click(MotorContext& ctx);

// Refills `motordes` from the motor file and selects the first line.
void load_combo(MotorContext& ctx);

// Looks for the trimmed `motor_name` among the lines. Found: `pos` = its 1-based line,
// the line selected, `motor_found` = 1. Not found: a beep and "Find Combo" message,
// `pos` = 1, `motor_found` = 0.
void find_combo(MotorContext& ctx, int16_t& pos);

}  // namespace zeniloft
