// SPDX-License-Identifier: GPL-3.0-or-later
// `orvplot --summary`: the figures of each flight and log named on the command line and
// their differences to the first, as one JSON object, without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvplot {

// `args` are the words after --summary: data-point files, `--log LOG`, and
// `--time-column C`, `--altitude-column C`, `--unit U` for every log. Returns the exit
// status: 0, 1 when a file could not be read (its error on `err`, the others still
// listed) or `out` could not be written, 2 for a usage error (described on `err`, nothing
// on `out`).
int run_summary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvplot
