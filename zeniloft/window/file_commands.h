// File > Open: reads a simulation file of the start-up directory into the simulation
// record, shows it, and looks up and draws the motor of burn 1.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// Whether two directory names name the same directory, compared as written (after
// removing "." steps, doubled and trailing separators); empty means `start_dir`.
bool same_directory(const std::string& a, const std::string& b);

// A motor-file name as a simulation file may store it, reduced to the base name the
// program uses: no directory part (the file is always looked up in the start-up
// directory) and no extension ("C:\\MOTORS\\MASTER.MOT" gives "MASTER").
std::string motor_base_name(const std::string& stored);

// The menuopen Click. Returns true when the file was opened through to the end (the
// Calc button enabled); false when cancelled, refused, failed or stopped early.
bool menuopen_click(Program& program);

// Asks how to settle unsaved changes before a file is opened: it asks nothing and
// leaves the decision at 0.
void change(Program& program, int& decision);

}  // namespace zeniloft
