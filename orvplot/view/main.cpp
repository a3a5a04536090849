// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot [FILE...] [--log LOG]... [--export OUT | --report OUT.pdf]: the flight graph viewer
// zeniloft starts as "orvplot ZLOUTPUT.PRN" in its start-up directory; color.set is read from the
// directory of the first FILE. With --export the plot (with --report the one-page flight report, on
// the locale's paper) goes to a file and no window is shown: it works with no display at all. A
// window already open on the same FILE takes a later start's files (single_window.h).
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"
#include "common/program_info.h"
#include "common/qtview/display.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/settings.h"
#include "orvplot/summary.h"
#include "orvplot/view/command_line.h"
#include "orvplot/view/plot_window.h"
#include "orvplot/view/report.h"
#include "orvplot/view/single_window.h"

namespace {

// The offscreen platform of an export says that it cannot pass a window's size limits
// on, for every window laid out; there is no screen for them to matter to.
QtMessageHandler g_next_handler = nullptr;
void drop_offscreen_size_hint_warning(QtMsgType type, const QMessageLogContext& context,
                                      const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  if (g_next_handler) g_next_handler(type, context, message);
}

// Versions before the suite's settings folder kept orvplot's settings where Qt puts a
// program without an organisation: they are carried over once; the old file stays.
void carry_over_old_settings() {
  const QString old = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/Unknown Organization/orvplot.conf";
  common::qtview::carry_settings_over(old, common::qtview::settings_file_of("orvplot"));
}

int export_plot(orvplot::PlotWindow& window, const orvplot::CommandLine& c) {
  // Laid out as a window of the usual size, but never put on a screen.
  window.set_interactive(false);
  window.set_progress_delay(1 << 30);
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1000, 650);
  window.show();
  const bool read = orvplot::open_inputs(window, c, true);
  const std::string& out_path = c.report_path.empty() ? c.export_path : c.report_path;
  const QString out = QString::fromLocal8Bit(out_path.c_str());
  const std::string kind = orvplot::export_kind(c.export_path);
  bool written = false;
  if (!c.report_path.empty()) {
    // The report is of the whole flight, its descent too.
    window.whole_flight();
    written = window.export_report(out, orvplot::locale_page_size());
  }
  if (kind == "png") written = window.export_png(out);
  if (kind == "svg") written = window.export_svg(out);
  if (kind == "pdf") written = window.export_pdf(out);
  if (kind == "csv") written = window.export_csv(out);
  if (!written) {
    std::cerr << "orvplot: could not write " << out_path << " ("
              << window.export_error().toStdString() << ")\n";
    return 1;
  }
  return read ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  common::setup_process();
  // --summary prints figures and needs no display: it runs before one is looked for.
  if (argc > 1 && std::string(argv[1]) == "--summary")
    return orvplot::run_summary(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                std::cerr);
  const auto info = common::window_program_help("orvplot");
  if (const auto done = common::answer_help_or_version(argc, argv, info, std::cout)) return *done;
  const orvplot::CommandLine command =
      orvplot::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (!command.error.empty()) {
    std::cerr << "orvplot: " << command.error << " (see orvplot --help)\n";
    return 2;
  }
  const bool headless = !command.export_path.empty() || !command.report_path.empty();
  // An export draws off screen: no display is asked for, none need exist.
  if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!headless && !common::qtview::prepare_display(argc, argv)) return 1;
  if (headless) g_next_handler = qInstallMessageHandler(drop_offscreen_size_hint_warning);
  QApplication app(argc, argv);
  common::qtview::set_program_identity("orvplot");
  carry_over_old_settings();
  if (headless) {
    orvplot::PlotWindow window;
    return export_plot(window, command);
  }
  // One window per data-point file: a window already showing it takes this start's files.
  const QString start_dir = QDir::currentPath();
  orvplot::WindowServer server;
  if (server.start(orvplot::window_socket(command, start_dir), command, start_dir) ==
      orvplot::WindowServer::Start::kHandedOver)
    return 0;
  orvplot::PlotWindow window;
  server.serve(window);
  common::qtview::EndOnSignal end_on_signal;
  window.show();
  if (!command.inputs.empty()) {
    // Read once the window is up: a long file shows its progress over it, and closing
    // the window meanwhile ends the program.
    QTimer::singleShot(0, &window, [&window, command] { open_inputs(window, command, false); });
  }
  return app.exec();
}
