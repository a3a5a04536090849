// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/comparison_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace orvplot {
namespace {

// A figure, the quantity it is shown as (for its unit) and its heading.
struct Figure {
  std::optional<Quantity> quantity;  // none: seconds
  const char* heading;
};
constexpr Figure kFigures[] = {
    {Quantity::kAltitude, "Apogee"},           {std::nullopt, "Time to apogee"},
    {Quantity::kVelocity, "Max velocity"},     {Quantity::kAcceleration, "Max acceleration"},
    {Quantity::kAltitude, "Burnout altitude"},
};
constexpr std::size_t kFigureCount = std::size(kFigures);

// The figures of a flight in the order of kFigures; none at all for a flight without
// data (its zeros are no apogee).
std::array<std::optional<double>, kFigureCount> figures(const ComparisonRow& row, bool has_data) {
  if (!has_data) return {};
  const FlightStats& s = row.stats;
  return {s.apogee_m, s.apogee_time_s, s.max_velocity_mps, s.max_acceleration_mps2,
          s.burnout_altitude_m};
}

QString fixed(double v, int decimals) { return QString::fromStdString(fixed_text(v, decimals)); }

QString signed_fixed(double v, int decimals) {
  const QString s = fixed(v, decimals);
  return s.startsWith('-') ||
                 std::all_of(s.begin(), s.end(), [](QChar c) { return c == '0' || c == '.'; })
             ? s
             : "+" + s;
}

}  // namespace

std::vector<QStringList> comparison_table(const std::vector<ComparisonRow>& rows,
                                          UnitSystem units) {
  std::vector<QStringList> table;
  QStringList heading{"Flight"};
  for (const Figure& f : kFigures) {
    const QString unit =
        f.quantity ? QString::fromStdString(unit_label(*f.quantity, units)) : QString("s");
    heading << QString("%1 (%2)").arg(f.heading, unit)
            << QString("%1 diff. (%2)").arg(f.heading, unit)
            << QString("%1 diff. (%)").arg(f.heading);
  }
  table.push_back(heading);
  if (rows.empty()) return table;
  const auto first = figures(rows.front(), rows.front().has_data);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    QStringList line{rows[r].name};
    const auto mine = figures(rows[r], rows[r].has_data);
    for (std::size_t k = 0; k < kFigureCount; ++k) {
      const Figure& f = kFigures[k];
      const double factor = f.quantity ? unit_factor(*f.quantity, units) : 1.0;
      const int decimals = f.quantity ? 1 : 2;
      const bool finite = mine[k] && std::isfinite(*mine[k] * factor);
      line << (finite ? fixed(*mine[k] * factor, decimals) : QString());
      const Difference d = difference(first[k], mine[k]);
      const bool show = r > 0 && finite && d.absolute && std::isfinite(*d.absolute * factor);
      line << (show ? signed_fixed(*d.absolute * factor, decimals) : QString());
      line << (show && d.percent && std::isfinite(*d.percent) ? signed_fixed(*d.percent, 1)
                                                              : QString());
    }
    table.push_back(line);
  }
  return table;
}

QString comparison_text(const std::vector<QStringList>& table, QChar separator) {
  QString out;
  for (const QStringList& line : table) {
    QStringList cells;
    for (QString cell : line) {
      if (cell.contains(separator) || cell.contains('"') || cell.contains('\n') ||
          cell.contains('\r')) {
        cell.replace("\"", "\"\"");
        cell = "\"" + cell + "\"";
      }
      cells << cell;
    }
    out += cells.join(separator) + "\n";
  }
  return out;
}

ComparisonPanel::ComparisonPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("comparison");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QTableWidget(this);
  view_->setObjectName("comparison_table");
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  // Rows as tall as a line of text: more flights fit under the plot.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(view_, 1);
  auto* buttons = new QVBoxLayout();
  auto* copy_button = new QPushButton("&Copy table", this);
  copy_button->setObjectName("comparison_copy");
  copy_button->setToolTip("Copy the table to the clipboard, tab-separated for a spreadsheet");
  auto* export_button = new QPushButton("Export CS&V...", this);
  export_button->setObjectName("comparison_export");
  buttons->addWidget(copy_button);
  buttons->addWidget(export_button);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(copy_button, &QPushButton::clicked, this, &ComparisonPanel::copy);
  connect(export_button, &QPushButton::clicked, this, &ComparisonPanel::export_requested);
}

void ComparisonPanel::set_rows(const std::vector<ComparisonRow>& rows, UnitSystem units) {
  table_ = comparison_table(rows, units);
  // On screen each figure takes two columns, its value and its difference to the first
  // flight as "-48.2 (-12.3 %)": the table stays narrow enough to read beside the plot.
  // The clipboard and the CSV keep the numbers in cells of their own.
  const QStringList& heading = table_.front();
  const int figures = static_cast<int>((heading.size() - 1) / 3);
  view_->clear();
  view_->setColumnCount(1 + 2 * figures);
  view_->setRowCount(static_cast<int>(table_.size()) - 1);
  QStringList shown{heading[0]};
  for (int k = 0; k < figures; ++k) shown << heading[1 + 3 * k] << "diff.";
  view_->setHorizontalHeaderLabels(shown);
  for (int k = 0; k < figures; ++k)
    view_->horizontalHeaderItem(2 + 2 * k)->setToolTip(
        "Difference to the first flight, and in per cent of its value");
  for (std::size_t r = 1; r < table_.size(); ++r) {
    const QStringList& line = table_[r];
    const int row = static_cast<int>(r) - 1;
    view_->setItem(row, 0, new QTableWidgetItem(line[0]));
    for (int k = 0; k < figures; ++k) {
      const QString& diff = line[2 + 3 * k];
      const QString& pct = line[3 + 3 * k];
      const QString cells[2] = {line[1 + 3 * k],
                                pct.isEmpty() ? diff : QString("%1 (%2 %)").arg(diff, pct)};
      for (int j = 0; j < 2; ++j) {
        auto* item = new QTableWidgetItem(cells[j]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        view_->setItem(row, 1 + 2 * k + j, item);
      }
    }
  }
  // No taller than every flight needs: the plot above gets the rest.
  // (The header and scroll bar as the style draws them, which can be taller than
  // their size hints.)
  view_->resizeColumnsToContents();
  int height = std::max(view_->horizontalHeader()->sizeHint().height(),
                        view_->horizontalHeader()->height()) +
               2 * view_->frameWidth() +
               std::max(view_->horizontalScrollBar()->sizeHint().height(),
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_));
  for (int r = 0; r < view_->rowCount(); ++r) height += view_->rowHeight(r);
  setMaximumHeight(height + 2);
}

void ComparisonPanel::copy() const {
  QApplication::clipboard()->setText(comparison_text(table_, '\t'));
}

}  // namespace orvplot
