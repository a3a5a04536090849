// SPDX-License-Identifier: GPL-3.0-or-later
// How a headless procedure tells of a fault it caught: the runtime's error number,
// the report text and the title of the procedure. The procedure reports and returns
// normally; whoever runs it decides how the fault reaches the user (a message box in
// a window, a line of a command-line tool's output).
#pragma once

#include <string>

#include "common/errors.h"

namespace common {

struct Fault {
  int number = 0;
  std::string text;   // "# 53 - File not found"
  std::string title;  // the procedure's own: "Get Motor Record", "Draw", "Maincalc"
};

// The fault with the runtime's report text for `number`.
inline Fault fault_of(int number, const std::string& title) {
  return Fault{number, error_report_text(number), title};
}

class Report {
 public:
  virtual ~Report() = default;
  virtual void fault(const Fault& f) = 0;
};

}  // namespace common
