// The burn rows' input boxes: what each accepts key by key, where Enter moves on, the
// yellow focus mark, and how each stores its value in the simulation record when it
// loses the focus; the total weight below the weight column.
#pragma once

namespace zeniloft {

class Program;

// An empty first weight box is given "0" and the total is left as it was; otherwise the
// total panel shows the sum of the three weight boxes formatted "0.0". A sum too large
// for a number raises 6 (reported by the calling procedure).
void show_total_weight(Program& program);

// The handlers of num_motor, stage_delay, stage_cd, stage_dia, stage_weight (0..2) and
// comments.
void wire_stage_inputs(Program& program);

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

// A box being edited holds a value its LostFocus has not stored yet, and a menu command
// takes no focus: commands that read, write or refresh the inputs store it first (its
// LostFocus runs, the box keeps the focus), or the typed value would be lost.
void store_pending_edit(Program& program);

// Which characters a box lets through; the key filters of the grid.
enum class KeyFilter { digits, decimal, signed_decimal };
// Applies a filter to one typed character: Enter and refused characters become 0.
void filter_key(KeyFilter filter, int& key);

}  // namespace zeniloft
