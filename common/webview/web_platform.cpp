// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/webview/web_platform.h"

#include <emscripten/val.h>

#include "common/forms.h"
#include "common/webview/html_canvas.h"

namespace common::webview {

using emscripten::val;

namespace {

// The browser's alert and confirm show their text as plain text, never as markup.
void alert(const std::string& text) { val::global("window").call<void>("alert", text); }
bool confirm(const std::string& text) { return val::global("window").call<bool>("confirm", text); }

// The alert blocks until it is dismissed, so callers return their empty result only after the user
// has seen the message.
void not_yet(const std::string& what) {
  alert(what + " is not in the browser edition yet; the desktop edition has it.");
}

}  // namespace

int WebPlatform::message_box(const std::string& text, MsgButtons buttons, MsgIcon,
                             const std::string& title) {
  // The browser's dialogs take no title argument, so the title goes above the text with a blank
  // line between.
  const std::string shown = title.empty() ? text : title + "\n\n" + text;
  switch (buttons) {
    case MsgButtons::ok:
      alert(shown);
      return kAnswerOk;
    case MsgButtons::ok_cancel:
      return confirm(shown) ? kAnswerOk : kAnswerCancel;
    case MsgButtons::yes_no:
      // The buttons cannot be relabelled, so the text spells out what each one means.
      return confirm(shown + "\n\n(OK: Yes, Cancel: No)") ? kAnswerYes : kAnswerNo;
    case MsgButtons::yes_no_cancel:
      // Two buttons only: Cancel keeps things as they are, the safe answer.
      return confirm(shown + "\n\n(OK: Yes, Cancel: Cancel)") ? kAnswerYes : kAnswerCancel;
  }
  // Reached only when the value matches none of the cases above.
  return kAnswerCancel;
}

std::optional<FileChoice> WebPlatform::file_dialog(const FileDialogRequest&) {
  not_yet("Opening and saving files");
  return std::nullopt;
}

std::optional<Color> WebPlatform::choose_color(Color, const std::string&) {
  not_yet("The colour chooser");
  return std::nullopt;
}

bool WebPlatform::start_program(const std::vector<std::string>&) { return false; }

// Neither argument is used: the callback is not called, and false is the only sign of failure.
bool WebPlatform::open_document(const std::string&, std::function<void()>) { return false; }

// Returns without waiting on the form; it is marked hidden so that its state agrees with nothing
// being shown.
void WebPlatform::show_modal(Form& form) {
  not_yet("The window \"" + form.caption + "\"");
  form.visible = false;
}

// Integer division drops any part of a pixel, and HtmlCanvas raises a zero size to one pixel.
std::unique_ptr<Canvas> WebPlatform::make_canvas(int width_twips, int height_twips) {
  return std::make_unique<HtmlCanvas>(width_twips / kTwipsPerPixel, height_twips / kTwipsPerPixel);
}

}  // namespace common::webview
