// SPDX-License-Identifier: GPL-3.0-or-later
// The one Qt application a window-test program runs in, made on first use, on the
// offscreen platform unless the environment chose another.
#pragma once

#include <QApplication>

namespace test_support {

inline QApplication& qt_app() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's test input devices go away with the process after it.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace test_support
