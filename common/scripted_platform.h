// SPDX-License-Identifier: GPL-3.0-or-later
// The platform for tests and command-line tools: records every call and answers
// dialogs from queues, so a test reads like a user session.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/platform.h"

namespace common {

// A canvas that records each operation as one line of text, e.g.
// "line 0 0 10 5 &HFF" or "scale 0 100 10 0", for tests to inspect.
class RecordingCanvas : public Canvas {
 public:
  void scale(double x1, double y1, double x2, double y2) override;
  void scale_default() override;
  void cls() override;
  void set_back_color(Color c) override;
  void set_fore_color(Color c) override;
  void set_draw_width(int pixels) override;
  void line(double x1, double y1, double x2, double y2, Color c) override;
  void box(double x1, double y1, double x2, double y2, Color c, bool filled) override;
  void circle(double x, double y, double radius, Color c) override;
  void set_current(double x, double y) override;
  void print(const std::string& text) override;
  double text_width(const std::string& text) const override;
  double text_height(const std::string& text) const override;

  std::vector<std::string> ops;
  double scale_x1 = 0, scale_y1 = 0, scale_x2 = 0, scale_y2 = 0;
  double current_x = 0, current_y = 0;
  Color back_color = kWhite, fore_color = kBlack;
  int width_twips = 0, height_twips = 0;
};

class ScriptedPlatform : public Platform {
 public:
  struct Message {
    std::string title, text;
    MsgButtons buttons;
    MsgIcon icon;
  };

  // Answers for the next message boxes; when empty, OK/Yes (the first button) is given.
  std::deque<int> message_answers;
  // Answers for the next file dialogs; when empty, the dialog is cancelled.
  std::deque<std::optional<FileChoice>> file_answers;
  std::deque<std::optional<Color>> color_answers;
  // What the user does in the next modal forms; when empty, the form is simply hidden.
  std::deque<std::function<void(Form&)>> modal_scripts;
  // Whether canvases record (tests) or discard (tools, benchmarks).
  bool record_canvases = true;
  // Programs (argv[0]) that cannot be found, so starting them fails.
  std::vector<std::string> missing_programs;
  // No desktop opener to be found, or an opener that finds no viewer for a document
  // (its `failed` then runs at once).
  bool document_opener_missing = false;
  bool document_viewer_missing = false;

  std::vector<Message> messages;
  std::vector<FileDialogRequest> file_requests;
  std::vector<std::string> color_titles;
  std::vector<std::vector<std::string>> programs_started;
  std::vector<std::string> documents_opened;
  std::vector<std::string> modal_forms_shown;  // form names
  int beeps = 0;
  long events_processed = 0;
  long events_flushed = 0;  // unthrottled calls, outside any loop
  bool ended = false;

  int message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                  const std::string& title) override;
  std::optional<FileChoice> file_dialog(const FileDialogRequest& request) override;
  std::optional<Color> choose_color(Color initial, const std::string& title) override;
  bool start_program(const std::vector<std::string>& argv) override;
  bool open_document(const std::string& path, std::function<void()> failed) override;
  void beep() override { ++beeps; }
  void do_events() override { ++events_processed; }
  void do_events_now() override { ++events_flushed; }
  void show_modal(Form& form) override;
  std::unique_ptr<Canvas> make_canvas(int width_twips, int height_twips) override;
  void end_program() override { ended = true; }
};

// Escapes text for a JSON string literal (the command-line tools print JSON), 8-bit text
// read as common::to_utf8 reads it: the literal is valid UTF-8 whatever the bytes.
std::string json_escape(const std::string& text);

}  // namespace common
