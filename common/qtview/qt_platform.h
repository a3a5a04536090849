// SPDX-License-Identifier: GPL-3.0-or-later
// The platform for the real windows: Qt dialogs, processes, events, image canvases.
// It also knows the open form windows, so processing events can first bring them in
// step with their models (a long computation updates labels and pictures as it goes).
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <string>
#include <vector>

#include "common/platform.h"

class QWidget;

namespace common::qtview {

class FormWindow;

// "Data files (*.PV2)|*.pv2|All files (*.*)|*.*" as Qt name filters, each pattern in
// lower and upper case so file names match whatever their case ("*.*" is every file).
QStringList to_qt_filters(const std::string& filter);

class QtPlatform : public Platform {
 public:
  QtPlatform();

  int message_box(const std::string& text, MsgButtons buttons, MsgIcon icon,
                  const std::string& title) override;
  std::optional<FileChoice> file_dialog(const FileDialogRequest& request) override;
  std::optional<Color> choose_color(Color initial, const std::string& title) override;
  bool start_program(const std::vector<std::string>& argv) override;
  bool open_document(const std::string& path, std::function<void()> failed) override;
  void beep() override;
  void do_events() override;
  void do_events_now() override;
  void show_modal(Form& form) override;
  std::unique_ptr<Canvas> make_canvas(int width_twips, int height_twips) override;
  void end_program() override;
  // Ends the program as End does, with this exit status (an end signal's).
  void end_program_with(int status);
  // The status the program ends with once ended() (0 after End).
  int exit_status() const { return exit_status_; }
  int screen_width_twips() const override;
  int screen_height_twips() const override;

  // Form windows register themselves while they exist.
  void add_window(FormWindow* window);
  void remove_window(FormWindow* window);
  // Brings every form window in step with its model.
  void sync_windows();
  bool ended() const { return ended_; }
  // Where outside programs are looked for before the search path; by default beside our
  // executable, then the installed bin directory (tests point it elsewhere).
  void set_program_directories(std::vector<std::string> dirs) { program_dirs_ = std::move(dirs); }
  // Records that a form window became active; true when it is another form window than
  // the last one (coming back from a message box or another program is no activation).
  bool note_activation(FormWindow* window);

 private:
  QWidget* dialog_parent() const;

  std::vector<std::string> program_dirs_;
  std::vector<FormWindow*> windows_;
  FormWindow* last_active_ = nullptr;
  bool ended_ = false;
  int exit_status_ = 0;
  unsigned long calls_ = 0;
  QElapsedTimer since_events_;
};

}  // namespace common::qtview
