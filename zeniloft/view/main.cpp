// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft: the flight simulator window. Its data files are looked up in the directory
// it is started in.
#include <QApplication>
#include <QFile>
#include <iostream>

#include "common/files.h"
#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/settings.h"
#include "common/qtview/window_style.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"

int main(int argc, char* argv[]) {
  common::setup_process();
  const auto info = common::window_program_help("zeniloft");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  if (!common::qtview::prepare_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  common::qtview::set_program_identity("zeniloft");
  common::qtview::set_window_look();
  common::qtview::QtPlatform platform;
  common::qtview::EndOnSignal end_on_signal(platform);
  zeniloft::Program program(platform);
  common::qtview::FormWindow window(program.main, platform);
  // A start-up that stops on a missing motor file shows its message over the window.
  program.show_window = [&window] { window.show_centred(); };
  // Started from a terminal in a folder without the motor catalogue, the start-up's
  // message box alone does not say which folder was searched nor where to go instead.
  const std::string dir = common::current_directory();
  if (!common::file_exists(zeniloft::motor_file_path(dir, "MASTER"))) {
    std::cerr << "zeniloft: MASTER.MOT is not in the start-up directory " << dir << "\n"
              << "zeniloft: 'rocketry-start zeniloft' starts zeniloft in its working directory "
                 "~/rocketry, which it fills with the motor catalogue and the samples\n";
  }
  if (!window.start()) return platform.exit_status();
  // A simulation named on the command line (a file manager's double-click, through
  // rocketry-start in the file's folder) opens as File > Open would open it.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1)
    zeniloft::open_sim_file(program, QFile::encodeName(arguments.at(1)).toStdString());
  return QApplication::exec();
}
