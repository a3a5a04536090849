// SPDX-License-Identifier: GPL-3.0-or-later
// quillan MOTORFILE RECORD: the thrust-curve program, started by zeniloft's Edit button
// on the motor shown there. MOTORFILE is a motor file of the start-up directory (its
// base name, "MASTER" or "MASTER.MOT"), never a path. quillan FILE.eng (from a file
// manager) opens MASTER and offers to add the motors of FILE.eng to it.
#include <QApplication>
#include <iostream>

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

  // The arguments as bytes, as the system passed them (QApplication has taken its own
  // options out of argv): a file name need not be text in the locale's encoding.
  window.open_command_line(std::vector<std::string>(argv + 1, argv + argc));
  return QApplication::exec();
}
