// SPDX-License-Identifier: GPL-3.0-or-later
// The recording canvas and the scripted platform used by tests and the command-line
// tools.
#include "common/scripted_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/format.h"
#include "common/forms.h"
#include "common/text.h"

namespace common {

namespace {

std::string hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&H%X", static_cast<unsigned>(c));
  return buf;
}

// Each number brings its own leading blank, so the result can follow the operation's name
// directly.
std::string nums(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) s += " " + double_to_text(v);
  return s;
}

// The size of one character cell in twips.
constexpr double kCharWidthTwips = 90.0;
// Fixed sizes, taken from no font, so text measures and print positions come out the same on every
// machine.
constexpr double kCharHeightTwips = 195.0;

}  // namespace

// The corners are kept as given: y1 may be larger than y2, for an axis that grows upwards, and
// print() and text_height() allow for that.
void RecordingCanvas::scale(double x1, double y1, double x2, double y2) {
  scale_x1 = x1;
  scale_y1 = y1;
  scale_x2 = x2;
  scale_y2 = y2;
  ops.push_back("scale" + nums({x1, y1, x2, y2}));
}

void RecordingCanvas::scale_default() {
  scale_x1 = 0;
  scale_y1 = 0;
  scale_x2 = width_twips;
  scale_y2 = height_twips;
  ops.push_back("scale_default");
}

// Moves the current point to the scale's first corner. The operations recorded earlier stay in
// ops.
void RecordingCanvas::cls() {
  current_x = scale_x1;
  current_y = scale_y1;
  ops.push_back("cls " + hex(back_color));
}

void RecordingCanvas::set_back_color(Color c) {
  back_color = c;
  ops.push_back("back_color " + hex(c));
}

void RecordingCanvas::set_fore_color(Color c) {
  fore_color = c;
  ops.push_back("fore_color " + hex(c));
}

// Only recorded: no field keeps the width, and the lines and boxes that follow do not mention it.
void RecordingCanvas::set_draw_width(int pixels) {
  ops.push_back("draw_width " + std::to_string(pixels));
}

// The current point ends at the line's far end, where a following print() starts.
void RecordingCanvas::line(double x1, double y1, double x2, double y2, Color c) {
  current_x = x2;
  current_y = y2;
  ops.push_back("line" + nums({x1, y1, x2, y2}) + " " + hex(c));
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
  current_x = x2;
  current_y = y2;
  ops.push_back("box" + nums({x1, y1, x2, y2}) + " " + hex(c) + (filled ? " filled" : ""));
}

void RecordingCanvas::circle(double x, double y, double radius, Color c) {
  current_x = x;
  current_y = y;
  ops.push_back("circle" + nums({x, y, radius}) + " " + hex(c));
}

void RecordingCanvas::set_current(double x, double y) {
  current_x = x;
  current_y = y;
  ops.push_back("current" + nums({x, y}));
}

// Records the position the text starts at, before moving on to the next line.
void RecordingCanvas::print(const std::string& text) {
  ops.push_back("print" + nums({current_x, current_y}) + " " + text);
  // Next line: back to the left edge, one text height further down the window.
  double h = text_height(text);
  current_x = scale_x1;
  // On an axis growing upwards, down means a smaller y. With y from 100 to 0 on a canvas 1950
  // twips high, a line is 195 * 100 / 1950 = 10 high, so the point goes from 100 to 90.
  current_y += (scale_y2 < scale_y1) ? -h : h;
}

// Width in scale units, counted by bytes: 5 bytes are 450 twips, or 0.5 on a canvas 9000 twips
// wide scaled from 0 to 10. Without a width or a scale to convert by, the twips are returned as
// they are.
double RecordingCanvas::text_width(const std::string& text) const {
  double twips = kCharWidthTwips * static_cast<double>(text.size());
  if (width_twips <= 0 || scale_x2 == scale_x1) return twips;
  return twips * std::fabs(scale_x2 - scale_x1) / width_twips;
}

double RecordingCanvas::text_height(const std::string&) const {
  if (height_twips <= 0 || scale_y2 == scale_y1) return kCharHeightTwips;
  return kCharHeightTwips * std::fabs(scale_y2 - scale_y1) / height_twips;
}

int ScriptedPlatform::message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
  messages.push_back(Message{title, text, buttons, icon});
  // A queued answer is returned as it stands, without a check that the box has such a button.
  if (!message_answers.empty()) {
    int answer = message_answers.front();
    message_answers.pop_front();
    return answer;
  }
  return (buttons == MsgButtons::ok || buttons == MsgButtons::ok_cancel) ? kAnswerOk : kAnswerYes;
}

// A queued nullopt cancels this one dialog and leaves the answers behind it for later dialogs.
std::optional<FileChoice> ScriptedPlatform::file_dialog(const FileDialogRequest& request) {
  file_requests.push_back(request);
  if (file_answers.empty()) return std::nullopt;
  std::optional<FileChoice> answer = file_answers.front();
  file_answers.pop_front();
  return answer;
}

std::optional<Color> ScriptedPlatform::choose_color(Color, const std::string& title) {
  color_titles.push_back(title);
  if (color_answers.empty()) return std::nullopt;
  std::optional<Color> answer = color_answers.front();
  color_answers.pop_front();
  return answer;
}

// The attempt is recorded even when it fails. The program's name must equal an entry of
// missing_programs exactly, path included.
bool ScriptedPlatform::start_program(const std::vector<std::string>& argv) {
  programs_started.push_back(argv);
  if (argv.empty()) return false;
  return std::find(missing_programs.begin(), missing_programs.end(), argv.front()) ==
         missing_programs.end();
}

// A missing opener returns false and records nothing. With a missing viewer the document is
// recorded and the result is still true; only `failed` tells of the fault, and it runs before this
// returns.
bool ScriptedPlatform::open_document(const std::string& path, std::function<void()> failed) {
  if (document_opener_missing) return false;
  documents_opened.push_back(path);
  if (document_viewer_missing && failed) failed();
  return true;
}

// Runs the whole life of a modal form in one call: load, activate, the queued script, hide. The
// form stays loaded, so showing it again runs on_activate but not on_load.
void ScriptedPlatform::show_modal(Form& form) {
  modal_forms_shown.push_back(form.name);
  if (!form.loaded) {
    // Set before on_load runs, so a handler that shows the same form again does not load it twice.
    form.loaded = true;
    if (form.on_load) form.on_load();
  }
  form.visible = true;
  if (form.on_activate) form.on_activate();
  if (!modal_scripts.empty()) {
    // Taken off the queue before it runs, so a script that opens another modal form hands that
    // form the next script, not itself again.
    std::function<void(Form&)> script = std::move(modal_scripts.front());
    modal_scripts.pop_front();
    if (script) script(form);
  }
  // A modal loop only ends with the form hidden; a script that leaves it open is
  // treated as the user closing it.
  form.visible = false;
}

std::unique_ptr<Canvas> ScriptedPlatform::make_canvas(int width_twips, int height_twips) {
  if (!record_canvases) return std::make_unique<NullCanvas>();
  auto canvas = std::make_unique<RecordingCanvas>();
  canvas->width_twips = width_twips;
  canvas->height_twips = height_twips;
  // The same scale scale_default() sets, but without an entry in ops, so a new canvas starts with
  // an empty record.
  canvas->scale_x2 = width_twips;
  canvas->scale_y2 = height_twips;
  return canvas;
}

std::string json_escape(const std::string& text) {
  // Read as every window reads 8-bit text (common/text.h), so the JSON says what the
  // window shows and is valid UTF-8 whatever the bytes: well-formed UTF-8 is kept, and
  // each byte of any other text is written as the escape of its Windows-1252 character.
  const bool utf8 = is_utf8(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    // Where char is signed, a byte of 0x80 or more would be negative and pass for a control
    // character in the tests below.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && !utf8) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp1252_code_point(c)));
      out += buf;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // JSON demands an escape only below 0x20; DEL is escaped as well, so that no ASCII control
        // character reaches the output raw.
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

}  // namespace common
