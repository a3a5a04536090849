// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/batch/batch_report.h"

#include <cstdio>
#include <ctime>

#include "common/format.h"
#include "common/record.h"
#include "zeniloft/window/main_form.h"

namespace zeniloft {

namespace {

// Blanks on the right while the text has at most `upto` characters.
std::string pad_right(std::string s, std::size_t upto) {
  // The result has at least upto + 1 characters: "0.75" with upto 12 becomes 13 wide, and a text
  // of 13 or more is returned as it is.
  if (s.size() <= upto) s.resize(upto + 1, ' ');
  return s;
}

// Blanks on the left while the text has at most `upto` characters.
std::string pad_left(const std::string& s, std::size_t upto) {
  if (s.size() > upto) return s;
  // "350" with upto 13 gets 11 blanks and is 14 wide, so numbers of different lengths end in the
  // same column.
  return std::string(upto + 1 - s.size(), ' ') + s;
}

}  // namespace

// Each word is six characters wide, blanks included, so the column heads after it in report_head
// start at the same place in every batch mode. The title there trims it.
std::string mode_word(BatchMode mode) {
  switch (mode) {
    case BatchMode::motor:
      return "Motor ";
    case BatchMode::weight:
      return "Weight";
    case BatchMode::cd:
      return "  Cd  ";
    case BatchMode::normal:
      break;
  }
  return "";
}

ReportDate today() {
  const std::time_t now = std::time(nullptr);
  // The program is single-threaded, so the standard (non-reentrant) call is safe
  // and works on every platform.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return ReportDate{1, 1, 1970};
  // tm_mon counts from 0 and tm_year from 1900: 11 and 98 become 12 and 1998.
  return ReportDate{local->tm_mon + 1, local->tm_mday, local->tm_year + 1900};
}

std::string report_date_text(const ReportDate& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", date.month, date.day, date.year);
  return buf;
}

std::string desc_line(BatchMode mode, int burn_index, const MainForm& form) {
  // The index is zero-based and the text one-based: index 1 is shown as burn 2.
  const std::string burn = "Burn:" + common::num_to_text(burn_index + 1);
  const std::string cd = "         Coefficient of Drag: " + form.stage_cd[0].text;
  const std::string total =
      "Total weight: " + form.total_weight.caption + " " + form.wgt_label[3].caption;
  const std::string motor = burn_index >= 0 && burn_index < 3
                                ? "       Motor: " + form.motor[burn_index].caption
                                : "       Motor: ";
  // Each mode leaves out the input it varies, since a single value for it would be untrue of the
  // rows below.
  switch (mode) {
    case BatchMode::motor:
      return burn + cd + "       " + total;
    case BatchMode::weight:
      return burn + cd + motor;
    case BatchMode::cd:
      return burn + "       " + total + motor;
    case BatchMode::normal:
      break;
  }
  return burn;
}

std::vector<std::string> report_head(float version_number, BatchMode mode,
                                     const std::string& sim_path, const ReportDate& date,
                                     const std::string& desc, const std::string& comments) {
  // batch_command subtracts a fixed seven head lines from the report to count its rows, so a line
  // added or removed here needs the same change there.
  const std::string word = mode_word(mode);
  return {
      "ZENILOFT v" + common::trim(common::format_number(version_number, "#.00")) + " - " +
          common::trim(word) + " Batch Sim - " + sim_path + " - " + report_date_text(date),
      "",
      desc,
      "Comments: " + comments,
      "",
      word + "            Max Vel          Max Acc          Max Alt       Rec Del",
      "------            -------          -------          -------       -------",
  };
}

std::string vary_row_label(BatchMode mode, float value, const std::string& weight_unit) {
  // The unit is added only in Weight mode, as a drag coefficient has none.
  std::string label = common::format_number(value, "0.00");
  if (mode == BatchMode::weight) label += " " + weight_unit;
  return label;
}

std::string report_row(const std::string& label, const std::string& max_vel,
                       const std::string& max_acc, const std::string& max_alt,
                       const std::string& rec_delay) {
  // Each helper pads to one more than the number given, so the columns are 13, 14, 17, 17 and 12
  // wide and a row is 73 characters long when no text overflows.
  return pad_right(label, 12) + pad_left(max_vel, 13) + pad_left(max_acc, 16) +
         pad_left(max_alt, 16) + pad_left(rec_delay, 11);
}

}  // namespace zeniloft
