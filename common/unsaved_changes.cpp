// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/unsaved_changes.h"

namespace common {

// Asks through the platform's message box and turns the answer into permission to go on; only Yes
// runs the save.
int ask_save_changes(Platform& platform, const std::string& title) {
  return platform.message_box("Save changes?", MsgButtons::yes_no_cancel, MsgIcon::question, title);
}

bool go_on_after_answer(int answer, const std::function<bool()>& save) {
  if (answer == kAnswerCancel) return false;
  if (answer == kAnswerYes) return save();
  return true;
}

}  // namespace common
