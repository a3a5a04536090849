// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/eng_export.h"

#include <cctype>

#include "common/number_text.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_delays.h"

namespace quillan {

namespace {

// Builds the engine text in one pass: an optional description line, a header of blank-separated
// fields, the curve samples and a closing semicolon. Designation and manufacturer are each
// squeezed into one word, or given a placeholder when blank, so the later header fields keep their
// places. The file name is made separately from the same designation.
std::string real_text(float v) { return common::shortest_text(v); }

std::string one_word(const std::string& text, const char* empty) {
  std::string w = common::trim(text);
  if (w.empty()) return empty;
  for (char& c : w) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == ';') c = '_';
  }
  return w;
}

}  // namespace

std::string eng_text(const zeniloft::MotorRecord& rec) {
  std::string out;
  const std::string comments = common::trim(rec.comments);
  if (!comments.empty()) out += "; " + comments + "\n";

  const std::string delays = zeniloft::delays_text(rec, true);

  out += one_word(rec.name, "unnamed") + " " + real_text(rec.dia_mm) + " " + real_text(rec.len_mm) +
         " " + delays + " " + real_text(rec.prop_weight) + " " + real_text(rec.total_weight) + " " +
         one_word(rec.mfg, "unknown") + "\n";
  for (int j = 1; j <= zeniloft::kCurveLast; ++j) {
    out += "   " + real_text(rec.curve_time[j]) + " " + real_text(rec.curve_thrust[j]) + "\n";
    // Tested after the line is written, so the zero sample that ends the curve goes out too.
    if (rec.curve_thrust[j] == 0.0f) break;
  }
  out += ";\n";
  return out;
}

std::string eng_file_name(const zeniloft::MotorRecord& rec) {
  std::string name = common::trim(rec.name);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '-' || c == '_' || c == '.')) c = '_';
  }
  // A leading dot gets the prefix as well: ".x" becomes "motor.x.eng", and an empty designation
  // "motor.eng".
  if (name.empty() || name[0] == '.') name = "motor" + name;
  return name + ".eng";
}

}  // namespace quillan
