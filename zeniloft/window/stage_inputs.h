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

// Which characters a box lets through; the key filters of the grid.
enum class KeyFilter { digits, decimal, signed_decimal };
// Applies a filter to one typed character: Enter and refused characters become 0.
void filter_key(KeyFilter filter, int& key);

}  // namespace zeniloft
