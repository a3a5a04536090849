// zeniloft: the flight simulator window. Its data files are looked up in the directory
// it is started in.
#include <QApplication>
#include <iostream>

#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "zeniloft/window/program.h"

int main(int argc, char* argv[]) {
  common::setup_process();
  const auto info = common::window_program_help("zeniloft");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  if (!common::qtview::wait_for_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  common::qtview::QtPlatform platform;
  common::qtview::EndOnSignal end_on_signal(platform);
  zeniloft::Program program(platform);
  common::qtview::FormWindow window(program.main, platform);
  // A start-up that stops on a missing motor file shows its message over the window.
  program.show_window = [&window] { window.show_centred(); };
  if (!window.start()) return platform.exit_status();
  return QApplication::exec();
}
