// zeniloft: the flight simulator window. Its data files are looked up in the directory
// it is started in.
#include <QApplication>
#include <iostream>

#include "common/program_info.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "zeniloft/window/program.h"

int main(int argc, char* argv[]) {
  const auto info = common::window_program_help("zeniloft");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  common::qtview::QtPlatform platform;
  zeniloft::Program program(platform);
  common::qtview::FormWindow window(program.main, platform);
  // A start-up that stops on a missing motor file shows its message over the window.
  program.show_window = [&window] { window.show_centred(); };
  if (!window.start()) return 0;
  return QApplication::exec();
}
