// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/record_filter.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "common/errors.h"
#include "common/text.h"
#include "quillan/figures.h"
#include "zeniloft/core/motors/eng_parser.h"
#include "zeniloft/core/motors/motor_curve.h"

namespace quillan {

namespace {

// Decides whether a motor record passes the filter. An unreadable filter is rejected first, then
// class, diameter, manufacturer and free text are tested in turn; blank parts are skipped and the
// first mismatch ends the test. The class text is expanded into single class names, which are
// compared with the class derived from the record's curve. Names and free text are searched as
// substrings of lowercased copies.
bool contains_no_case(const std::string& text, const std::string& part) {
  return common::lower(text).find(common::lower(part)) != std::string::npos;
}

// The classes the filter names, upper case ("1/2A", "D"); false for a piece that is
// not a class.
bool class_list(const std::string& text, std::vector<std::string>& out) {
  std::string t = common::upper(text);
  std::string token;
  // Turns the collected token into class names and clears it. An empty token counts as success, so
  // doubled separators as in "C, D" do no harm.
  auto flush = [&]() {
    if (token.empty()) return true;
    bool ok = true;
    if (token == "1/8A" || token == "1/4A" || token == "1/2A") {
      out.push_back(token);
    } else if (token.size() == 3 && token[1] == '-' &&
               std::isupper(static_cast<unsigned char>(token[0])) &&
               std::isupper(static_cast<unsigned char>(token[2])) && token[0] <= token[2]) {
      // "D-F" adds D, E and F. A reversed "F-D" fails the order test above and lands in the letter
      // branch, where the '-' makes it invalid.
      for (char c = token[0]; c <= token[2]; ++c) out.push_back(std::string(1, c));
    } else {
      for (char c : token) {
        if (!std::isupper(static_cast<unsigned char>(c))) ok = false;
        out.push_back(std::string(1, c));
      }
    }
    token.clear();
    return ok;
  };
  for (char c : t) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!flush()) return false;
    } else {
      token += c;
    }
  }
  // The last token has no separator after it, so it is taken here.
  return flush();
}

}  // namespace

bool RecordFilter::empty() const {
  return common::trim(classes).empty() && common::trim(diameter).empty() &&
         common::trim(manufacturer).empty() && common::trim(text).empty();
}

bool filter_valid(const RecordFilter& f, std::string* why) {
  std::vector<std::string> classes;
  if (!class_list(f.classes, classes)) {
    if (why) *why = "Class: \"" + common::trim(f.classes) + "\" is not a list of class letters";
    return false;
  }
  const std::string dia = common::trim(f.diameter);
  double d = 0.0;
  if (!dia.empty() && !zeniloft::parse_real(dia, d)) {
    if (why) *why = "Diameter: \"" + dia + "\" is not a number of millimetres";
    return false;
  }
  if (why) why->clear();
  return true;
}

std::string record_class(const zeniloft::MotorRecord& rec) {
  try {
    const zeniloft::CurveFigures c = zeniloft::curve_figures(rec.curve_time, rec.curve_thrust);
    return impulse_class(c.impulse_total_ns);
  } catch (const common::RuntimeError&) {
    // An empty class equals no name in the list, so such a record fails a class filter but can
    // still match the other parts.
    return "";
  }
}

bool filter_matches(const RecordFilter& f, const zeniloft::MotorRecord& rec) {
  if (!filter_valid(f)) return false;
  std::vector<std::string> classes;
  // The result can be ignored because filter_valid has already accepted this same text.
  class_list(f.classes, classes);
  if (!classes.empty()) {
    const std::string k = record_class(rec);
    bool any = false;
    for (const std::string& c : classes) any = any || c == k;
    if (!any) return false;
  }
  const std::string dia = common::trim(f.diameter);
  double d = 0.0;
  if (!dia.empty() && zeniloft::parse_real(dia, d)) {
    // Both ends count: "18" takes 17.5 to 18.5 mm.
    if (!std::isfinite(rec.dia_mm) || !(std::fabs(rec.dia_mm - d) <= 0.5)) return false;
  }
  const std::string mfg = common::trim(f.manufacturer);
  if (!mfg.empty() && !contains_no_case(common::trim(rec.mfg), mfg)) return false;
  const std::string text = common::trim(f.text);
  if (!text.empty() && !contains_no_case(rec.name, text) && !contains_no_case(rec.mfg, text) &&
      !contains_no_case(rec.comments, text))
    return false;
  return true;
}

}  // namespace quillan
