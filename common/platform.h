// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the programs get from the operating system and the window toolkit, behind
// one interface: the Qt implementation serves the windows, the scripted one the tests
// and the command-line tools.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/color.h"

namespace common {

class Form;

enum class MsgButtons { ok, ok_cancel, yes_no_cancel, yes_no };
enum class MsgIcon { none, critical, question, exclamation, information };
// Answers as the runtime numbers them.
enum MsgAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct FileDialogRequest {
  std::string initial_dir;
  std::string file_name;
  std::string title;
  std::string filter;       // "Description (*.ext)|*.ext|..."
  std::string default_ext;  // without the dot
  bool save = false;        // a save dialog instead of an open dialog
  bool multiple = false;    // an open dialog that lets the user pick several files
};

struct FileChoice {
  std::string path;        // full path of the chosen file
  std::string directory;   // its directory
  std::string file_title;  // its name without the directory
  // Every chosen file's full path when the request allowed several (the first one is
  // also in `path`); may be empty otherwise.
  std::vector<std::string> paths{};
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box; returns the answer (kAnswerOk for a plain OK box).
  virtual int message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                          const std::string& title) = 0;
  // A modal file dialog; nullopt when the user cancelled.
  virtual std::optional<FileChoice> file_dialog(const FileDialogRequest& request) = 0;
  // The colour chooser, titled `title`, starting from `initial`, offering no custom
  // colours; nullopt when cancelled.
  virtual std::optional<Color> choose_color(Color initial, const std::string& title) = 0;
  // Starts a program with an argument vector (argv[0] is the program's name), never
  // through a shell, without waiting. Returns false when it could not be found or
  // started.
  virtual bool start_program(const std::vector<std::string>& argv) = 0;
  // Opens a document (a manual) in the desktop's default viewer for its kind, through
  // the desktop's opener, without waiting. Returns false when the opener cannot be
  // found or started; when it ends without having opened the document (no viewer for
  // its kind), `failed` runs later, from the event loop.
  virtual bool open_document(const std::string& path, std::function<void()> failed) = 0;
  virtual void beep() = 0;
  // Lets pending window events run. Called once per integration step, so an
  // implementation must be cheap when called millions of times.
  virtual void do_events() = 0;
  // Lets pending window events run now, unthrottled: for a single call outside the
  // integration loop, such as a notice that must be painted before a slow step.
  virtual void do_events_now() { do_events(); }
  // Shows a form as a modal dialog and returns when it is hidden or closed. Raises
  // the form's on_load first when it is not loaded yet (then sets `loaded`), and its
  // on_activate once it is visible.
  virtual void show_modal(Form& form) = 0;
  // A canvas for a picture box of the given size in twips.
  virtual std::unique_ptr<Canvas> make_canvas(int width_twips, int height_twips) = 0;
  // Ends the whole program at once (after the current handler returns).
  virtual void end_program() = 0;
  // The screen size in twips, for centring windows.
  virtual int screen_width_twips() const { return 1280 * 15; }
  virtual int screen_height_twips() const { return 1024 * 15; }
};

}  // namespace common
