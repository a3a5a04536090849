// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/program.h"

#include "zeniloft/window/wiring.h"

namespace zeniloft {

// Sets up the program object and tells handlers whether a flight is running. The constructor calls
// wire_program last, once the canvases exist and Calc, Next and Prev are disabled.
Program::Program(common::Platform& p, Version v) : platform(p), version(v) {
  for (common::PictureBox* box : {&main.Picture1, &main.Picture3, &main.Picture4, &main.Picture5})
    box->canvas = platform.make_canvas(box->rect.width, box->rect.height);
  main.button_calc.enabled = false;
  main.button_next.enabled = false;
  main.button_prev.enabled = false;
  wire_program(*this);
}

// Either flag is enough to refuse. A false answer shows nothing, so handlers can call this first.
bool refused_while_flying(Program& program, const char* title) {
  if (!program.calc_running && !program.main.batch.running) return false;
  program.platform.message_box(
      "Wait until the flight has ended: the inputs cannot change while "
      "Calc or a batch runs.",
      common::MsgButtons::ok, common::MsgIcon::exclamation, title);
  return true;
}

}  // namespace zeniloft
