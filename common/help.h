// SPDX-License-Identifier: GPL-3.0-or-later
// The Help command of both programs: the help viewer's command line first, and when no
// viewer can be found, the program's HTML manual in the desktop's default viewer.
#pragma once

#include <string>
#include <vector>

namespace common {

class Platform;

// Where a manual named `file_name` may be, in the order they are tried: the installed
// documentation folder relative to `executable_dir` (bin/../share/doc/<project>/), then
// the source tree's docs/ folder, which serves programs run from a build tree.
std::vector<std::string> manual_candidates(const std::string& executable_dir,
                                           const std::string& file_name);
// The first candidate that exists, or "" when none does.
std::string find_manual(const std::string& executable_dir, const std::string& file_name);

// Starts the help viewer by `viewer_argv`; when it cannot be started (not found: error
// 53), opens the manual `manual_file` (find_manual) in the desktop's viewer instead.
// When no program can show the manual, a message says where it is (or that it is not
// installed), titled "Help".
void open_help(Platform& platform, const std::vector<std::string>& viewer_argv,
               const std::string& manual_file);

}  // namespace common
