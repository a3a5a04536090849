// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's motor-file dialogs (Open, New motor file), About, and the command line.
#include <charconv>
#include <sstream>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/help.h"
#include "common/record.h"
#include "common/text.h"
#include "common/version.h"
#include "quillan/editor.h"
#include "quillan/editor_internal.h"

namespace quillan {

// Brings motor files into the editor from the Open and New dialogs and from the command line, and
// shows the About box and the manual. Both dialogs refuse a choice outside the start-up directory
// and then go on with the bare file name. parse_command_line only sorts the arguments into a
// CommandLine and touches no file; open_command_line then reports its error or opens the motor
// file. A .eng file is merely carried along in the CommandLine, to be offered once
// open_command_line has returned true.
void Editor::about() {
  message(std::string("quillan ") +
              common::format_number(common::version_number(common::Version{}), "#.00") +
              "\nThe thrust-curve program for zeniloft's motor files (*.MOT).\n\n"
              "A motor file that zeniloft has open is read again there by File > Choose Motor file "
              "or at zeniloft's next start.",
          common::MsgIcon::information, "About quillan");
}

void Editor::show_manual() {
  // quillan has no help viewer of its own: the manual opens in the desktop's viewer.
  common::open_help(platform_, {}, "quillan.html");
}

void Editor::open_dialog() {
  common::FileDialogRequest req;
  req.title = "Open Motor Data File";
  req.filter = kMotFilter;
  req.initial_dir = start_dir_;
  const auto choice = platform_.file_dialog(req);
  if (!choice) return;
  const std::string dir =
      choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
  // initial_dir only sets where the dialog starts. As open_file gets just the name, a file chosen
  // elsewhere would otherwise open its namesake in the start-up directory.
  if (!common::same_directory(dir, start_dir_)) {
    common::report_error(platform_, "Motor files must be in the\nstartup directory.", "Open");
    return;
  }
  open_file(choice->file_title, 1);
}

void Editor::new_file_dialog() {
  const std::string title = "New motor file";
  common::FileDialogRequest req;
  req.title = "New Motor Data File";
  req.filter = kMotFilter;
  req.initial_dir = start_dir_;
  req.default_ext = "MOT";
  req.save = true;
  const auto choice = platform_.file_dialog(req);
  if (!choice) return;
  const std::string dir =
      choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
  if (!common::same_directory(dir, start_dir_)) {
    common::report_error(platform_, "Motor files must be in the\nstartup directory.", title);
    return;
  }
  std::string name = common::trim(choice->file_title);
  if (name.empty()) return;
  // "TEST" becomes "TEST.MOT", while "test.mot" stays as typed. The ending must be complete before
  // the existence test, which looks for the final name.
  if (!ends_with_mot(name)) name += ".MOT";
  const std::string path = path_of(name);
  if (common::file_exists(path)) {
    message(name + " already exists; File > Open opens it.", common::MsgIcon::exclamation, title);
    return;
  }
  // Asked before the file is created, so a user who decides to stay leaves no empty motor file
  // behind.
  if (!settle_changes()) return;
  // Created in a local book: if that fails, the open file, its filter and the form stay as they
  // were.
  MotorBook book;
  try {
    book.create(path);
  } catch (const common::RuntimeError& e) {
    common::report_error(platform_, name + ": " + common::error_report_text(e.number()), title);
    return;
  }
  book_ = book;
  filter_ = RecordFilter{};  // the filter was typed for the file before
  show_empty();
  status_ = "New motor file " + name + ": New or Import .eng adds records.";
}

bool Editor::open_command_line(const CommandLine& cl) {
  if (!cl.error.empty()) {
    common::report_error(platform_, cl.error, kProgram);
    return false;
  }
  // Only a start without arguments ends quietly when MASTER is missing; a file the user named goes
  // to open_file, which reports the failure.
  if (cl.implicit && !common::file_exists(motor_path(cl.motor_file))) return false;
  return open_file(cl.motor_file, cl.record);
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  // One .eng file, as a file manager hands it over: a path of the user's choosing,
  // kept whole (it may hold blanks).
  if (args.size() == 1 && args[0].size() > 4 && common::ends_with_no_case(args[0], ".eng")) {
    cl.motor_file = "MASTER";
    cl.eng_file = args[0];
    return cl;
  }
  std::vector<std::string> words;
  for (const std::string& a : args) {
    std::istringstream in(a);
    // An argument of blanks alone yields no word, so it counts as a start without arguments.
    std::string w;
    while (in >> w) words.push_back(w);
  }
  const std::string usage =
      "usage: quillan MOTORFILE RECORD\n(the name of a motor file in the start-up directory "
      "and a record number)";
  if (words.empty()) {
    cl.motor_file = "MASTER";
    cl.implicit = true;
    return cl;
  }
  if (words.size() > 2) {
    cl.error = usage;
    return cl;
  }
  if (has_directory_part(words[0])) {
    cl.error = "quillan opens motor files of its start-up directory only:\n\"" + words[0] +
               "\" names a path.";
    return cl;
  }
  cl.motor_file = words[0];
  if (words.size() == 2) {
    const std::string& r = words[1];
    int v = 0;
    auto res = std::from_chars(r.data(), r.data() + r.size(), v);
    // The number must use up the whole word: "12x" stops at the x and is refused, as are "0", "-3"
    // and a value too large for int.
    if (res.ec != std::errc() || res.ptr != r.data() + r.size() || v < 1) {
      cl.error = "\"" + r + "\" is not a record number (1, 2, ...).\n" + usage;
      // Cleared so that this refusal, like the others, leaves no motor file named.
      cl.motor_file.clear();
      return cl;
    }
    cl.record = v;
  }
  return cl;
}

}  // namespace quillan
