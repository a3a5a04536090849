// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the motor list: one 15-character line per record of the motor file
// (manufacturer abbreviation, two blanks, the 10-character name), and the designation
// rule that reads a motor back from a line. The window's list control is filled and
// searched in window/motor_list_box.h.
#pragma once

#include <cstdint>
#include <string>

#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft {

// Three characters from the first five of the manufacturer field ("Estes" -> "EST",
// "AeroTech" -> "AT ", "Xylo" -> "XYL", "" -> "   ").
std::string manufacturer_abbreviation(const std::string& mfg);

// The list line of a record: abbreviation, two blanks, the name padded to 10.
std::string motor_line(const MotorRecord& rec);

// The designation of a line: its characters 6 to 15 with blanks removed at both ends.
std::string line_designation(const std::string& line);

// Lines past this many cannot be addressed by a 16-bit record number.
constexpr int kMaxMotorLines = 32767;

}  // namespace zeniloft
