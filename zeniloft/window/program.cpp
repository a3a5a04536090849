#include "zeniloft/window/program.h"

#include "zeniloft/window/motor_list_box.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

Program::Program(common::Platform& p, Version v) : platform(p), version(v) {
  for (common::PictureBox* box : {&main.Picture1, &main.Picture3, &main.Picture4, &main.Picture5})
    box->canvas = platform.make_canvas(box->rect.width, box->rect.height);
  main.motordes.on_click = [this] { motordes_click(*this); };
  main.button_calc.enabled = false;
  main.button_next.enabled = false;
  main.button_prev.enabled = false;
  wire_main_window(*this);
  wire_motor_selection(*this);
  wire_graph_area(*this);
  wire_units(*this);
  wire_properties(*this);
  wire_batch(*this);
}

}  // namespace zeniloft
