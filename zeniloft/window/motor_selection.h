// SPDX-License-Identifier: GPL-3.0-or-later
// Browsing the motor list and giving motors to the burn rows: Prev/Next, the ">"
// buttons, the burn panels (show, clear), choosing another motor file and handing the
// motor shown to the thrust-curve program.
#pragma once

#include <string>
#include <vector>

namespace zeniloft {

class Program;

// The thrust-curve program and the message it is asked with.
constexpr const char* kCurveEditorProgram = "quillan.exe";

// The argument vector that starts the curve editor on a motor: the program, the motor
// file's base name and the record number, each one argument whatever it contains.
std::vector<std::string> quillan_arguments(const std::string& motor_file,
                                           const std::string& record);

// Next and Prev: select the line after / before the one `recnum` shows, when there is
// one. Nothing happens while `recnum` shows no number.
void button_next_click(Program& program);
void button_prev_click(Program& program);

// ">" of burn b (0..2): the selected motor becomes the burn's motor; empty boxes of the
// row get sensible values (one motor, no delay, burn 1's drag coefficient, the airframe
// of the row above unless the burns share an airframe) and the motor count takes the
// focus.
void button_input_click(Program& program, int b);

// A click on burn b's panel shows its motor: the list is reloaded from the burn's motor
// file when another one is shown, and the motor is found again by its designation
// when its record number no longer points at it.
void motor_click(Program& program, int b);

// A double click on burn b's panel clears the burn's motor and its row.
void motor_dbl_click(Program& program, int b);

// File > Choose Motor file: the file dialog; a file from another directory is refused.
void menumotor_click(Program& program);

// Edit: asks, then starts the curve editor on the motor shown.
void button_edit_click(Program& program);

// The list loses its focus colour.
void motordes_lost_focus(Program& program);

}  // namespace zeniloft
