// orvplot FILE: the flight graph viewer zeniloft starts as "orvplot ZLOUTPUT.PRN" in its
// start-up directory; color.set is read from the directory of FILE.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "orvplot/summary.h"
#include "orvplot/view/plot_window.h"

int main(int argc, char** argv) {
  common::setup_process();
  // --summary prints figures and needs no display: it runs before one is looked for.
  if (argc > 1 && std::string(argv[1]) == "--summary")
    return orvplot::run_summary(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  const auto info = common::window_program_help("orvplot");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  if (!common::qtview::prepare_display(argc, argv)) return 1;
  QApplication app(argc, argv);
  common::qtview::EndOnSignal end_on_signal;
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
