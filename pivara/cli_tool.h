// SPDX-License-Identifier: GPL-3.0-or-later
// pivara-cli: the calculator window driven from the command line. Each command starts
// the window model on the scripted platform, acts as a user would (menus, typing,
// File > Open, Calc) and prints what the window shows as one JSON object.
//
//   pivara-cli calc [CONFIG] [--cg VALUE] [--include-last] [--last-cp TEXT] [--last-force TEXT]
//                   [FIELD=TEXT ...]
//   pivara-cli open FILE [--cg VALUE] [--include-last] [--last-cp TEXT] [--last-force TEXT]
//   pivara-cli save FILE [CONFIG] [--cg VALUE] [FIELD=TEXT ...]
//   CONFIG: --nose none|cone|ogive|parabola --conic none|expanding|reducing
//           --fins straight|rounded --boat-tail
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/program_info.h"

namespace pivara {

// What `pivara-cli --help` prints.
common::ProgramHelp cli_help();

// Runs one command (args without the program name). Returns the exit status: 0 when
// the command ran (whatever the computation said), 1 when save could not write the
// file, 2 for a usage error (one line on `err`).
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pivara
