// SPDX-License-Identifier: GPL-3.0-or-later
// The burn rows' input boxes: what each accepts key by key, where Enter moves on, the
// yellow focus mark, and how each stores its value in the simulation record when it
// loses the focus; the total weight below the weight column.
#pragma once

#include "common/forms.h"

namespace zeniloft {

class Program;

// An empty first weight box is given "0" and the total is left as it was; otherwise the
// total panel shows the sum of the three weight boxes formatted "0.0". A sum too large
// for a number raises 6 (reported by the calling procedure).
void show_total_weight(Program& program);

// The boxes' handlers, i = 0..2. KeyPress marks the simulation modified and filters the
// key; LostFocus takes the focus colour off and stores the box in the simulation record
// (a value too large for its field is reported under "Stage Input" and not stored).
void num_motor_key_press(Program& program, int i, int& key);
void stage_delay_key_press(Program& program, int i, int& key);
void stage_cd_key_press(Program& program, int i, int& key);
void stage_dia_key_press(Program& program, int i, int& key);
void stage_weight_key_press(Program& program, int i, int& key);
void num_motor_lost_focus(Program& program, int i);
void stage_delay_lost_focus(Program& program, int i);
void stage_cd_lost_focus(Program& program, int i);
void stage_dia_lost_focus(Program& program, int i);
void stage_weight_lost_focus(Program& program, int i);

// The yellow mark of a box that has the focus (burn rows, comments, the properties
// dialog's numbers, the batch range). Burn 1's delay box, which keeps "0", gets none.
void box_got_focus(common::TextBox& box);
void box_lost_focus(common::TextBox& box);
// KeyDown of the burn rows' boxes: Enter moves the focus to `next` (the next box of the
// row; from the motor count of burn 1 its drag coefficient, its delay being fixed).
void enter_moves_focus(Program& program, common::Control& next, int key_code);
// The comments box: a key marks the simulation modified, Enter moves on to Calc; its
// KeyDown with Enter stores the line in the record, blank padded to 80 characters.
void comments_key_press(Program& program, int& key);
void comments_key_down(Program& program, int key_code);

// A box being edited holds a value its LostFocus has not stored yet, and a menu command
// takes no focus: commands that read, write or refresh the inputs store it first (its
// LostFocus runs, the box keeps the focus), or the typed value would be lost.
void store_pending_edit(Program& program);

// Which characters a box lets through; the key filters of the grid.
enum class KeyFilter { digits, decimal, signed_decimal };
// Applies a filter to one typed character: Enter and refused characters become 0.
void filter_key(KeyFilter filter, int& key);

}  // namespace zeniloft
