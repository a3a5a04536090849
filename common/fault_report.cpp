// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fault_report.h"

namespace common {

// Builds the text from the number, so 11 reads "# 11 - Division by zero", then shares
// report_error's message box with ready-worded faults.
void report_fault(Platform& platform, int number, const std::string& title) {
  report_error(platform, error_report_text(number), title);
}

void report_error(Platform& platform, const std::string& text, const std::string& title) {
  platform.message_box(text, MsgButtons::ok, MsgIcon::critical, title);
}

}  // namespace common
