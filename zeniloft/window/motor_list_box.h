// SPDX-License-Identifier: GPL-3.0-or-later
// The motor list control `motordes` of the main window and the curve display beside
// it: filling the list from the motor file, selecting a line (which reads and draws
// that record), looking a designation up, and the window's form of reading and
// drawing a motor (the list's selection, the picture box and the caption labels).
#pragma once

#include <cstdint>
#include <string>

#include "common/forms.h"

namespace zeniloft {

class Program;

// The designation of the selected line ("" when nothing is selected).
std::string selected_designation(const common::ComboBox& motordes);

// Selects line `index` of `motordes` by program, which runs the selection handler as
// a user's click would. An index outside the list selects nothing and runs nothing.
void select_motor_line(Program& program, int index);
// Selects line `index` without running the handler; false (and nothing selected) for
// an index outside the list.
bool mark_motor_line(common::ComboBox& combo, int index);

// The selection handler of `motordes`: shows the record number, reads the record and
// draws it (whatever the read returned).
void motordes_click(Program& program);

// Refills `motordes` from the motor file `motor_file` and selects the first line. A
// file that cannot be read is reported ("Load Combo") and leaves the list as it was.
void load_combo(Program& program);

// Looks for the trimmed `motor_name` among the lines. Found: `pos` = its 1-based line,
// the line selected, `shown.motor_found` = 1, and true. Not found: a beep and "Find Combo"
// message, `pos` = 1, `shown.motor_found` = 0, and false.
bool find_combo(Program& program, int16_t& pos);

// get_motor_record of the core against the list's selected line, faults shown in
// message boxes. Whether the file was read.
bool get_motor_record(Program& program, int16_t& rec);

// draw of the core on Picture1, its captions shown in the curve display's labels.
// Returns whether the curve could be worked out (a fault has been reported if not,
// and the labels keep what they showed).
bool draw(Program& program);

// Opens the motor file `base` of the start-up directory as the list would, raising
// the file's error when it cannot be read.
void check_motor_file(const Program& program, const std::string& base);

// When the motor list is refilled from a burn's motor file before the burn's motor is
// looked up in it.
enum class ListReload {
  always,              // File > Open
  other_file,          // Calc: unless it holds that file's motors and any at all
  other_file_checked,  // a burn panel's click: unless it holds that file's motors; a
                       // file that cannot be read is reported ("Load Combo") and the
                       // list, its label and the lookup stop there
};

// How far a lookup got.
enum class MotorLookup {
  stopped,  // the file could not be listed or read, the designation is not in it
            // (find_combo reported it), or the record does not match its line (silently)
  read,     // the record was read but its curve cannot be worked out ("Draw" reported)
  drawn,    // the record was read and drawn
};

// The one motor lookup of Open, Calc (and the batches) and a burn panel's click: the
// motor of burn b (0..2) shown in the curve display. The list is brought to the
// burn's motor file as `reload` says; the line of sim.recnum[b] is selected (with
// `clear_without_record`, a record number of 0 clears the selection instead, so the
// motor is found by its designation); when that line shows another designation,
// find_combo looks the burn's up and sim.recnum[b] takes its line; recnum shows the
// record number, and the record is read and drawn, once.
MotorLookup show_burn_motor(Program& program, int b, ListReload reload,
                            bool clear_without_record = false);

}  // namespace zeniloft
