// SPDX-License-Identifier: GPL-3.0-or-later
// The question both windows ask before a command would throw away unsaved changes, and
// what the command does with the answer.
#pragma once

#include <functional>
#include <string>

#include "common/platform.h"

namespace common {

// "Save changes?" with Yes, No and Cancel and the question icon, titled `title`;
// returns kAnswerYes, kAnswerNo or kAnswerCancel.
int ask_save_changes(Platform& platform, const std::string& title);

// Whether a command may go on after `answer`: Cancel stops it, Yes goes on only when
// `save` wrote the file (a cancelled or failed save would lose the changes), any other
// answer goes on.
bool go_on_after_answer(int answer, const std::function<bool()>& save);

}  // namespace common
