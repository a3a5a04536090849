// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/main_window.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/help.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

// Carries out commands from the main window's menus, prepares the About form and decides whether
// the program may end. The handlers work on the shared Program and update its state together with
// the marks in the menu, so the two stay in step. The indexed commands first check the range, then
// refuse during a flight, and change nothing until both tests have passed. Leaving runs through
// zeniloft_query_unload, where true means that the window stays open.
void menures_click(Program& program, std::size_t i) {
  if (i >= MainForm::kResolutionSteps.size()) return;
  if (refused_while_flying(program, "Resolution")) return;
  MainForm& f = program.main;
  // Checks the chosen entry and unchecks the others in one pass, so exactly one stays marked.
  for (std::size_t k = 0; k < f.menures_n.size(); ++k) f.menures_n[k].checked = k == i;
  const float step = MainForm::kResolutionSteps[i];
  program.state.resolution = step;
  // The simulation's copy is set at once, unlike the rod length in menulr_click.
  program.state.sim.resolution = step;
  f.res.caption = common::float_to_text(step);
}

void menulr_click(Program& program, std::size_t i) {
  if (i >= MainForm::kRodLengths.size()) return;
  if (refused_while_flying(program, "Launch Rod")) return;
  MainForm& f = program.main;
  for (std::size_t k = 0; k < f.menulr_n.size(); ++k) f.menulr_n[k].checked = k == i;
  // sim.lrod_length follows at the next gather_inputs.
  program.state.lrod_length = MainForm::kRodLengths[i];
}

void menuabout_click(Program& program) {
  clear_graph(program);
  program.platform.show_modal(program.about);
}

void aboutform_load(Program& program) {
  AboutForm& a = program.about;
  a.centre(program.platform.screen_width_twips(), program.platform.screen_height_twips());
  a.set_version(program.state.version_number);
}

void menuexit_click(Program& program) {
  if (!zeniloft_query_unload(program)) program.main.hide();
}

// Printing is not part of this program: the entry is disabled whenever the File menu
// opens, whatever else enabled it.
void menufile_click(Program& program) { program.main.menuprint.enabled = false; }

void menuoutput_click(Program& program) {
  program.main.menuoutput.checked = !program.main.menuoutput.checked;
}

void menucontents_click(Program& program) {
  common::open_help(program.platform, {kHelpViewer, kHelpFile}, kManualFile);
}

// Returns true to keep the window open. With unsaved changes, settle_changes takes the place of
// the "Are you sure?" question, so the user does not have to confirm twice.
bool zeniloft_query_unload(Program& program) {
  if (program.state.modified != 0) {
    // Yes saves first; a save that was cancelled or failed keeps the window open.
    if (!settle_changes(program)) return true;
  } else if (program.platform.message_box("Are you sure?", common::MsgButtons::ok_cancel,
                                          common::MsgIcon::question,
                                          "Exit Zeniloft") != common::kAnswerOk) {
    return true;
  }
  program.platform.end_program();
  return false;
}

}  // namespace zeniloft
