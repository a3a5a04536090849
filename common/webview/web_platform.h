// SPDX-License-Identifier: GPL-3.0-or-later
// The platform of a page in the browser. This first version answers message boxes with
// the browser's own modal alert and confirm, and has no file dialogs, colour chooser,
// modal forms or outside programs yet: those report that they are not there.
#pragma once

#include "common/platform.h"

namespace common::webview {

class WebPlatform : public Platform {
 public:
  int message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                  const std::string& title) override;
  std::optional<FileChoice> file_dialog(const FileDialogRequest& request) override;
  std::optional<Color> choose_color(Color initial, const std::string& title) override;
  bool start_program(const std::vector<std::string>& argv) override;
  bool open_document(const std::string& path, std::function<void()> failed) override;
  void beep() override {}
  void do_events() override {}
  void show_modal(Form& form) override;
  std::unique_ptr<Canvas> make_canvas(int width_twips, int height_twips) override;
  void end_program() override {}
};

}  // namespace common::webview
