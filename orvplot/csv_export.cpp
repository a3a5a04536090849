// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/csv_export.h"

#include <cmath>

#include "common/number_text.h"

namespace orvplot {
namespace {

// Shortest text that reads back as the same double; C locale whatever the user's.
// A value that is no number (NaN, an infinity) is an empty cell: no spreadsheet reads
// "nan" as a number.
void append_number(std::string& out, double value) {
  if (std::isfinite(value)) out += common::shortest_text(value);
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

std::string csv_quoted(std::string_view cell, char separator) {
  if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
    return std::string(cell);
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csv_text_cell(std::string_view text, char separator) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return csv_quoted("'" + std::string(text), separator);
  return csv_quoted(text, separator);
}

}  // namespace orvplot
