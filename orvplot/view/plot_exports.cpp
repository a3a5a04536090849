// SPDX-License-Identifier: GPL-3.0-or-later
// The window's File commands that put the chart elsewhere: print, and the exports to
// PNG (as shown or at a chosen size), SVG, PDF and CSV, and the comparison as CSV.
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QtCharts/QChart>
#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/files.h"
#include "common/qtview/qt_values.h"
#include "orvplot/csv_export.h"
#include "orvplot/view/chart_view.h"
#include "orvplot/view/comparison_panel.h"
#include "orvplot/view/plot_window.h"

namespace orvplot {
namespace {

// The largest picture "Export image at size" makes: a poster at print resolution, and
// still a few hundred megabytes of pixels at most.
constexpr int kMaxExportSide = 10000;
constexpr int kMinExportSide = 100;

// The window's title for an SVG's <title>, which the generator writes as it is given:
// escaped, so that a title from a file stays text, and without the control characters
// (from a file's name) that XML cannot hold even escaped.
QString svg_title(QString title) {
  for (QChar& c : title)
    if (c.category() == QChar::Other_Control || c.unicode() >= 0xFFFE) c = ' ';
  return common::qtview::markup_escaped(title);
}

}  // namespace

void PlotWindow::export_dialog(const QString& title, const QString& filter, const QString& suffix,
                               bool (PlotWindow::*save)(const QString&)) {
  const Flight* first = primary_file();
  const QString base = first ? QFileInfo(file_path(*first)).completeBaseName() : QString("flight");
  QString path =
      QFileDialog::getSaveFileName(this, title, QDir(directory()).filePath(base + "." + suffix),
                                   filter, nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
  if ((this->*save)(path)) {
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), 5000);
  } else {
    show_failure(title,
                 "Could not write " + QDir::toNativeSeparators(path) + " (" + export_error_ + ").");
  }
}

void PlotWindow::settle_layout() {
  // The chart lays out its axes on posted events; a change made just before an
  // export (units, zoom) must reach the picture.
  QCoreApplication::sendPostedEvents();
}

// Exports are files this program generates: whatever stands at the chosen name (a file
// or a symbolic link) is replaced by a new file, never written through.
bool PlotWindow::write_export(const QString& path, const QByteArray& bytes) {
  try {
    common::write_file_fresh(QFile::encodeName(path).toStdString(),
                             std::vector<unsigned char>(bytes.begin(), bytes.end()));
    export_error_.clear();
    return true;
  } catch (const common::RuntimeError& e) {
    export_error_ = QString::fromStdString(common::error_report_text(e.number()));
    return false;
  }
}

bool PlotWindow::export_png(const QString& path) {
  settle_layout();
  const bool cursor = cursor_line_->isVisible();
  cursor_line_->hide();
  const QPixmap image = view_->grab();
  cursor_line_->setVisible(cursor);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    export_error_ = "the picture could not be made";
    return false;
  }
  return write_export(path, bytes);
}

bool PlotWindow::export_png_at(const QString& path, QSize size) {
  if (size.width() < kMinExportSide || size.height() < kMinExportSide ||
      size.width() > kMaxExportSide || size.height() > kMaxExportSide) {
    export_error_ = QString("a picture is %1 to %2 pixels wide and high")
                        .arg(kMinExportSide)
                        .arg(kMaxExportSide);
    return false;
  }
  // The chart is laid out anew at the size asked for (axes, ticks and curves for that
  // many pixels, not the window's picture stretched), then given back its place.
  settle_layout();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  bool ok = !image.isNull();
  if (ok) {
    image.fill(chart_->backgroundBrush().color());
    QPainter painter(&image);
    render_chart(painter, QRectF(QPointF(0, 0), QSizeF(size)), QSizeF(size));
    ok = painter.end();
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!ok || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    export_error_ = "the picture could not be made";
    return false;
  }
  return write_export(path, bytes);
}

void PlotWindow::render_chart(QPainter& painter, const QRectF& target, QSizeF layout) {
  // Nothing of the mouse goes on paper: its time line is hidden, and a layout change
  // must not bring it back.
  const bool cursor = cursor_line_->isVisible();
  const bool pointer = std::exchange(pointer_in_plot_, false);
  cursor_line_->hide();
  const QRectF shown = chart_->geometry();
  chart_->resize(layout);
  settle_layout();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  chart_->scene()->render(&painter, target, chart_->mapRectToScene(QRectF(QPointF(0, 0), layout)),
                          Qt::IgnoreAspectRatio);
  painter.restore();
  chart_->setGeometry(shown);
  settle_layout();
  pointer_in_plot_ = pointer;
  cursor_line_->setVisible(cursor);
}

bool PlotWindow::paint_chart(QPaintDevice& device, QSizeF layout) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  render_chart(painter, QRectF(0, 0, device.width(), device.height()), layout);
  return painter.end();
}

// A page: the chart laid out for the page's printable area as it would be on a screen of
// that size (its text at its own point size on paper), whatever the window's size; with
// several flights the comparison table under it.
bool PlotWindow::paint_page(QPaintDevice& device) {
  const double width = device.width(), height = device.height();
  const double device_dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : 72.0;
  const double screen_dpi = view_->logicalDpiX() > 0 ? view_->logicalDpiX() : 96.0;
  if (!(width > 0 && height > 0)) return false;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  double chart_height = height;
  std::vector<QStringList> table;
  QFont table_font = font();
  table_font.setPointSizeF(8.0);
  const double gap = device_dpi * 0.15;  // between the plot and the table, in device units
  if (set_.size() > 1) {
    table = shown_table(comparison_->table());
    // Up to two fifths of the page: the plot stays the larger part.
    const double table_height =
        print_table(painter, table, table_font, QPointF(0, 0), width, height * 0.4, false);
    chart_height = height - table_height - gap;
  }
  const QSizeF layout(width / device_dpi * screen_dpi, chart_height / device_dpi * screen_dpi);
  render_chart(painter, QRectF(0, 0, width, chart_height), layout);
  if (!table.empty())
    print_table(painter, table, table_font, QPointF(0, chart_height + gap), width, height * 0.4,
                true);
  return painter.end();
}

bool PlotWindow::print_to(QPrinter& printer) {
  settle_layout();
  if (!paint_page(printer)) {
    export_error_ = "the page could not be printed";
    return false;
  }
  export_error_.clear();
  return true;
}

void PlotWindow::print_dialog() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(windowTitle());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Print");
  if (dialog.exec() != QDialog::Accepted) return;
  if (print_to(printer)) {
    statusBar()->showMessage("Printed", 5000);
  } else {
    show_failure("Print", "Could not print (" + export_error_ + ").");
  }
}

void PlotWindow::export_size_dialog() {
  QDialog dialog(this);
  dialog.setObjectName("export_size_dialog");
  dialog.setWindowTitle("Export image at size");
  auto* form = new QFormLayout(&dialog);
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  width->setObjectName("export_width");
  height->setObjectName("export_height");
  for (QSpinBox* box : {width, height}) {
    box->setRange(kMinExportSide, kMaxExportSide);
    box->setSuffix(" px");
  }
  // The chart's size as it is shown: the picture looks like the window.
  width->setValue(std::clamp(view_->width(), kMinExportSide, kMaxExportSide));
  height->setValue(std::clamp(view_->height(), kMinExportSide, kMaxExportSide));
  form->addRow("&Width:", width);
  form->addRow("&Height:", height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText("&Export...");
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  const QSize size(width->value(), height->value());
  const Flight* first = primary_file();
  const QString base = first ? QFileInfo(file_path(*first)).completeBaseName() : QString("flight");
  QString path = QFileDialog::getSaveFileName(
      this, "Export image at size", QDir(directory()).filePath(base + ".png"), "PNG images (*.png)",
      nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".png";
  if (export_png_at(path, size)) {
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), 5000);
  } else {
    show_failure("Export image at size",
                 "Could not write " + QDir::toNativeSeparators(path) + " (" + export_error_ + ").");
  }
}

bool PlotWindow::export_svg(const QString& path) {
  settle_layout();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // The chart as it is shown.
  const QSize size = chart_->size().toSize();
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(svg_title(windowTitle()));
  if (!paint_chart(svg, QSizeF(size)) || bytes.isEmpty()) {
    export_error_ = "the drawing could not be made";
    return false;
  }
  return write_export(path, bytes);
}

bool PlotWindow::export_pdf(const QString& path) {
  settle_layout();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool ok = false;
  {
    // One landscape A4 page with the chart laid out for it. The writer finishes the
    // document when it goes out of scope.
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(windowTitle());
    pdf.setCreator("orvplot");
    ok = paint_page(pdf);
  }
  if (!ok || bytes.isEmpty()) {
    export_error_ = "the document could not be made";
    return false;
  }
  return write_export(path, bytes);
}

bool PlotWindow::export_csv(const QString& path) {
  // One flight: its lines as they are. Several: a first column names the flight of
  // each line, one flight after the other.
  std::string text;
  if (set_.size() <= 1) {
    text = flight_csv(data(), units_);
  } else {
    for (const Flight* f : flights()) {
      const std::string one = flight_csv(f->data, units_);
      const std::size_t heading_end = one.find("\r\n");
      if (heading_end == std::string::npos) continue;
      if (text.empty()) text = "flight," + one.substr(0, heading_end + 2);
      const std::string cell = csv_text_cell(f->name) + ",";
      for (std::size_t at = heading_end + 2; at < one.size();) {
        const std::size_t end = one.find("\r\n", at);
        const std::size_t stop = end == std::string::npos ? one.size() : end + 2;
        text += cell;
        text.append(one, at, stop - at);
        at = stop;
      }
    }
  }
  return write_export(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool PlotWindow::export_comparison_csv(const QString& path) {
  const QByteArray bytes =
      comparison_text(comparison_table(comparison_rows(set_.comparison()), units_), ',')
          .replace("\n", "\r\n")
          .toUtf8();
  return write_export(path, bytes);
}

}  // namespace orvplot
