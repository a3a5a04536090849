// SPDX-License-Identifier: GPL-3.0-or-later
// The files zeniloft writes in its start-up directory for its graph program, orvplot,
// which reads them from the directory of the data-point file it is given. Both sides
// name them here.
#pragma once

namespace common {

// Every data point of the flight last shown (see zeniloft/core/flight/data_point_file.h).
constexpr const char* kDataPointFileName = "ZLOUTPUT.PRN";
// The graph colours and background (see zeniloft/window/colors_file.h).
constexpr const char* kColorFileName = "color.set";

}  // namespace common
