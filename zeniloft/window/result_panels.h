// SPDX-License-Identifier: GPL-3.0-or-later
// The result panels at the bottom of the main window: a click on one of five of them
// shows the same result in the next unit of its cycle and remembers the unit chosen,
// so later runs show that panel in it too.
#pragma once

namespace zeniloft {

class Program;

// The Click handlers of max_alt, max_acc, max_vel, burnout and lrod_vel.
void max_alt_click(Program& program);
void max_acc_click(Program& program);
void max_vel_click(Program& program);
void burnout_click(Program& program);
void lrod_vel_click(Program& program);

}  // namespace zeniloft
