// pivara: the centre-of-pressure calculator window.
#include <QApplication>

#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "pivara/program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  common::qtview::QtPlatform platform;
  pivara::Program program(platform);
  common::qtview::FormWindow window(program.mainform, platform);
  if (!window.start()) return 0;
  return QApplication::exec();
}
