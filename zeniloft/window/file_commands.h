// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation-file commands of the File menu. Open reads a file of the start-up
// directory into the simulation record, shows it, and looks up and draws the motor of
// burn 1; Save and Save As write the record back; `change` asks before changes are
// thrown away.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// A motor-file name as a simulation file may store it, reduced to the base name the
// program uses: no directory part (the file is always looked up in the start-up
// directory) and no extension ("C:\\MOTORS\\MASTER.MOT" gives "MASTER").
std::string motor_base_name(const std::string& stored);

// The menuopen Click. Returns true when the file was opened through to the end (the
// Calc button enabled); false when cancelled, refused, failed or stopped early.
bool menuopen_click(Program& program);
// Opens `path` as Open would after its dialog: the simulation named on zeniloft's
// command line. A relative path is taken from the start-up directory; a file of
// another folder is refused as Open refuses it.
bool open_sim_file(Program& program, const std::string& path);

// Asks how to settle unsaved changes: "Save changes?" (Yes, No, Cancel; titled
// "Zeniloft"); leaves 6, 7 or 2 in `decision`.
void change(Program& program, int& decision);

// Before a command that would discard unsaved changes (Open, closing): when `modified`
// is set, asks `change`; Yes saves (Save, or Save As when no file is open). Returns
// false when the command must stop: Cancel, or a save that was cancelled or failed.
bool settle_changes(Program& program);

// File > Save ("&Save"): the window's values gathered as a run gathers them (a value
// still being typed counts), written as the 770-byte record to `sim_path` in the
// start-up directory; Save As when no file is open. A failure is reported under "Save"
// and leaves the old file as it was. Returns true when the file was written.
bool menusave_click(Program& program);
// File > Save As ("Save &As..."): asks for a name in the start-up directory, then saves
// there and names the window after the file. Returns true when the file was written.
bool menusaveas_click(Program& program);

}  // namespace zeniloft
