// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison under the plot when it shows several flights: per flight the apogee,
// the time to apogee, the maximum velocity and acceleration, the burnout altitude and
// the descent rates under drogue and main, each with its difference to the first flight (absolute
// and in per cent), in the units chosen for the plot. The same table is copied to the clipboard
// (tab-separated, for a spreadsheet) and exported as CSV.
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "orvplot/flight_set.h"
#include "orvplot/flight_stats.h"
#include "orvplot/plot_units.h"

class QPainter;
class QTableWidget;
class QPushButton;

namespace orvplot {

// One flight's line: its name and figures (SI).
struct ComparisonRow {
  QString name;
  FlightStats stats;
  bool has_data = true;
};

// The set's comparison figures as the table's rows.
std::vector<ComparisonRow> comparison_rows(const std::vector<ComparisonFigures>& figures);

// The table as text: the heading line, then one line per flight. Differences of the
// first flight to itself and of a figure either side lacks are empty cells; a per cent
// of a first value of zero is empty too (it has no size to be a part of). A flight
// with no data has empty cells throughout.
std::vector<QStringList> comparison_table(const std::vector<ComparisonRow>& rows, UnitSystem units);
// The table with `separator` between cells; a cell that holds the separator, a quote
// or a line break is quoted as CSV does it, and a flight's name that a spreadsheet
// would take for a formula is kept text (csv_text_cell).
QString comparison_text(const std::vector<QStringList>& table, QChar separator);

// The table as the panel and a printout show it: per figure its value and its
// difference to the first flight with the per cent beside it, "-48.2 (-12.3 %)", so that
// it reads beside the plot; the heading first.
std::vector<QStringList> shown_table(const std::vector<QStringList>& table);

// The shown table as lines of text on the painter's device from `top_left` (device
// units), in `font` or smaller: shrunk as far as it takes to fit `width` and
// `max_height`. Paints it when `paint` (else only measures) and returns the height it
// takes.
double print_table(QPainter& painter, const std::vector<QStringList>& shown, QFont font,
                   QPointF top_left, double width, double max_height, bool paint);

class ComparisonPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ComparisonPanel(QWidget* parent = nullptr);

  void set_rows(const std::vector<ComparisonRow>& rows, UnitSystem units);
  const std::vector<QStringList>& table() const { return table_; }
  QTableWidget* table_widget() const { return view_; }
  // Puts the table on the clipboard as tab-separated text.
  void copy() const;

 signals:
  // "Export CSV..." was pressed; the window asks where to.
  void export_requested();

 private:
  QTableWidget* view_ = nullptr;
  std::vector<QStringList> table_;
};

}  // namespace orvplot
