// The ejection delays of a motor as text: "3-5-7", "5,8,11", "P" (plugged), "4-7-P",
// "3 5 7". One reading for every place a person or a file writes them (a RASP file's
// header, the motor form of the thrust-curve editor).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeniloft {

struct DelayList {
  std::vector<int> seconds;      // whole seconds 0..32767, in the order written
  bool plugged = false;          // "P" or "plugged" in any case
  std::vector<std::string> bad;  // pieces that are neither, in the order written
};

// Splits at '-', ',', blanks and tabs; empty pieces are passed over.
DelayList parse_delays(std::string_view text);

}  // namespace zeniloft
