#include "zeniloft/window/program.h"

#include "common/files.h"
#include "common/format.h"
#include "common/list_input.h"
#include "zeniloft/core/motors/motor_file.h"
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

void apply_start_up_defaults(Program& program, const std::string& start_dir) {
  State& st = program.state;
  MainForm& f = program.main;
  st = State{};
  st.version_number = common::version_number(program.version);
  f.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  f.caption = "Zeniloft " + common::format_number(st.version_number, "#.00") + " Lite";
  f.combox.rect.top = 3000;
  f.combox.rect.left = 2520;
  f.combox.visible = false;
  st.graph_drawn = 0;
  st.curve_scale_t = 1.04f;
  st.curve_scale_f = 1.07f;
  st.resolution = 0.01f;
  f.res.caption = common::float_to_text(st.resolution);
  st.sim.base_drag = 0.92f;
  st.lrod_length = 2.0f;
  // The dialog is created here and fills its boxes from the state.
  program.props.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  st.sim.elevation = 0.0f;
  propform_load(program.props, st);
  f.Shape1.visible = false;
  f.Shape2.visible = false;
  f.Shape1.fore_color = f.Shape2.fore_color = 0x00000080;
  st.units = 3;
  for (int i = 0; i < 4; ++i) f.menumes_n[i].checked = i == st.units;
  for (int i = 0; i < 4; ++i) f.menures_n[i].checked = i == 1;
  for (int i = 0; i < 5; ++i) f.menulr_n[i].checked = i == 2;  // although the rod is 2.0 m
  program.props.select_stage_sep(1);
  program.props.select_burn_mode(1);
  program.props.check_dens.value = 1;
  program.props.check_mach.value = 1;
  f.button_next.enabled = false;
  f.button_prev.enabled = false;
  f.button_calc.enabled = false;
  f.menusave.enabled = false;
  f.menuoutput.checked = false;
  st.start_dir = start_dir;
  st.const_gas = 1.205f;
  st.const_mach = 331.46f;
  st.const_g = 9.80621f;
  st.mach_lo = static_cast<float>(static_cast<double>(st.const_mach) * 0.8);
  st.mach_hi = static_cast<float>(static_cast<double>(st.const_mach) * 3.0);
  set_colors(program);
  f.motorfile.caption = "MASTER";
  st.motor_file = "MASTER";
  st.modified = 0;
}

void load_start_up_batch_list(Program& program) {
  const std::string path = common::join_path(program.state.start_dir, "lastbat.set");
  if (!common::file_exists(path)) return;
  const std::vector<unsigned char> bytes = common::read_file(path);
  common::ListInputReader reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  while (auto item = reader.next_item()) program.main.batch.testlist.add_item(*item);
}

bool load_start_up_motor_file(Program& program) {
  // motor_file is "MASTER" after the defaults, so this is MASTER.MOT (or a copy of it
  // whose name came out lower case).
  if (!common::file_exists(motor_file_path(program.state))) return false;
  program.main.button_next.enabled = true;
  program.main.button_prev.enabled = true;
  MotorContext ctx = program.motors();
  load_combo(ctx);
  return true;
}

void set_colors(Program& program) {
  program.main.linealt.fore_color = program.state.color_alt;
  program.main.lineacc.fore_color = program.state.color_acc;
  program.main.linevel.fore_color = program.state.color_vel;
  program.main.linedrag.fore_color = program.state.color_drag;
}

void clear_graph(Program& program) {
  if (program.state.graph_drawn != 1) return;
  for (common::PictureBox* box : {&program.main.Picture3, &program.main.Picture4}) {
    if (!box->canvas) continue;
    box->canvas->set_back_color(box->back_color);
    box->canvas->cls();
  }
}

}  // namespace zeniloft
