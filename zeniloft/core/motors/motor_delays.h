// SPDX-License-Identifier: GPL-3.0-or-later
// The ejection delays of a motor as text: "3-5-7", "5,8,11", "P" (plugged), "4-7-P",
// "3 5 7". One reading for every place a person or a file writes them (a RASP file's
// header, the motor form of the thrust-curve editor), and one way of writing a
// record's delays back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft {

struct DelayList {
  std::vector<int> seconds;      // whole seconds 0..32767, in the order written
  bool plugged = false;          // "P" or "plugged" in any case
  std::vector<std::string> bad;  // pieces that are neither, in the order written
};

// Splits at '-', ',', blanks and tabs; empty pieces are passed over.
DelayList parse_delays(std::string_view text);

// Whether the record's `plugged` field says so ("plugged" in any case, blanks aside).
bool is_plugged(const MotorRecord& rec);

// The record's delays joined by '-': the first always, the others when not 0 ("3-5-7",
// "0"); with `plugged_mark` a plugged motor adds "-P" ("P" alone for a delay of 0),
// as the .eng header and the motor form write it.
std::string delays_text(const MotorRecord& rec, bool plugged_mark);

}  // namespace zeniloft
