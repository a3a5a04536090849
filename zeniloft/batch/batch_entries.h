// SPDX-License-Identifier: GPL-3.0-or-later
// The batch motor list's entries: a motor-list line padded to 21 columns, then the
// line's record number; what a batch reads back from an entry. lastbat.set, read at
// start-up, holds such entries one per line.
#pragma once

#include <string>

#include "zeniloft/window/batch_list.h"

namespace zeniloft {

// The entry of a motor-list line with its 1-based record number:
// "EST  C6-5" and 12 give "EST  C6-5" + blanks to column 21 + " 12".
std::string batch_entry(const std::string& motor_line, int record_number);

// The designation of an entry (characters 6 to 15, blanks removed at both ends).
std::string entry_designation(const std::string& entry);

// The record number of an entry: the number after its last blank (0 when there is none).
int entry_record_number(const std::string& entry);

// The row label of an entry: the abbreviation, a blank and the first 8 characters of the
// designation ("EST C6-5").
std::string entry_row_label(const std::string& entry);

}  // namespace zeniloft
