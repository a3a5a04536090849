// SPDX-License-Identifier: GPL-3.0-or-later
// pivara-cli: see pivara/cli_tool.h for the commands.
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"
#include "common/program_info.h"
#include "pivara/cli_tool.h"

// Answers a help or version request first and returns its status; otherwise runs the words after
// the program name through run_cli and passes the resulting status through finish_output.
int main(int argc, char** argv) {
  common::setup_process();
  if (const auto done = common::answer_help_or_version(argc, argv, pivara::cli_help(), std::cout))
    return *done;
  std::vector<std::string> args(argv + 1, argv + argc);
  return common::finish_output(std::cout, std::cerr, "pivara-cli",
                               pivara::run_cli(args, std::cout, std::cerr));
}
