// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of zeniloft's main window, in one place: every default of the state,
// the menus, the properties dialog and the window's controls, then the saved batch
// list and the motor file of the start-up directory. The window, the command-line
// tool and the tests all start through here.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// The Load of the main window: start_up in the current directory.
void zeniloft_load(Program& program);
// Every default, the saved batch list and the motor file of `start_dir`. Without
// MASTER.MOT there it shows why and ends the program.
void start_up(Program& program, const std::string& start_dir);

// The start-up of the main window without its two file steps (the saved batch list
// and the check for MASTER.MOT): every default of the state, the menus, the properties
// dialog and the window's controls. `start_dir` becomes the start-up directory.
void apply_start_up_defaults(Program& program, const std::string& start_dir);

// The start-up's batch-list step: every item of lastbat.set in the start-up directory
// (or of `list_file`, a file in the same form, when one is given) becomes a line at the
// end of the batch motor list, up to the list's limit (more is left out, with a
// message); a missing lastbat.set adds nothing. A file that cannot be read is reported
// ("Zeniloft") and start-up goes on.
void load_start_up_batch_list(Program& program, const std::string& list_file = "");

// The start-up's motor-file step: when MASTER.MOT is in the start-up directory, Prev
// and Next are enabled and the motor list is filled from it (its first motor selected
// and drawn). Returns whether the file was there; the window ends the program when it
// is not, a tool may go on without it.
bool load_start_up_motor_file(Program& program);

}  // namespace zeniloft
