// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_list.h"

#include <algorithm>

#include "common/record.h"
#include "common/text.h"

namespace zeniloft {

namespace {

struct Abbreviation {
  const char* prefix;  // five characters, upper case
  const char* abbreviation;
};

// Each prefix fills all five characters, because the lookup compares it whole with a
// five-character key: "MRC  " matches a field holding just "MRC", but not "MRCX".
constexpr Abbreviation kAbbreviations[] = {
    {"ESTES", "EST"}, {"AEROT", "AT "}, {"AT-RM", "RMS"}, {"AT-HY", "ATH"}, {"VULCA", "VUL"},
    {"ENERG", "ENG"}, {"KOSDO", "KOS"}, {"HYPER", "HYP"}, {"SYNER", "SYN"}, {"ACE A", "ACE"},
    {"QUEST", "QST"}, {"US RO", "USR"}, {"FSI  ", "FSI"}, {"APOGE", "APO"}, {"MRC  ", "MRC"},
    {"APS  ", "APS"}, {"PLASM", "PLA"}, {"ROCKE", "RFT"}, {"CENTU", "CEN"}, {"ENERJ", "EJT"},
    {"NCR  ", "NCR"},
};

// The text cut or padded with blanks to exactly n characters.
std::string fixed(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, std::min(s.size(), n));
  r.resize(n, ' ');
  return r;
}

}  // namespace

std::string manufacturer_abbreviation(const std::string& mfg) {
  // Padding before the comparison lets short names match, and upper case makes "Estes" and "ESTES"
  // the same key.
  const std::string prefix = common::upper(fixed(mfg, 5));
  for (const Abbreviation& a : kAbbreviations) {
    if (prefix == a.prefix) return a.abbreviation;
  }
  return prefix.substr(0, 3);
}

std::string motor_line(const MotorRecord& rec) {
  // 3 + 2 + 10 characters: line_designation cuts the name out by position, so these widths and its
  // offset of 5 must change together.
  return manufacturer_abbreviation(rec.mfg) + "  " + fixed(rec.name, 10);
}

std::string line_designation(const std::string& line) {
  // Such a line has no name part, and substr would throw if it were shorter than the offset.
  if (line.size() <= 5) return "";
  return common::trim(std::string_view(line).substr(5, 10));
}

}  // namespace zeniloft
