// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows a flight and its motors with and nothing flies with: the units
// the result panels were switched to by a click, the graph's colours and what the motor
// list holds. It lives with the window (Program::shown), beside the flight core's state.
#pragma once

#include <cstdint>
#include <string>

#include "common/color.h"
#include "zeniloft/core/flight/result_captions.h"

namespace zeniloft {

// The colours of the flight graph's curves (and of the batch chart's bars).
struct GraphColors {
  common::Color alt = 0x00FF0000;   // blue
  common::Color vel = 0x00008000;   // green
  common::Color acc = 0x000000FF;   // red
  common::Color drag = 0x00C000C0;  // purple
};

struct Presentation {
  PanelUnits panel_units;  // 0 = the measurement system's
  GraphColors colors;
  // The file whose motors the motor list holds, as load_combo last filled it: whether
  // the list must be reloaded is decided by this, never by State::motor_file, which the
  // window's commands set before they load.
  std::string list_file;
  int16_t motor_found = 0;  // 1 after find_combo found State::motor_name
};

}  // namespace zeniloft
