// SPDX-License-Identifier: GPL-3.0-or-later
// The flight as CSV for spreadsheets: a heading line, then one line per data point with
// the true time and the four quantities in the chosen units, "." as the decimal point.
// A quantity the flight lacks (an altimeter log's mass) is an empty cell.
#pragma once

#include <string>

#include "orvplot/data_point_reader.h"
#include "orvplot/plot_units.h"

namespace orvplot {

std::string flight_csv(const FlightData& data, UnitSystem units);

}  // namespace orvplot
