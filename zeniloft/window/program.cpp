#include "zeniloft/window/program.h"

#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

Program::Program(common::Platform& p, Version v) : platform(p), version(v) {
  for (common::PictureBox* box : {&main.Picture1, &main.Picture3, &main.Picture4, &main.Picture5})
    box->canvas = platform.make_canvas(box->rect.width, box->rect.height);
  main.motordes.on_click = [this] {
    MotorContext ctx = motors();
    motordes_click(ctx);
  };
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

MotorContext Program::motors() {
  return MotorContext{state,
                      MotorControls{main.motordes, main.recnum, main.Picture1, main.max_thrust, main.burn_time,
                                    main.impulse_average, main.impulse_total, main.motormfg,
                                    main.motorcomments},
                      platform};
}

}  // namespace zeniloft
