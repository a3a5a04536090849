// pivara: the centre-of-pressure calculator window.
#include <QApplication>
#include <iostream>

#include "common/program_info.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "pivara/program.h"

int main(int argc, char* argv[]) {
  const auto info = common::window_program_help("pivara");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  common::qtview::QtPlatform platform;
  pivara::Program program(platform);
  common::qtview::FormWindow window(program.mainform, platform);
  if (!window.start()) return 0;
  return QApplication::exec();
}
