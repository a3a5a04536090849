// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version, answered the same way by every program and tool: the first
// thing each main does, before any window or file is touched, so a window program
// answers on a machine without a display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace common {

// What --help prints, laid out the way help2man reads it into a man page.
struct ProgramHelp {
  std::string name;                 // the executable's name, e.g. "zeniloft-cli"
  std::string summary;              // one line: what the program is
  std::vector<std::string> usages;  // each a way to call it, without the name
  std::string description;          // paragraphs after the usage; may be empty
  std::string options;              // the program's own option lines, before --help; may be empty
  std::string more;                 // sections after the options ("Files:", ...); may be empty
  std::string manual;               // the file name of the full manual, e.g. "zeniloft.html"
};

// "NAME 4.0.0" and the licence lines.
std::string version_text(const std::string& name);
// Usage lines, summary, description, the program's options and --help and --version,
// then `more`, and last where the full manual is installed.
std::string help_text(const ProgramHelp& help);

// When the first argument asks for help (--help or -h) or the version (--version),
// prints the answer on `out` and returns the status to exit with: 0, or 1 when the text
// could not be written. Otherwise returns nothing and the program goes on.
std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramHelp& help, std::ostream& out);

// The status a command-line tool ends with once `status` is known: its standard output
// flushed, and when that output could not be written (a full disk, a closed pipe) a line
// on `err` naming `program` and status 1 (a status already above 0 stays): a result the
// caller never received is no success.
int finish_output(std::ostream& out, std::ostream& err, const std::string& program, int status);

// The help of the four window programs (zeniloft, pivara, orvplot, quillan), kept here
// so that their entry points stay small; an unknown name gives a help with the name only.
ProgramHelp window_program_help(const std::string& name);

}  // namespace common
