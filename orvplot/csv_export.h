// SPDX-License-Identifier: GPL-3.0-or-later
// The flight as CSV for spreadsheets: a heading line, then one line per data point with
// the true time and the four quantities in the chosen units, "." as the decimal point.
// A quantity the flight lacks (an altimeter log's mass) is an empty cell, and so is a
// value that is no finite number (a log's missing reading).
#pragma once

#include <string>
#include <string_view>

#include "orvplot/data_point_reader.h"
#include "orvplot/plot_units.h"

namespace orvplot {

std::string flight_csv(const FlightData& data, UnitSystem units);

// A cell for a line with `separator` between cells: quoted as CSV does it when it holds
// the separator, a quote or a line break.
std::string csv_quoted(std::string_view cell, char separator = ',');
// A cell of free text (a flight's name, which comes from a file's name or line 1): as
// csv_quoted, and a text a spreadsheet would take for a formula (one that starts with
// '=', '+', '-', '@', a tab or a carriage return) starts with a ' that keeps it text.
std::string csv_text_cell(std::string_view text, char separator = ',');

}  // namespace orvplot
