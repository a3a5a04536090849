// SPDX-License-Identifier: GPL-3.0-or-later
// The question File > "Import altimeter log..." asks when the reader could not choose a
// log's columns with confidence or refused a log whose rows it saw, and "Import altimeter
// log with columns..." always asks: the reader's reason, the header and the first rows as
// read, and a choice of the time column, the altitude (or pressure) column and its unit.
#pragma once

#include <QDialog>

#include "orvplot/altimeter_log.h"

class QComboBox;
class QTableWidget;

namespace orvplot {

class LogImportDialog : public QDialog {
  Q_OBJECT

 public:
  // `log` is the reader's first attempt: its header, first rows and guessed columns.
  LogImportDialog(const QString& file_name, const LogResult& log, QWidget* parent = nullptr);

  // The columns as 1-based numbers (a header may name two columns alike), the unit as
  // the reader takes it ("" for the reader's own choice).
  LogChoice choice() const;

 private:
  QComboBox* time_ = nullptr;
  QComboBox* altitude_ = nullptr;
  QComboBox* unit_ = nullptr;
  QTableWidget* rows_ = nullptr;
};

}  // namespace orvplot
