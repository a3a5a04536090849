// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/csv_export.h"

#include <charconv>

namespace orvplot {
namespace {

// Shortest text that reads back as the same double; C locale whatever the user's.
void append_number(std::string& out, double value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

}  // namespace

std::string flight_csv(const FlightData& data, UnitSystem units) {
  std::string out = "time (s)";
  double factor[4];
  for (Quantity q : kQuantities) {
    out += ',';
    out += csv_heading(q, units);
    factor[static_cast<int>(q)] = unit_factor(q, units);
  }
  out += "\r\n";
  out.reserve(out.size() + data.size() * 48);
  for (std::size_t i = 0; i < data.size(); ++i) {
    append_number(out, data.t[i]);
    for (Quantity q : kQuantities) {
      out += ',';
      // An altimeter log has no mass and perhaps no velocity: an empty cell.
      const std::vector<double>& col = data.column(q);
      if (col.size() == data.size()) append_number(out, col[i] * factor[static_cast<int>(q)]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace orvplot
