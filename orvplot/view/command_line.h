// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot's command line: `orvplot [FILE...] [--log LOG]... [--time-column C]
// [--altitude-column C] [--unit U] [--export OUT | --report OUT.pdf]`. The column and unit options
// apply to every log named.
#pragma once

#include <string>
#include <vector>

namespace orvplot {

struct CommandLine {
  struct Input {
    std::string path;
    bool log = false;  // given with --log
  };
  std::vector<Input> inputs;  // in the order given: the first is the one compared against
  std::string time_column, altitude_column, unit;
  std::string export_path;  // --export: draw to this file (.png, .svg, .pdf, .csv), no window
  std::string report_path;  // --report: the one-page flight report to this PDF, no window
  std::string error;        // a usage error, one sentence; the rest is then meaningless
};

// `args` are the words after the program's name.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The export kinds --export knows by the file's suffix (any letter case): "png", "svg",
// "pdf", "csv", or "" for none of them.
std::string export_kind(const std::string& path);

}  // namespace orvplot
