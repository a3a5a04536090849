// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/batch/batch_entries.h"

#include "common/format.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {

namespace {

constexpr std::size_t kEntryNameColumns = 21;

}  // namespace

std::string batch_entry(const std::string& motor_line, int record_number) {
  std::string entry = common::trim(motor_line);
  if (entry.size() < kEntryNameColumns) entry.resize(kEntryNameColumns, ' ');
  return entry + common::num_to_text(record_number);
}

std::string entry_designation(const std::string& entry) {
  return line_designation(common::trim(entry));
}

int entry_record_number(const std::string& entry) {
  // The number follows the last blank: read that way a five-digit record number stays
  // whole, where its last four characters would name another motor.
  const std::string e = common::trim(entry);
  const std::size_t blank = e.find_last_of(' ');
  if (blank == std::string::npos) return 0;
  const double n = common::text_to_number(std::string_view(e).substr(blank + 1));
  if (!(n >= 0.0 && n <= 32767.0)) return 0;
  return static_cast<int>(n);
}

std::string entry_row_label(const std::string& entry) {
  const std::string e = common::trim(entry);
  std::string label = e.substr(0, 3) + " ";
  if (e.size() > 5) label += common::trim(std::string_view(e).substr(5, 8));
  return label;
}

}  // namespace zeniloft
