// SPDX-License-Identifier: GPL-3.0-or-later
// quillan MOTORFILE RECORD: the thrust-curve program, started by zeniloft's Edit button
// on the motor shown there. MOTORFILE is a motor file of the start-up directory (its
// base name, "MASTER" or "MASTER.MOT"), never a path. quillan FILE.eng (from a file
// manager) opens MASTER and offers to add the motors of FILE.eng to it.
#include <QApplication>
#include <QStringList>
#include <iostream>

#include "common/fault_report.h"
#include "common/files.h"
#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/settings.h"
#include "common/qtview/window_style.h"
#include "quillan/editor.h"
#include "quillan/shipped_catalogue.h"
#include "quillan/view/quillan_window.h"

int main(int argc, char* argv[]) {
  common::setup_process();
  const auto info = common::window_program_help("quillan");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  if (!common::qtview::prepare_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  common::qtview::set_program_identity("quillan");
  common::qtview::set_window_look();
  common::qtview::QtPlatform platform;
  common::qtview::EndOnSignal end_on_signal(platform);
  quillan::Editor editor(platform, common::current_directory());
  // The catalogue as installed, to restore a record of the user's MASTER.MOT from:
  // where rocketry-start seeds the working directory from.
  const QByteArray seed = qgetenv("ROCKETRY_SEED_DIR");
  editor.set_shipped_catalogue(quillan::find_shipped_catalogue(
      common::executable_directory(),
      std::string(seed.constData(), static_cast<std::size_t>(seed.size()))));
  // The window's choices (the thrust unit) are remembered per user, when the settings
  // file can be read safely.
  const auto settings = common::qtview::open_settings(common::qtview::settings_file_of("quillan"));
  quillan::view::QuillanWindow window(editor, settings.get());
  window.show();

  std::vector<std::string> args;
  const QStringList qargs = QCoreApplication::arguments();
  for (int i = 1; i < qargs.size(); ++i) args.push_back(qargs[i].toStdString());
  const quillan::CommandLine cl = quillan::parse_command_line(args);
  if (!cl.error.empty()) {
    common::report_error(platform, cl.error, "quillan");
  } else if (!cl.implicit || common::file_exists(editor.motor_path(cl.motor_file))) {
    editor.open_file(cl.motor_file, cl.record);
    if (!cl.eng_file.empty()) {
      window.sync();
      editor.offer_eng_import(cl.eng_file);
    }
  }
  window.sync();
  return QApplication::exec();
}
