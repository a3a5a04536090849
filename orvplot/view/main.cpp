// orvplot FILE: the flight graph viewer zeniloft starts as "orvplot ZLOUTPUT.PRN" in its
// start-up directory; color.set is read from the directory of FILE.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "orvplot/view/plot_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("orvplot");
  orvplot::PlotWindow window;
  const QStringList args = QApplication::arguments();
  window.show();
  if (args.size() > 1) {
    // Read once the window is up: a long file shows its progress over it, and closing
    // the window meanwhile ends the program.
    const QString path = args.at(1);
    QTimer::singleShot(0, &window, [&window, path] { window.open_file(path); });
  }
  return app.exec();
}
