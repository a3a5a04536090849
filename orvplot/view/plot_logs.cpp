// SPDX-License-Identifier: GPL-3.0-or-later
// The window's altimeter logs: File > "Import altimeter log...", `--log`, the reading on
// a second thread with its progress, and the columns question when the reader is unsure.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "common/qtview/settings.h"
#include "orvplot/log_columns.h"
#include "orvplot/view/log_import_dialog.h"
#include "orvplot/view/plot_window.h"

namespace orvplot {
namespace {

// How often the window looks at the reading's progress while it keeps answering.
constexpr int kPollMs = 30;
// The longest remembered column name taken from the settings.
constexpr qsizetype kMaxColumnChars = 200;

bool automatic(const LogChoice& c) {
  return c.time_column.empty() && c.altitude_column.empty() && c.unit.empty();
}

// A settings key made of the header key: QSettings gives '/' and '\' meanings of its own.
QString settings_key(const std::string& header_key) {
  return "log_columns/" + QString::fromLatin1(QByteArray::fromStdString(header_key).toHex());
}

// A remembered column as the columns question writes it: a column's number or name,
// no longer than a header field is sensibly, without control characters.
bool sane_column(const QString& column) {
  if (column.size() > kMaxColumnChars) return false;
  return std::all_of(column.begin(), column.end(), [](QChar c) { return c.isPrint(); });
}

bool known_unit(const QString& unit) {
  bool pressure = false;
  return unit.isEmpty() || log_unit_factor(unit.toStdString(), pressure).has_value();
}

}  // namespace

LogResult PlotWindow::read_log_with_progress(const QString& path, const LogChoice& choice) {
  // The reader works on its own copy of everything it is given; the window polls it.
  struct Shared {
    std::atomic<bool> stop{false}, finished{false};
    std::atomic<std::uint64_t> done{0}, total{0};
    LogResult result;
  };
  auto shared = std::make_shared<Shared>();
  const std::string file = QFile::encodeName(path).toStdString();
  reading_ = true;
  std::thread worker([shared, file, choice] {
    shared->result = read_altimeter_log(file, choice, [&](std::uint64_t done, std::uint64_t total) {
      shared->done = done;
      shared->total = total;
      return !shared->stop.load();
    });
    shared->finished = true;
  });

  QProgressDialog progress(this);
  prepare_read_progress(progress, path);
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (progress.wasCanceled()) shared->stop = true;
    const std::uint64_t total = shared->total, done = std::min<std::uint64_t>(shared->done, total);
    if (total > 0) progress.setValue(std::max(1, static_cast<int>(done * kProgressSteps / total)));
    if (shared->finished) loop.quit();
  });
  poll.start(kPollMs);
  if (!shared->finished) loop.exec();
  poll.stop();
  worker.join();
  reading_ = false;
  return std::move(shared->result);
}

QString PlotWindow::settings_path() const {
  return settings_file_.isEmpty() ? common::qtview::settings_file_of("orvplot") : settings_file_;
}

LogChoice PlotWindow::remembered_choice(const std::string& header_key) const {
  if (header_key.empty()) return {};
  const QString path = settings_path();
  const std::unique_ptr<QSettings> settings = common::qtview::open_settings(path);
  if (!settings) return {};
  settings->beginGroup(settings_key(header_key));
  const QString time = settings->value("time").toString();
  const QString altitude = settings->value("altitude").toString();
  const QString unit = settings->value("unit").toString();
  if (!sane_column(time) || !sane_column(altitude) || !known_unit(unit)) {
    common::qtview::warn_about_settings(path, "a remembered column choice is not valid; ignored");
    return {};
  }
  return {time.toStdString(), altitude.toStdString(), unit.toStdString()};
}

void PlotWindow::remember_choice(const std::string& header_key, const LogChoice& choice) {
  if (header_key.empty()) return;
  const std::unique_ptr<QSettings> settings = common::qtview::open_settings(settings_path());
  if (!settings) return;
  settings->beginGroup(settings_key(header_key));
  settings->setValue("time", QString::fromStdString(choice.time_column));
  settings->setValue("altitude", QString::fromStdString(choice.altitude_column));
  settings->setValue("unit", QString::fromStdString(choice.unit));
}

bool PlotWindow::add_log(const QString& path, const QString& time_column,
                         const QString& altitude_column, const QString& unit) {
  return import_log(path, time_column, altitude_column, unit, false);
}

bool PlotWindow::import_log(const QString& path, const QString& time_column,
                            const QString& altitude_column, const QString& unit, bool ask_columns) {
  if (reading_) return false;
  auto flight = std::make_unique<Flight>();
  flight->kind = FlightKind::kLog;
  const QString file = QFileInfo(path).absoluteFilePath();
  const QString name = QFileInfo(path).fileName();
  flight->path = file.toStdString();
  flight->file_name = flight->name = name.toStdString();
  flight->choice = {time_column.toStdString(), altitude_column.toStdString(), unit.toStdString()};
  const QFileInfo info(file);
  flight->stamp = info.exists() ? info.lastModified() : QDateTime();
  flight->size = info.exists() ? info.size() : -1;

  const LogChoice choice = flight->choice;
  LogResult r = read_log_with_progress(file, choice);
  // The columns are in doubt when the reader guessed them or refused a log whose rows it
  // saw (a time going backwards is most often a column taken for the time that is not).
  auto in_doubt = [](const LogResult& x) {
    return !x.first_rows.empty() &&
           (!x.confident || x.status == ReadStatus::kMalformed || x.status == ReadStatus::kNoData);
  };
  if (automatic(choice) && (ask_columns || in_doubt(r))) {
    // What the user chose for this header before, or ask.
    LogChoice chosen = ask_columns ? LogChoice{} : remembered_choice(r.header_key);
    if (automatic(chosen) && interactive_ && !r.first_rows.empty()) {
      LogImportDialog dialog(name, r, this);
      if (dialog.exec() != QDialog::Accepted) {
        if (r.status != ReadStatus::kOk)
          set_notice(name + ": " + QString::fromStdString(r.message));
        return false;
      }
      chosen = dialog.choice();
      remember_choice(r.header_key, chosen);
    }
    if (!automatic(chosen)) {
      flight->choice = chosen;
      r = read_log_with_progress(file, chosen);
    }
  }
  QStringList said;
  if (!r.message.empty()) said << QString::fromStdString(r.message);
  for (const std::string& w : r.warnings) said << QString::fromStdString(w);
  if (!r.filter.empty()) said << QString::fromStdString(r.filter);
  const QString why = name + ": " + said.join(" ");
  if (r.data.empty()) {
    // Nothing to draw: the notice says why, the plot stays as it was.
    set_notice(name + ": " +
               (r.message.empty() ? QString("no samples could be read.")
                                  : QString::fromStdString(r.message)));
    return false;
  }
  // A log cut short (a time going backwards) draws what was read before the cut, and
  // the notice names the line; it still counts as not read, as --summary counts it.
  const bool whole = r.status == ReadStatus::kOk;
  flight->set_data(std::move(r.data), std::move(r.events));
  set_.adopt(std::move(flight));
  relayout_ = true;
  show_data();
  watch();
  set_notice(said.isEmpty() ? QString() : why);
  return whole;
}

void PlotWindow::import_log_dialog() {
  const QString path = QFileDialog::getOpenFileName(
      this, "Import altimeter log", directory(),
      "Altimeter logs (*.csv *.CSV *.txt *.TXT *.tsv *.log);;All files (*)", nullptr,
      QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) add_log(path);
}

void PlotWindow::import_log_columns_dialog() {
  const QString path = QFileDialog::getOpenFileName(
      this, "Import altimeter log with columns", directory(),
      "Altimeter logs (*.csv *.CSV *.txt *.TXT *.tsv *.log);;All files (*)", nullptr,
      QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) import_log(path, {}, {}, {}, true);
}

}  // namespace orvplot
