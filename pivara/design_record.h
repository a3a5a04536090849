// SPDX-License-Identifier: GPL-3.0-or-later
// The one design record of pivara: the configuration chosen in the Settings menu and
// the dimensions, in the order of the design file record.
#pragma once

#include <cstdint>

namespace pivara {

struct DesignRecord {
  int16_t nose_type = 2;   // 0 none, 1 cone, 2 ogive, 3 parabola
  int16_t conic_type = 0;  // 0 none, 1 expanding, 2 reducing
  int16_t fin_type = 0;    // 0 straight, 1 rounded
  int16_t boat_tail = 0;   // 1 present
  float len_nose = 0, dia_nose = 0;
  float top_conic = 0, bot_conic = 0, len_conic = 0, dist_conic = 0;
  float top_tail = 0, bot_tail = 0, len_tail = 0, dist_tail = 0;
  int16_t num_fins = 0;
  float dist_fins = 0, dia_fins = 0, root = 0, tip = 0, span = 0, sweep = 0, length = 0;
};

// Every field back to its default.
inline void reset_design(DesignRecord& d) { d = DesignRecord{}; }

}  // namespace pivara
