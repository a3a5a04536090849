// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/cli/session.h"

#include "common/dispatch.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/forms.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft::cli {

// Accepts "1.225", "5." and ".5"; refuses the empty text, a lone ".", "1.2.3", and any sign or
// exponent such as "-1" or "1e3".
bool is_box_number(const std::string& s) {
  int digits = 0, points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::optional<std::string> unreadable(const std::string& file) {
  try {
    // The contents are dropped; only whether the read throws matters.
    common::read_file(file, 1);
    return std::nullopt;
  } catch (const common::RuntimeError& e) {
    return common::error_report_text(e.number());
  }
}

std::optional<std::string> save_as_problem(const std::string& save_as, const std::string& file) {
  if (save_as.empty()) return std::string("--save-as needs a file name");
  // Save As keeps simulation files in the start-up directory, which is the file's own.
  if (!common::same_directory(common::directory_of(save_as), common::directory_of(file)))
    return "--save-as must name a file in the directory of " + file;
  return std::nullopt;
}

// Replays the user's steps through the dispatcher in order: focus, keys, then focus elsewhere.
// Setting the text directly would bypass the box's key handling and the storing of its value.
std::optional<std::string> type_into_box(Program& program, const common::ScriptedPlatform& platform,
                                         const std::string& name, const std::string& text) {
  MainForm& f = program.main;
  common::Control* control = f.find(name);
  if (control == nullptr || control->kind != common::ControlKind::text_box)
    return "\"" + name + "\" is not an input box of the main window";
  if (!common::is_reachable(*control)) return name + " cannot be typed into now";
  // The cast relies on the kind check above.
  auto& box = static_cast<common::TextBox&>(*control);
  // Counted before the first event, so a message raised at any step of the typing shows up as a
  // difference below.
  const std::size_t shown = platform.messages.size();
  common::dispatch::focus(f, box);
  box.text.clear();  // the new text replaces the old, as typing over a selection
  common::dispatch::type_text(f, box, text);
  // A refused key leaves the text different from what was asked for. This is compared before focus
  // leaves the box, so a partial entry is reported here.
  if (box.text != text)
    return name + " does not take \"" + text + "\" (the box refuses some of its keys)";
  common::dispatch::focus(f, f.button_calc);  // leaving the box stores its value
  if (platform.messages.size() != shown)
    return name + "=" + text + ": " + platform.messages.back().text;
  return std::nullopt;
}

void Session::start(const std::string& file, const std::function<void()>& batch_list_step) {
  apply_start_up_defaults(program, common::directory_of(file));
  // An empty std::function throws when called, so the default argument must be skipped.
  if (batch_list_step) batch_list_step();
  load_start_up_motor_file(program);
}

bool Session::open(const std::string& file) {
  // The answer is queued before the click because the dialog is answered while menuopen_click
  // runs.
  platform.file_answers.push_back(
      common::FileChoice{file, common::directory_of(file), common::base_name(file)});
  return menuopen_click(program);
}

bool Session::save_as(const std::string& file) {
  // The directory comes from the state, not from `file`, whose own directory part is dropped by
  // base_name. save_as_problem must have been passed first, so that both name the same place.
  platform.file_answers.push_back(
      common::FileChoice{file, program.state.start_dir, common::base_name(file)});
  return menusaveas_click(program);
}

}  // namespace zeniloft::cli
