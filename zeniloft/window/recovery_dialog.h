// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Recovery: the dialog's handlers, the recovery kept beside the simulation
// file (NAME.ZNR, read when the file is opened, written when it is saved), and the
// descent line of the main window under the results.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// Options > Recovery...: the dialog shows the simulation's recovery; OK takes it.
void menurecovery_click(Program& program);
// OK: a recovery that can fly replaces the simulation's (a change to save) and hides
// the dialog; otherwise the reason is shown under "Recovery" and the dialog stays.
void recovery_ok_click(Program& program);
void recovery_cancel_click(Program& program);

// The recovery kept beside the simulation file `sim_path`; none without a usable one.
void open_recovery(Program& program, const std::string& sim_path);
// Writes the recovery beside `sim_path` when there is one, or when a file is already
// there to be told there is none any more. Raises common::RuntimeError when it cannot.
void save_recovery(const Program& program, const std::string& sim_path);

// The descent line: the last Calc's descent in the measurement system's lengths, its
// details in the tooltip; hidden when no descent was flown.
void show_descent(Program& program);

}  // namespace zeniloft
