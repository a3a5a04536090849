// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/comparison_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "orvplot/csv_export.h"

namespace orvplot {
namespace {

// A figure, the quantity it is shown as (for its unit) and its heading.
struct Figure {
  std::optional<Quantity> quantity;  // none: seconds
  const char* heading;
};
// The order here is the column order of the table and must match the list in figures(): a new
// entry needs its stat at the same place there, or values land under another heading and unit.
constexpr Figure kFigures[] = {
    {Quantity::kAltitude, "Apogee"},
    {std::nullopt, "Time to apogee"},
    {Quantity::kVelocity, "Max velocity"},
    {Quantity::kAcceleration, "Max acceleration"},
    {Quantity::kAltitude, "Burnout altitude"},
    {Quantity::kVelocity, "Descent under drogue"},
    {Quantity::kVelocity, "Descent under main"},
};
constexpr std::size_t kFigureCount = std::size(kFigures);

// The figures of a flight in the order of kFigures; none at all for a flight without
// data (its zeros are no apogee).
std::array<std::optional<double>, kFigureCount> figures(const ComparisonRow& row, bool has_data) {
  if (!has_data) return {};
  const FlightStats& s = row.stats;
  return {s.apogee_m,           s.apogee_time_s,      s.max_velocity_mps, s.max_acceleration_mps2,
          s.burnout_altitude_m, s.drogue_descent_mps, s.main_descent_mps};
}

QString fixed(double v, int decimals) { return QString::fromStdString(fixed_text(v, decimals)); }

// Judges the rounded text, not v, so a difference that rounds to nothing gets no plus: at one
// decimal 12.34 gives "+12.3" but 0.04 gives "0.0".
QString signed_fixed(double v, int decimals) {
  const QString s = fixed(v, decimals);
  return s.startsWith('-') ||
                 std::all_of(s.begin(), s.end(), [](QChar c) { return c == '0' || c == '.'; })
             ? s
             : "+" + s;
}

}  // namespace

// Keeps the order of the set, which matters because the first row is the one the others are
// compared with.
std::vector<ComparisonRow> comparison_rows(const std::vector<ComparisonFigures>& figures) {
  std::vector<ComparisonRow> rows;
  rows.reserve(figures.size());
  for (const ComparisonFigures& f : figures)
    rows.push_back({QString::fromStdString(f.name), f.stats, f.has_data});
  return rows;
}

// Each line has 1 + 3 * 7 = 22 cells: the name, then value, absolute difference and per cent for
// each figure. shown_table relies on this stride of three, so a cell without a value is left empty
// rather than dropped.
std::vector<QStringList> comparison_table(const std::vector<ComparisonRow>& rows,
                                          UnitSystem units) {
  std::vector<QStringList> table;
  QStringList heading{"Flight"};
  for (const Figure& f : kFigures) {
    const QString unit =
        f.quantity ? QString::fromStdString(unit_label(*f.quantity, units)) : QString("s");
    // The "(%)" of the third heading stays as written, since arg only replaces a % that a digit
    // follows.
    heading << QString("%1 (%2)").arg(f.heading, unit)
            << QString("%1 diff. (%2)").arg(f.heading, unit)
            << QString("%1 diff. (%)").arg(f.heading);
  }
  table.push_back(heading);
  if (rows.empty()) return table;
  // The reference for the whole table: when the first flight has no data, no row gets a
  // difference.
  const auto first = figures(rows.front(), rows.front().has_data);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    QStringList line{rows[r].name};
    const auto mine = figures(rows[r], rows[r].has_data);
    for (std::size_t k = 0; k < kFigureCount; ++k) {
      const Figure& f = kFigures[k];
      const double factor = f.quantity ? unit_factor(*f.quantity, units) : 1.0;
      const int decimals = f.quantity ? 1 : 2;
      // The product is tested, not the figure alone, because scaling can push a huge finite value
      // to infinity.
      const bool finite = mine[k] && std::isfinite(*mine[k] * factor);
      line << (finite ? fixed(*mine[k] * factor, decimals) : QString());
      // Taken on the SI figures; only the absolute part is scaled afterwards, as the per cent is
      // the same in either unit system.
      const Difference d = difference(first[k], mine[k]);
      // A per cent appears only beside an absolute difference, while an absolute difference can
      // stand alone; shown_table handles both.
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
  // The quoting works on single chars, so the separator has to be a Latin-1 character; toLatin1
  // gives 0 for others.
  const char sep = separator.toLatin1();
  for (const QStringList& line : table) {
    QStringList cells;
    // The first cell names the flight (free text from a file); the others are headings
    // and numbers, whose sign stays a sign.
    for (qsizetype c = 0; c < line.size(); ++c) {
      const std::string cell = line[c].toStdString();
      cells << QString::fromStdString(c == 0 ? csv_text_cell(cell, sep) : csv_quoted(cell, sep));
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
  // The shortcut letter is V, since C belongs to the copy button.
  auto* export_button = new QPushButton("Export CS&V...", this);
  export_button->setObjectName("comparison_export");
  buttons->addWidget(copy_button);
  buttons->addWidget(export_button);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(copy_button, &QPushButton::clicked, this, &ComparisonPanel::copy);
  connect(export_button, &QPushButton::clicked, this, &ComparisonPanel::export_requested);
}

// Folds the three cells of each figure into two, so 22 columns become 15. The heading's length
// sets the count for every line, so each line must be as long as the heading or the indexing runs
// past its end.
std::vector<QStringList> shown_table(const std::vector<QStringList>& table) {
  std::vector<QStringList> shown;
  if (table.empty()) return shown;
  const QStringList& heading = table.front();
  // (22 - 1) / 3 = 7 figures. Figure k has its value at 1 + 3k, its difference at 2 + 3k and its
  // per cent at 3 + 3k: 7, 8 and 9 for k = 2.
  const int figures = static_cast<int>((heading.size() - 1) / 3);
  QStringList head{heading[0]};
  for (int k = 0; k < figures; ++k) head << heading[1 + 3 * k] << "diff.";
  shown.push_back(head);
  for (std::size_t r = 1; r < table.size(); ++r) {
    const QStringList& line = table[r];
    QStringList cells{line[0]};
    for (int k = 0; k < figures; ++k) {
      const QString& diff = line[2 + 3 * k];
      const QString& pct = line[3 + 3 * k];
      // Without a per cent the bare difference is shown, which may itself be empty, so no cell
      // ends in empty brackets.
      cells << line[1 + 3 * k] << (pct.isEmpty() ? diff : QString("%1 (%2 %)").arg(diff, pct));
    }
    shown.push_back(cells);
  }
  return shown;
}

// Works out type size, column widths and height first and paints only afterwards, so a measuring
// call with the same arguments returns the height that painting will. The font is a copy, and the
// painter's state is restored at the end. Without lines or an active device the result is 0.
double print_table(QPainter& painter, const std::vector<QStringList>& shown, QFont font,
                   QPointF top_left, double width, double max_height, bool paint) {
  if (shown.empty() || !painter.device()) return 0.0;
  // The smallest type a printout still reads in.
  constexpr double kMinPoints = 4.0;
  const qsizetype columns = shown.front().size();
  std::vector<double> widths;
  double line = 0.0, gap = 0.0, height = 0.0;
  // Text does not shrink exactly in step with its point size, so the fit is approached by
  // measuring and shrinking, in four rounds at most. Type at kMinPoints is not shrunk further, so
  // a very large table can still exceed the limits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain_metrics(font, painter.device());
    const QFontMetricsF bold_metrics(bold, painter.device());
    gap = plain_metrics.averageCharWidth() * 1.5;
    line = bold_metrics.height() * 1.35;
    widths.assign(static_cast<std::size_t>(columns), 0.0);
    // The heading is measured in bold because it is painted in bold; plain metrics would make its
    // columns too narrow.
    for (std::size_t r = 0; r < shown.size(); ++r)
      for (qsizetype c = 0; c < std::min(columns, shown[r].size()); ++c)
        widths[static_cast<std::size_t>(c)] =
            std::max(widths[static_cast<std::size_t>(c)],
                     (r == 0 ? bold_metrics : plain_metrics).horizontalAdvance(shown[r][c]));
    double total = gap * static_cast<double>(columns - 1);
    for (double w : widths) total += w;
    height = line * static_cast<double>(shown.size());
    // The tighter limit decides: a total of 1000 for a width of 800 gives 0.8, a height of 300 for
    // 270 gives 0.9, so 10 point type becomes 10 * 0.8 * 0.98 = 7.84.
    const double fit = std::min(total > width ? width / total : 1.0,
                                height > max_height ? max_height / height : 1.0);
    if (fit >= 1.0 || font.pointSizeF() <= kMinPoints) break;
    font.setPointSizeF(std::max(kMinPoints, font.pointSizeF() * fit * 0.98));
  }
  if (!paint) return height;
  painter.save();
  painter.setPen(Qt::black);
  for (std::size_t r = 0; r < shown.size(); ++r) {
    QFont f = font;
    f.setBold(r == 0);
    painter.setFont(f);
    double x = top_left.x();
    const double y = top_left.y() + line * static_cast<double>(r);
    for (qsizetype c = 0; c < std::min(columns, shown[r].size()); ++c) {
      const double w = widths[static_cast<std::size_t>(c)];
      // Names left, figures right: the digits of a column line up.
      painter.drawText(QRectF(x, y, w, line),
                       (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, shown[r][c]);
      x += w + gap;
    }
    if (r == 0)
      painter.drawLine(QPointF(top_left.x(), y + line),
                       QPointF(std::min(x, top_left.x() + width), y + line));
  }
  painter.restore();
  return height;
}

void ComparisonPanel::set_rows(const std::vector<ComparisonRow>& rows, UnitSystem units) {
  table_ = comparison_table(rows, units);
  // On screen each figure takes two columns, its value and its difference to the first
  // flight as "-48.2 (-12.3 %)": the table stays narrow enough to read beside the plot.
  // The clipboard and the CSV keep the numbers in cells of their own.
  const std::vector<QStringList> shown = shown_table(table_);
  // There is a heading even without flights, so front() is valid and the row count below is at
  // least 0.
  const QStringList& heading = shown.front();
  // Two columns per figure here, against three in table_: (15 - 1) / 2 = 7, with the differences
  // in columns 2, 4 and so on up to 14.
  const int figures = static_cast<int>((heading.size() - 1) / 2);
  view_->clear();
  view_->setColumnCount(static_cast<int>(heading.size()));
  view_->setRowCount(static_cast<int>(shown.size()) - 1);
  // This creates the header items, so it must come before the tooltips: after clear()
  // horizontalHeaderItem would return null.
  view_->setHorizontalHeaderLabels(heading);
  for (int k = 0; k < figures; ++k)
    view_->horizontalHeaderItem(2 + 2 * k)->setToolTip(
        "Difference to the first flight, and in per cent of its value");
  for (std::size_t r = 1; r < shown.size(); ++r) {
    const QStringList& line = shown[r];
    const int row = static_cast<int>(r) - 1;
    // The widget owns the items it is given and deletes them at the next clear().
    view_->setItem(row, 0, new QTableWidgetItem(line[0]));
    for (int c = 1; c < line.size(); ++c) {
      auto* item = new QTableWidgetItem(line[c]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      view_->setItem(row, c, item);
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
  // Only an upper limit: the layout may give the panel less, and the table then scrolls.
  setMaximumHeight(height + 2);
}

void ComparisonPanel::copy() const {
  // Reads table_, not the widget, so the selection plays no part and the whole table is copied,
  // with the per cent in cells of their own.
  QApplication::clipboard()->setText(comparison_text(table_, '\t'));
}

}  // namespace orvplot
