// SPDX-License-Identifier: GPL-3.0-or-later
// The batch report in List1: the head (title with date, the line that says what was held
// fixed, the comments, the column heads) and one row per simulation with the result
// panels' captions in fixed-width columns.
#pragma once

#include <string>
#include <vector>

namespace zeniloft {

class MainForm;

enum class BatchMode { normal, cd, motor, weight };

// "Motor ", "Weight" or "  Cd  ": the word that heads the first column.
std::string mode_word(BatchMode mode);

struct ReportDate {
  int month = 1, day = 1, year = 2000;
};
ReportDate today();
// Month-day-year with two-digit month and day: "12-14-1998".
std::string report_date_text(const ReportDate& date);

// The third line of the head: the burn varied and what stays fixed. The drag
// coefficient shown is burn 1's box, whichever burn is varied.
std::string desc_line(BatchMode mode, int burn_index, const MainForm& form);

// The seven lines of the head, in order.
std::vector<std::string> report_head(float version_number, BatchMode mode,
                                     const std::string& sim_path, const ReportDate& date,
                                     const std::string& desc, const std::string& comments);

// The row label of a Weight ("75.00 gm") or Cd ("0.75") simulation.
std::string vary_row_label(BatchMode mode, float value, const std::string& weight_unit);

// One report row: the label padded on the right, the four results padded on the left
// to their columns; a text too long for its column stays whole and shifts the rest.
std::string report_row(const std::string& label, const std::string& max_vel,
                       const std::string& max_acc, const std::string& max_alt,
                       const std::string& rec_delay);

}  // namespace zeniloft
