// SPDX-License-Identifier: GPL-3.0-or-later
// Small text rules every program shares: letter case (byte by byte, as the C library
// folds it), blanks at both ends, endings.
#pragma once

#include <string>
#include <string_view>

namespace common {

std::string lower(std::string_view s);
std::string upper(std::string_view s);

// Text with blanks removed at both ends (tabs and other characters stay).
std::string trim(std::string_view s);

// Whether `text` ends with `tail`, letter case aside ("MyMotors.Mot" and ".mot").
bool ends_with_no_case(std::string_view text, std::string_view tail);

// Text for one line of a message: each control character (a line break, a tab, an
// escape) written as \n, \t, \r or \xHH, so that a file name or a line of a file
// shows in one piece and cannot steer a terminal. Other bytes stay as they are.
std::string escape_controls(std::string_view s);

}  // namespace common
