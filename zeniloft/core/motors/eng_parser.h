// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of RASP engine files (.eng): text entries, each a header line
//   name diameter_mm length_mm delays propellant_kg loaded_kg manufacturer
// followed by "time thrust" lines; ';' starts a comment, blank lines are ignored.
// The reader only splits and checks numbers; repairs and curve rules come after.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeniloft {

struct EngPoint {
  double time = 0.0;    // seconds after ignition
  double thrust = 0.0;  // newtons
  int line = 0;
};

struct EngEntry {
  int line = 0;  // line of the header
  std::string name, delays, mfg;
  double dia_mm = 0.0, len_mm = 0.0, prop_kg = 0.0, total_kg = 0.0;
  std::vector<EngPoint> points;
  std::string comments;  // the comment lines just before the header, joined
  // A malformed entry: the line and the reason; the entry is not imported.
  int error_line = 0;
  std::string error;
};

struct EngFile {
  std::vector<EngEntry> entries;
  // Faults outside any entry (data lines before the first header): line and reason.
  std::vector<std::pair<int, std::string>> stray;
};

// Splits RASP text into entries. Never fails: malformed parts are marked.
EngFile parse_eng(std::string_view text);

// A strict C-locale real: the whole token must be a finite number.
bool parse_real(std::string_view token, double& value);

}  // namespace zeniloft
