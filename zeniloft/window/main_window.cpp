#include "zeniloft/window/main_window.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/help.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/result_panels.h"
#include "zeniloft/window/stage_inputs.h"
#include "zeniloft/window/start_up.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

namespace {

void choose_resolution(Program& program, std::size_t i) {
  MainForm& f = program.main;
  for (std::size_t k = 0; k < f.menures_n.size(); ++k) f.menures_n[k].checked = k == i;
  const float step = MainForm::kResolutionSteps[i];
  program.state.resolution = step;
  program.state.sim.resolution = step;
  f.res.caption = common::float_to_text(step);
}

void choose_rod_length(Program& program, std::size_t i) {
  MainForm& f = program.main;
  for (std::size_t k = 0; k < f.menulr_n.size(); ++k) f.menulr_n[k].checked = k == i;
  // sim.lrod_length follows at the next gather_inputs.
  program.state.lrod_length = MainForm::kRodLengths[i];
}

void show_about(Program& program) {
  clear_graph(program);
  program.platform.show_modal(program.about);
}

void menu_exit(Program& program) {
  if (!zeniloft_query_unload(program)) program.main.hide();
}

void wire_menus(Program& program) {
  MainForm& f = program.main;
  Program* p = &program;
  // Printing is not part of this program: the entry is disabled whenever the File menu
  // opens, whatever else enabled it.
  f.menufile.on_click = [&f] { f.menuprint.enabled = false; };
  f.menuopen.on_click = [p] { menuopen_click(*p); };
  f.menusave.on_click = [p] { menusave_click(*p); };
  f.menusaveas.on_click = [p] { menusaveas_click(*p); };
  f.menuexit.on_click = [p] { menu_exit(*p); };
  for (std::size_t i = 0; i < f.menures_n.size(); ++i)
    f.menures_n[i].on_click = [p, i] { choose_resolution(*p, i); };
  for (std::size_t i = 0; i < f.menulr_n.size(); ++i)
    f.menulr_n[i].on_click = [p, i] { choose_rod_length(*p, i); };
  f.menuoutput.on_click = [&f] { f.menuoutput.checked = !f.menuoutput.checked; };
  f.menucontents.on_click = [p] { common::open_help(p->platform, {kHelpViewer, kHelpFile}, kManualFile); };
  f.menuabout.on_click = [p] { show_about(*p); };
}

}  // namespace

bool zeniloft_query_unload(Program& program) {
  if (program.state.modified != 0) {
    // Yes saves first; a save that was cancelled or failed keeps the window open.
    if (!settle_changes(program)) return true;
  } else if (program.platform.message_box("Are you sure?", common::MsgButtons::ok_cancel, common::MsgIcon::question,
                                          "Exit Zeniloft") != common::kAnswerOk) {
    return true;
  }
  program.platform.end_program();
  return false;
}

void wire_main_window(Program& program) {
  MainForm& f = program.main;
  Program* p = &program;
  f.on_load = [p] { zeniloft_load(*p); };
  f.on_query_unload = [p] { return zeniloft_query_unload(*p); };
  f.button_calc.on_click = [p] { setup_calc(*p); };
  program.about.on_load = [p] {
    AboutForm& a = p->about;
    a.centre(p->platform.screen_width_twips(), p->platform.screen_height_twips());
    a.set_version(p->state.version_number);
  };
  wire_menus(program);
  wire_stage_inputs(program);
  wire_result_panels(program);
}

}  // namespace zeniloft
