// SPDX-License-Identifier: GPL-3.0-or-later
// The batch modes and the batch panel's inputs: the four mode commands of the Batch
// menu, the burn choice, the range boxes and the Add and Del buttons of the batch
// motor list.
#pragma once

#include "zeniloft/batch/batch_report.h"

namespace zeniloft {

class Program;

// The mode whose command carries the check mark.
BatchMode current_mode(const Program& program);

void menucdmode_click(Program& program);
void menuweightmode_click(Program& program);
void menumotormode_click(Program& program);
void menunormal_click(Program& program);

// Whether the burn panel motor(b) shows a designation.
bool burn_has_motor(const Program& program, int b);

// "Burn 1" selected; Burn 2 and 3 enabled only where the burns have motors.
void burn_options(Program& program);
// The text above the range: the drag coefficient of a burn (Cd mode) or the total
// weight with its unit (Weight mode).
void show_cd_of_burn(Program& program, int burn_index);
void show_total_weight_text(Program& program);
// In Weight mode: the range's unit label takes the total weight's unit and the text is
// rebuilt, after a command that changed the unit or the total (Open, a measurement
// system), so the rows of the next batch are labelled in the unit the window shows.
void follow_weight_unit(Program& program);
// The Change of the weight unit labels (wgt_label): in Weight mode the text above the
// range follows them.
void wgt_label_change(Program& program);
// The Click of Opt_burn1..Opt_burn3 (burn_index 0..2).
void opt_burn_click(Program& program, int burn_index);

// KeyPress of owgt_low / owgt_high: digits only (and "." and Backspace); a digit or
// any refused character chooses "Use range below:"; Enter moves to the other box.
void range_key_press(Program& program, bool low_box, int& key);

void button_add_click(Program& program);
void button_del_click(Program& program);

}  // namespace zeniloft
