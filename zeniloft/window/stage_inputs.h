// The burn rows' input boxes: the total weight below the weight column.
#pragma once

namespace zeniloft {

class Program;

// An empty first weight box is given "0" and the total is left as it was; otherwise the
// total panel shows the sum of the three weight boxes formatted "0.0". A sum too large
// for a number raises 6 (reported by the calling procedure).
void show_total_weight(Program& program);

}  // namespace zeniloft
