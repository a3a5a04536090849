// orvplot FILE: the flight graph viewer zeniloft starts as "orvplot ZLOUTPUT.PRN" in its
// start-up directory; color.set is read from the directory of FILE.
#include <QApplication>
#include <QStringList>

#include "common/process_setup.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "orvplot/view/plot_window.h"

int main(int argc, char** argv) {
  common::setup_process();
  if (!common::qtview::prepare_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  common::qtview::EndOnSignal end_on_signal;
  QApplication::setApplicationName("orvplot");
  orvplot::PlotWindow window;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    window.open_file(args.at(1));
  } else {
    window.show_notice(
        "No data-point file given: open one with File > Open, or start as "
        "\"orvplot ZLOUTPUT.PRN\".");
  }
  window.show();
  return app.exec();
}
