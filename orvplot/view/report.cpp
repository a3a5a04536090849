// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Flight report..." and `orvplot --report`: the page itself. Portrait, from the
// top: the title and date, the rocket and its motors, the prediction against the flight,
// the plot, the events, the fitted Cd, and the files the page was made from.
#include "orvplot/view/report.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <algorithm>
#include <cstdlib>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "orvplot/view/chart_view.h"
#include "orvplot/view/plot_window.h"
#include "zeniloft/core/flight/cd_fit.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace orvplot {
namespace {

// Faults of the simulation's flight are not the report's: the Cd is then not known.
class QuietReport : public common::Report {
 public:
  void fault(const common::Fault&) override {}
};

QString text_of(const std::string& s) { return QString::fromStdString(s); }

// One line of text from `top`, cut with an ellipsis at `width`; returns the next line's top.
double line(QPainter& p, const QString& text, double left, double top, double width) {
  const QFontMetricsF m(p.font(), p.device());
  p.drawText(QRectF(left, top, width, m.height()), Qt::AlignLeft | Qt::AlignVCenter,
             m.elidedText(text, Qt::ElideMiddle, width));
  return top + m.height();
}

}  // namespace

QPageSize locale_page_size() {
  QLocale locale = QLocale::system();
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      // "en_US.UTF-8" and "en_US@euro" name the locale before the dot or the at.
      const std::string v = value;
      locale = QLocale(QString::fromStdString(v.substr(0, v.find_first_of(".@"))));
      break;
    }
  }
  return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                           : QPageSize::A4);
}

QPageSize printer_page_size() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!printer.isNull()) {
    const QPageSize size = printer.defaultPageSize();
    if (size.isValid()) return size;
  }
  return locale_page_size();
}

SimulationFacts simulation_facts(const std::string& points_path, const std::string& title_line,
                                 std::optional<double> measured_apogee_m) {
  SimulationFacts facts;
  const std::string name = simulation_file_of(title_line);
  if (name.empty()) return facts;
  const std::string dir = common::directory_of(points_path);
  zeniloft::SimRecord sim;
  try {
    sim = zeniloft::decode_sim_record(
        common::read_file(common::join_path(dir, name), zeniloft::kSimFileRecordSize));
  } catch (const common::RuntimeError&) {
    return facts;
  }
  int last_burn = -1;
  for (int b = 0; b < zeniloft::kBurnSlots; ++b) {
    const std::string motor = common::trim(sim.motor_name[b]);
    if (motor.empty()) continue;
    last_burn = b;
    const int count = std::max<int>(1, sim.num_motor[b]);
    facts.motors.push_back(std::to_string(count) + " x " + common::to_utf8(motor));
  }
  if (!measured_apogee_m || last_burn < 0) return facts;
  QuietReport quiet;
  const std::optional<zeniloft::FlightSetup> setup = zeniloft::load_flight(sim, dir, quiet);
  if (!setup) return facts;
  const int burn = zeniloft::fit_burn_of(*setup, -1);
  const zeniloft::CdFit fit = zeniloft::fit_cd(*setup, burn, *measured_apogee_m, quiet);
  if (fit.outcome == zeniloft::CdFitOutcome::fitted) {
    facts.fitted_cd = fit.cd;
    facts.fitted_burn = fit.cd_burn + 1;
  }
  return facts;
}

FlightReportData PlotWindow::report_data() const {
  const Flight* points = primary_file();
  std::optional<double> measured;
  for (const Flight* f : flights())
    if (f->kind == FlightKind::kLog && !f->data.empty()) {
      measured = flight_stats(f->data).apogee_m;
      break;
    }
  const SimulationFacts facts =
      points ? simulation_facts(points->path, points->data.title, measured) : SimulationFacts{};
  return flight_report(set_, facts,
                       QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString());
}

bool PlotWindow::paint_report(QPaintDevice& device, const FlightReportData& r) {
  const double width = device.width(), height = device.height();
  const double dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72.0;
  const double screen_dpi = view_->logicalDpiX() > 0 ? view_->logicalDpiX() : 96.0;
  if (!(width > 0 && height > 0)) return false;
  QPainter p;
  if (!p.begin(&device)) return false;
  p.setRenderHint(QPainter::TextAntialiasing);
  const double gap = dpi * 0.12;
  QFont title_font = font(), body = font(), small = font();
  title_font.setPointSizeF(16);
  title_font.setBold(true);
  body.setPointSizeF(10);
  small.setPointSizeF(8);

  // The title, the date at the right.
  p.setFont(title_font);
  const double title_height = QFontMetricsF(title_font, &device).height();
  p.drawText(QRectF(0, 0, width, title_height), Qt::AlignLeft | Qt::AlignVCenter, "Flight report");
  p.setFont(body);
  p.drawText(QRectF(0, 0, width, title_height), Qt::AlignRight | Qt::AlignVCenter, text_of(r.date));
  double y = title_height + gap;

  // The rocket: the simulation and its comment as the data-point file names them.
  // Names from files, shown as their printable text.
  const auto dash = [](const std::string& s) { return s.empty() ? QString("-") : flight_title(s); };
  y = line(p,
           "Simulation: " + dash(r.simulation) +
               (r.comments.empty() ? QString() : "  (" + flight_title(r.comments) + ")"),
           0, y, width);
  QStringList motors;
  for (const std::string& m : r.motors) motors << text_of(m);
  y = line(p, "Motors: " + (motors.isEmpty() ? QString("-") : motors.join(", ")), 0, y, width);
  // The two flights the table sets side by side, by the names the plot's legend gives them.
  y = line(p, "Prediction: " + dash(r.predicted_name), 0, y, width);
  y = line(p, "Flight: " + dash(r.flown_name), 0, y, width);
  y += gap;

  // The table: a figure's name, the prediction, the flight and their difference.
  const std::vector<std::vector<std::string>> table = report_table(r, units_);
  const QFontMetricsF m(body, &device);
  const double row = m.height() * 1.3;
  const double first = width * 0.31, col = (width - first) / 3;
  for (std::size_t i = 0; i < table.size(); ++i) {
    QFont f = body;
    f.setBold(i == 0);
    p.setFont(f);
    const QFontMetricsF fm(f, &device);
    for (std::size_t c = 0; c < table[i].size() && c < 4; ++c) {
      const double left = c == 0 ? 0 : first + col * static_cast<double>(c - 1);
      const double w = (c == 0 ? first : col) - gap;
      // A flight's name in the heading comes from a file: shown as its text, cut to fit.
      const QString cell =
          i == 0 && (c == 1 || c == 2) ? flight_title(table[i][c]) : text_of(table[i][c]);
      p.drawText(QRectF(left, y, w, row),
                 (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                 fm.elidedText(cell, Qt::ElideMiddle, w));
    }
    y += row;
    if (i == 0) p.drawLine(QPointF(0, y), QPointF(width, y));
  }
  p.setFont(body);
  y += gap;

  // What is under the plot, measured first: the plot takes the rest of the page.
  const QFontMetricsF sm(small, &device);
  std::vector<QString> events;
  for (const ReportEvent& e : r.events)
    events.push_back(flight_title(report_event_text(e, units_)));
  const std::size_t event_rows = (events.size() + 1) / 2;
  const double below = m.height() * 2.5 + sm.height() * static_cast<double>(event_rows + 1) +
                       sm.height() * static_cast<double>(r.files.size() + 1) + gap * 3;
  const double chart_height = std::max(height * 0.25, height - y - below);
  const QSizeF layout(width / dpi * screen_dpi, chart_height / dpi * screen_dpi);
  render_chart(p, QRectF(0, y, width, chart_height), layout);
  y += chart_height + gap;

  // The events in two columns, as many as the page holds.
  p.setFont(body);
  y = line(p, "Events:" + QString(events.empty() ? " -" : ""), 0, y, width);
  p.setFont(small);
  const double bottom =
      height - sm.height() * static_cast<double>(r.files.size() + 1) - m.height() * 1.5 - gap;
  for (std::size_t i = 0; i < event_rows && y + sm.height() <= bottom; ++i) {
    line(p, events[i], 0, y, width / 2 - gap);
    if (i + event_rows < events.size()) line(p, events[i + event_rows], width / 2, y, width / 2);
    y += sm.height();
  }
  y += gap;

  p.setFont(body);
  y = line(p,
           r.fitted_cd ? QString("Fitted Cd: %1 (burn %2, to the flight's apogee)")
                             .arg(text_of(fixed_text(*r.fitted_cd, 3)))
                             .arg(r.fitted_burn)
                       : QString("Fitted Cd: -"),
           0, y, width);
  y += gap;
  p.setFont(small);
  y = line(p, "Files:", 0, y, width);
  for (const std::string& file : r.files)
    y = line(p, QDir::toNativeSeparators(QString::fromLocal8Bit(file.c_str())), 0, y, width);
  return p.end();
}

bool PlotWindow::export_report(const QString& path, const QPageSize& page) {
  settle_layout();
  const FlightReportData r = report_data();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool ok = false;
  {
    // The writer finishes the document when it goes out of scope.
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    pdf.setTitle(windowTitle());
    pdf.setCreator("orvplot");
    ok = paint_report(pdf, r);
  }
  if (!ok || bytes.isEmpty()) {
    export_error_ = "the report could not be made";
    return false;
  }
  return write_export(path, bytes);
}

void PlotWindow::report_dialog() {
  const Flight* first = primary_file();
  const QString base =
      (first ? QFileInfo(file_path(*first)).completeBaseName() : QString("flight")) + "-report";
  QString path = QFileDialog::getSaveFileName(
      this, "Flight report", QDir(directory()).filePath(base + ".pdf"), "PDF documents (*.pdf)",
      nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
  if (export_report(path, printer_page_size())) {
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), 5000);
  } else {
    show_failure("Flight report",
                 "Could not write " + QDir::toNativeSeparators(path) + " (" + export_error_ + ").");
  }
}

}  // namespace orvplot
