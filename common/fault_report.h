// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a window shows a fault: a message box with the critical icon and an OK
// button, titled after the procedure that caught it.
#pragma once

#include <string>

#include "common/platform.h"
#include "common/report.h"

namespace common {

// "# 53 - File not found" for error `number`, titled `title`.
void report_fault(Platform& platform, int number, const std::string& title);
// A text of the procedure's own ("File not found", "Sim files must be in the ...").
void report_error(Platform& platform, const std::string& text, const std::string& title);
inline void report_fault(Platform& platform, const Fault& f) {
  report_error(platform, f.text, f.title);
}

// A Report that shows each fault as report_fault does.
class MessageBoxReport : public Report {
 public:
  explicit MessageBoxReport(Platform& platform) : platform_(platform) {}
  void fault(const Fault& f) override { report_fault(platform_, f); }

 private:
  Platform& platform_;
};

}  // namespace common
