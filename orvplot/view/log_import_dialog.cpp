// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/log_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qtview/qt_values.h"

namespace orvplot {
namespace {

using common::qtview::to_qstring;

// The index in `header` of the column named `name` (the first of repeated names), or -1.
int column_index(const std::vector<std::string>& header, const std::string& name) {
  // An empty name means there is no guess to look up; without this test it would match the first
  // blank heading in the log.
  if (name.empty()) return -1;
  const auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

}  // namespace

// Copies what it needs from `log` into widgets and keeps no reference to it, so `log` has to live
// only as long as this constructor runs. The widgets then hold the whole state of the question,
// and choice() reads the answer back from them.
LogImportDialog::LogImportDialog(const QString& file_name, const LogResult& log, QWidget* parent)
    : QDialog(parent) {
  setObjectName("log_import_dialog");
  setWindowTitle("Import altimeter log");
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      (log.status == ReadStatus::kOk && log.confident
           ? "Choose the columns of " + file_name + "."
           : "The columns of " + file_name + " could not be chosen with certainty.") +
          " Pick the time column, the altitude (or pressure) column and its unit; the choice "
          "is remembered for logs with the same header.",
      this);
  intro->setTextFormat(Qt::PlainText);  // it names the file as written
  intro->setWordWrap(true);
  intro->setTextFormat(Qt::PlainText);
  layout->addWidget(intro);
  // Why the reader doubts or refuses: the reason it gives and what it assumed.
  QStringList why;
  // The message is shown only with a status other than kOk, but warnings are shown either way, so
  // a log that was read can still list its doubts.
  if (log.status != ReadStatus::kOk && !log.message.empty()) why << to_qstring(log.message);
  for (const std::string& w : log.warnings) why << to_qstring(w);
  if (!why.isEmpty()) {
    auto* reason = new QLabel(why.join('\n'), this);
    reason->setObjectName("log_import_reason");
    reason->setTextFormat(Qt::PlainText);
    reason->setWordWrap(true);
    layout->addWidget(reason);
  }

  // Every row is as wide as the widest of header and rows: a ragged log shows its
  // extra fields under numbered headings.
  std::size_t columns = log.header.size();
  for (const auto& row : log.first_rows) columns = std::max(columns, row.size());
  rows_ =
      new QTableWidget(static_cast<int>(log.first_rows.size()), static_cast<int>(columns), this);
  rows_->setObjectName("log_first_rows");
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList headings;
  for (std::size_t c = 0; c < columns; ++c) {
    const QString name = c < log.header.size() ? to_qstring(log.header[c]) : QString();
    // Numbered from 1, so that blank or repeated names can be told apart: a third column "Alt"
    // becomes "3: Alt". The name is filled in last, so a "%1" within it stays as written.
    headings << QString("%1: %2").arg(static_cast<qulonglong>(c + 1)).arg(name);
  }
  rows_->setHorizontalHeaderLabels(headings);
  // A row shorter than the table gets no items for its missing fields, and those cells stay blank.
  for (std::size_t r = 0; r < log.first_rows.size(); ++r)
    for (std::size_t c = 0; c < log.first_rows[r].size(); ++c)
      rows_->setItem(static_cast<int>(r), static_cast<int>(c),
                     new QTableWidgetItem(to_qstring(log.first_rows[r][c])));
  rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(rows_, 1);

  auto* form = new QFormLayout();
  time_ = new QComboBox(this);
  time_->setObjectName("log_time_column");
  altitude_ = new QComboBox(this);
  altitude_->setObjectName("log_altitude_column");
  // Both boxes list the columns in the table's order with nothing put before them: choice() takes
  // an entry's index plus one as the column number, so sorting or a "none" entry would shift the
  // result.
  for (QComboBox* box : {time_, altitude_})
    for (const QString& h : headings) box->addItem(h);
  const int guessed_time = column_index(log.header, log.time_column);
  const int guessed_altitude = column_index(log.header, log.altitude_column);
  time_->setCurrentIndex(std::max(guessed_time, 0));
  // Without a guess the second column is preselected, as time falls back to the first. With three
  // columns this gives min(1, 2) = 1; with a single column, min(1, 0) = 0.
  altitude_->setCurrentIndex(guessed_altitude >= 0 ? guessed_altitude
                                                   : std::min(1, std::max(0, time_->count() - 1)));
  unit_ = new QComboBox(this);
  unit_->setObjectName("log_unit");
  // Each entry's data is the unit choice() returns, so the wording can change freely but the data
  // cannot. The first entry added is the one preselected.
  unit_->addItem("As the log says (metres when it says nothing)", QString());
  unit_->addItem("m (altitude in metres)", "m");
  unit_->addItem("ft (altitude in feet)", "ft");
  unit_->addItem("Pa (pressure)", "Pa");
  unit_->addItem("hPa, mbar (pressure)", "hPa");
  unit_->addItem("kPa (pressure)", "kPa");
  form->addRow("&Time column:", time_);
  form->addRow("&Altitude or pressure column:", altitude_);
  form->addRow("&Unit:", unit_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(720, 420);
}

LogChoice LogImportDialog::choice() const {
  LogChoice c;
  // Index 0 gives "1". A box without entries has index -1, and its field then stays as LogChoice
  // sets it up.
  if (time_->currentIndex() >= 0) c.time_column = std::to_string(time_->currentIndex() + 1);
  if (altitude_->currentIndex() >= 0)
    c.altitude_column = std::to_string(altitude_->currentIndex() + 1);
  c.unit = unit_->currentData().toString().toStdString();
  return c;
}

}  // namespace orvplot
