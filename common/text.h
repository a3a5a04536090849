// SPDX-License-Identifier: GPL-3.0-or-later
// Small text rules every program shares: letter case (byte by byte, as the C library
// folds it), blanks at both ends, endings, the one reading of 8-bit text, and text
// made safe for a terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace common {

std::string lower(std::string_view s);
std::string upper(std::string_view s);

// Text with blanks removed at both ends (tabs and other characters stay).
std::string trim(std::string_view s);

// A blank between fields of a line: a space or a tab.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
// A line of a text file without the spaces, tabs and carriage returns at both ends.
std::string_view trim_line(std::string_view s);

// Whether `text` ends with `tail`, letter case aside ("MyMotors.Mot" and ".mot").
bool ends_with_no_case(std::string_view text, std::string_view tail);

// Text for one line of a message: each control character (a line break, a tab, an
// escape) written as \n, \t, \r or \xHH, so that a file name or a line of a file
// shows in one piece and cannot steer a terminal. Other bytes stay as they are.
std::string escape_controls(std::string_view s);

// 8-bit text, one rule for every window and every tool's output. A text from a file or
// the model is UTF-8 when it is well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF); otherwise the whole text is Windows-1252, the code page the
// files of older versions were written in (0x80 is the euro sign; the five bytes that
// code page leaves open stand for the control characters U+0081, U+008D, ...).
bool is_utf8(std::string_view text);
// The Unicode code point of a Windows-1252 byte.
char32_t cp1252_code_point(unsigned char byte);
// The text as well-formed UTF-8 under that rule, whatever bytes it holds.
std::string to_utf8(std::string_view text);
// The reverse, for text typed into a window (given as UTF-8): Windows-1252 bytes when
// every character has one and those bytes do not read back as other UTF-8 text, else
// the UTF-8 as it is. to_utf8 gives the typed text back either way.
std::string from_utf8(std::string_view utf8);

// Text for a terminal: read as to_utf8 reads it, with every control character except
// the line break and the tab shown as an escape (\x1b, \a, \r, \x9b, ...), so a name or a
// line from a file cannot move the cursor, retitle the window or clear the screen.
std::string terminal_text(std::string_view text);
// From now on every line written to `stream` (a program's standard error) goes out
// through terminal_text: a message quoting a file shows its control characters as
// escapes wherever it is written from. A line is held until its line break, a flush
// of the stream or the end of the program.
void show_controls_escaped(std::ostream& stream);

}  // namespace common
