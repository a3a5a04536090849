// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick: the least window that shows text (a menu bar and a line in a
// label). Reading the system's font configuration for the first text is part of every
// program that shows any, so this tells that share from the programs' own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&File"));
  window.setCentralWidget(new QLabel(QStringLiteral("A line of text")));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
