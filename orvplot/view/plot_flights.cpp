// SPDX-License-Identifier: GPL-3.0-or-later
// The window's flights: open, add, remove, hide, reload on a rewrite, keep a copy as a
// reference and save it, and the comparison of them all.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/files.h"
#include "orvplot/view/comparison_panel.h"
#include "orvplot/view/plot_window.h"

namespace orvplot {
namespace {

// A name in a menu entry as written: a '&' there would mark the next letter as the
// entry's key.
QString menu_text(QString name) { return name.replace('&', "&&"); }

}  // namespace

bool PlotWindow::open_file(const QString& path) {
  if (reading_) return false;  // one file at a time: the progress dialog has Stop
  // The files shown so far give way; what the user kept stays.
  for (Flight* f : flights())
    if (f->kind != FlightKind::kReference) drop_series(*f);
  relayout_ = true;
  set_.open(QFileInfo(path).absoluteFilePath().toStdString(),
            QFileInfo(path).fileName().toStdString());
  reload();
  return !data().empty();
}

bool PlotWindow::add_flight(const QString& path) {
  if (reading_) return false;
  if (!primary_file()) return open_file(path);
  const QString file = QFileInfo(path).absoluteFilePath();
  const std::size_t index = set_.add(FlightKind::kSimulation, file.toStdString(),
                                     QFileInfo(path).fileName().toStdString());
  Flight& f = flight_at(index);
  relayout_ = true;
  read_flight(f);
  const QString why =
      read_message_.isEmpty() ? QString() : QFileInfo(file).fileName() + ": " + read_message_;
  // A file without a single data point adds nothing to compare: it goes again, and
  // the notice says why.
  const bool ok = !f.data.empty();
  if (!ok) set_.remove(index);
  set_.name_flights();
  show_data();
  watch();
  set_notice(why);
  return ok;
}

void PlotWindow::remove_flight(std::size_t index) {
  if (reading_ || index >= set_.size()) return;
  drop_series(flight_at(index));
  relayout_ = true;
  set_.remove(index);
  if (set_.empty()) set_notice({});
  show_data();
  watch();
}

void PlotWindow::set_flight_shown(std::size_t index, bool shown) {
  if (index >= set_.size()) return;
  flight_at(index).shown = shown;
  for (Quantity q : kQuantities) set_curve_visible(q, curve_visible(q));
  // The menu entry follows (a legend click); the menu is not rebuilt, as this may be
  // that very entry's signal.
  if (auto* entry =
          flights_menu_->findChild<QAction*>(QString("action_show_flight_%1").arg(index))) {
    const QSignalBlocker quiet(entry);
    entry->setChecked(shown);
  }
}

bool PlotWindow::keep_reference() {
  if (!set_.keep_reference()) return false;
  relayout_ = true;
  save_reference_action_->setEnabled(true);
  show_data();
  statusBar()->showMessage("Kept " + QString::fromStdString(set_[set_.size() - 1].name) +
                               ": the next run of the file is drawn over it.",
                           5000);
  return true;
}

bool PlotWindow::save_reference(const QString& path) {
  const SetFlight* kept = set_.newest_reference();
  if (!kept) {
    export_error_ = "no flight is kept as a reference";
    return false;
  }
  for (Quantity q : kQuantities) {
    if (!kept->has(q)) {
      export_error_ = "the kept flight has no " +
                      QString::fromStdString(quantity_name(q)).toLower() +
                      " to write into a data-point file";
      return false;
    }
  }
  // A copy the user keeps is a document of theirs: it is replaced whole or not at all.
  const std::string text = data_point_text(kept->data);
  try {
    common::write_file_atomic(QFile::encodeName(path).toStdString(),
                              std::vector<unsigned char>(text.begin(), text.end()));
    export_error_.clear();
    return true;
  } catch (const common::RuntimeError& e) {
    export_error_ = QString::fromStdString(common::error_report_text(e.number()));
    return false;
  }
}

void PlotWindow::reload() {
  if (!primary_file() && set_.empty()) return;
  if (reading_) {
    // A change while a file is being read (the progress dialog lets events in): it
    // is read again once this reading is over.
    reload_timer_.start();
    return;
  }
  QStringList notices;
  const bool several = set_.size() > 1;
  for (Flight* f : flights()) {
    if (f->kind == FlightKind::kReference) continue;
    read_flight(*f);
    if (!read_message_.isEmpty())
      notices << (several ? QString::fromStdString(f->file_name) + ": " : QString()) +
                     read_message_;
  }
  set_.name_flights();
  const Flight* first = primary_file();
  ColorsResult c;
  if (first) {
    const QFileInfo colors_info(QDir(directory()).filePath(common::kColorFileName));
    colors_stamp_ = colors_info.exists() ? colors_info.lastModified() : QDateTime();
    colors_size_ = colors_info.exists() ? colors_info.size() : -1;
    c = read_colors_file(QFile::encodeName(colors_info.absoluteFilePath()).toStdString());
    colors_message_ = QString::fromStdString(c.message);
    colors_ = c.colors;
    if (!units_chosen_ && first->data.units >= 0) units_ = default_units(first->data.units);
  }

  if (c.status == ColorsStatus::kMalformed || c.status == ColorsStatus::kUnreadable)
    notices << colors_message_;
  const QString notice = notices.join("\n");
  set_notice(notice);

  if (first) {
    const FlightData& d = first->data;
    QString status = QString::number(static_cast<qulonglong>(d.size())) + " data points";
    if (d.thinned()) status += " of " + QString::number(static_cast<qulonglong>(d.points_in_file));
    if (d.step > 0) status += ", step " + QString::number(d.step) + " s";
    if (c.status == ColorsStatus::kMissing) status += "; " + colors_message_;
    statusBar()->showMessage(status);
  }

  show_data();
  // The axes' own trouble comes after the reading's: show_data found it.
  if (!axis_notice_.isEmpty()) set_notice(notice + (notice.isEmpty() ? "" : "\n") + axis_notice_);
  watch();
}

void PlotWindow::read_flight(Flight& f) {
  read_message_.clear();
  if (f.path.empty() || f.kind == FlightKind::kReference) return;
  const QString path = QString::fromStdString(f.path);
  const QFileInfo info(path);
  f.stamp = info.exists() ? info.lastModified() : QDateTime();
  f.size = info.exists() ? info.size() : -1;
  if (f.kind == FlightKind::kLog) {
    // A log read again is read as it was imported: the same columns and unit.
    LogResult r = read_log_with_progress(path, f.choice);
    f.set_data(std::move(r.data), std::move(r.events));
    read_message_ = QString::fromStdString(r.message);
  } else {
    ReadResult r = read_with_progress(path);
    f.set_data(std::move(r.data));
    read_message_ = QString::fromStdString(r.message);
  }
}

void PlotWindow::prepare_read_progress(QProgressDialog& progress, const QString& path) const {
  progress.setObjectName("read_progress");
  progress.setWindowTitle("orvplot");
  // The file's name shown as written, never as markup.
  auto* label = new QLabel(&progress);
  label->setTextFormat(Qt::PlainText);
  progress.setLabel(label);
  progress.setLabelText("Reading " + QFileInfo(path).fileName() + "...");
  progress.setCancelButtonText("&Stop");
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.setRange(0, kProgressSteps);
  progress.setMinimumDuration(progress_delay_ms_);
  progress.setValue(0);
}

ReadResult PlotWindow::read_with_progress(const QString& path) {
  // A long file shows how far the reading has come and can be stopped; what was read
  // up to then is shown.
  QProgressDialog progress(this);
  prepare_read_progress(progress, path);
  reading_ = true;
  ReadResult r = read_data_point_file(
      QFile::encodeName(path).toStdString(), [&](std::uint64_t done, std::uint64_t total) {
        if (total > 0) {
          const std::uint64_t part = std::min<std::uint64_t>(done, total) * kProgressSteps / total;
          progress.setValue(std::max(1, static_cast<int>(part)));
        }
        return !progress.wasCanceled();
      });
  reading_ = false;
  return r;
}

void PlotWindow::rebuild_flights_menu() {
  if (!flights_menu_) return;
  flights_menu_->clear();
  if (set_.empty()) {
    flights_menu_->addAction("No flight shown")->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < set_.size(); ++i) {
    const Flight& f = flight_at(i);
    QAction* show = flights_menu_->addAction("Show " + menu_text(QString::fromStdString(f.name)));
    show->setObjectName(QString("action_show_flight_%1").arg(i));
    show->setCheckable(true);
    show->setChecked(f.shown);
    connect(show, &QAction::toggled, this, [this, i](bool on) { set_flight_shown(i, on); });
  }
  flights_menu_->addSeparator();
  for (std::size_t i = 0; i < set_.size(); ++i) {
    QAction* remove =
        flights_menu_->addAction("Remove " + menu_text(QString::fromStdString(flight_at(i).name)));
    remove->setObjectName(QString("action_remove_flight_%1").arg(i));
    // After the menu has closed: the entry itself goes with the rebuilt menu.
    connect(remove, &QAction::triggered, this, [this, i] {
      QMetaObject::invokeMethod(
          this, [this, i] { remove_flight(i); }, Qt::QueuedConnection);
    });
  }
  bool any_reference = false;
  for (const Flight* f : flights())
    any_reference = any_reference || f->kind == FlightKind::kReference;
  if (save_reference_action_) save_reference_action_->setEnabled(any_reference);
}

void PlotWindow::update_comparison() {
  // One flight has nothing to be compared with.
  if (!set_.comparable()) {
    comparison_->hide();
    return;
  }
  comparison_->set_rows(comparison_rows(set_.comparison()), units_);
  // The table gets the room its flights need, up to a quarter of the height, and the
  // plot the rest; a table the user made taller stays so.
  // Sized once the splitter has laid the shown table out.
  const bool was_hidden = comparison_->isHidden();
  comparison_->show();
  QMetaObject::invokeMethod(
      this,
      [this, was_hidden] {
        const QList<int> sizes = split_->sizes();
        if (sizes.size() != 2 || comparison_->isHidden()) return;
        const int total = sizes[0] + sizes[1];
        const int wanted = std::min(comparison_->maximumHeight(), total / 4);
        if (was_hidden || sizes[1] < wanted) split_->setSizes({total - wanted, wanted});
      },
      Qt::QueuedConnection);
}

void PlotWindow::open_dialog() {
  const QString path = QFileDialog::getOpenFileName(this, "Open data-point file", directory(),
                                                    "Data-point files (*.PRN *.prn);;All files (*)",
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) open_file(path);
}

void PlotWindow::add_flight_dialog() {
  const QString path = QFileDialog::getOpenFileName(this, "Add flight", directory(),
                                                    "Data-point files (*.PRN *.prn);;All files (*)",
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) add_flight(path);
}

void PlotWindow::save_reference_dialog() {
  QString path = QFileDialog::getSaveFileName(
      this, "Save reference as", QDir(directory()).filePath("REFERENCE.PRN"),
      "Data-point files (*.PRN *.prn);;All files (*)", nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".PRN";
  if (save_reference(path)) {
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), 5000);
  } else {
    show_failure("Save reference as",
                 "Could not write " + QDir::toNativeSeparators(path) + " (" + export_error_ + ").");
  }
}

}  // namespace orvplot
