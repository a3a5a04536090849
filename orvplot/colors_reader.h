// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of color.set, the colours zeniloft hands to the graph viewer: five lines,
// each a printed integer (" 16711680 ", "-2147483643 "): the drag colour (used here
// for the mass curve, the fourth curve of the plot), altitude, acceleration and
// velocity colours, then the background. Values are Windows colour constants
// (0x00BBGGRR); a negative value is a system colour, -2147483643 the window colour.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/color.h"
#include "common/handoff_files.h"

namespace orvplot {

// Plain RGB as 0x00BBGGRR with system colours already resolved.
struct PlotColors {
  common::Color mass = common::rgb(192, 0, 192);
  common::Color altitude = common::rgb(0, 0, 255);
  common::Color acceleration = common::rgb(255, 0, 0);
  common::Color velocity = common::rgb(0, 128, 0);
  common::Color background = common::kWhite;
};

enum class ColorsStatus { kOk, kMissing, kUnreadable, kMalformed };

struct ColorsResult {
  PlotColors colors;  // defaults where the file gave no usable value
  ColorsStatus status = ColorsStatus::kOk;
  std::size_t bad_line = 0;  // first line that is not a colour (kMalformed)
  std::string message;       // for the status line; empty when all went well
};

ColorsResult parse_colors(std::string_view text);
// Reads color.set at `path`; a missing file gives the default colours.
ColorsResult read_colors_file(const std::string& path);

// A colour as a stored 32-bit value: RGB 0..0xFFFFFF or a system colour (top bit
// set). Anything else is not a colour.
bool colour_from_value(long long value, common::Color& out);

}  // namespace orvplot
