// SPDX-License-Identifier: GPL-3.0-or-later
// pivara: the centre-of-pressure calculator window.
#include <QApplication>
#include <QFile>
#include <iostream>

#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/settings.h"
#include "common/qtview/window_style.h"
#include "pivara/program.h"

int main(int argc, char* argv[]) {
  common::setup_process();
  const auto info = common::window_program_help("pivara");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  if (!common::qtview::prepare_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  common::qtview::set_program_identity("pivara");
  common::qtview::set_window_look();
  common::qtview::QtPlatform platform;
  common::qtview::EndOnSignal end_on_signal(platform);
  pivara::Program program(platform);
  common::qtview::FormWindow window(program.mainform, platform);
  if (!window.start()) return platform.exit_status();
  // A design named on the command line (a file manager's double-click, through
  // rocketry-start in the file's folder) opens as File > Open would open it.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) program.open_file(QFile::encodeName(arguments.at(1)).toStdString());
  return QApplication::exec();
}
