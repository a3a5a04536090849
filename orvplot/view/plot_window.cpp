// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/plot_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QProgressDialog>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/help.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/qt_values.h"
#include "common/version.h"
#include "orvplot/axis_scale.h"
#include "orvplot/csv_export.h"
#include "orvplot/plot_layout.h"
#include "orvplot/view/chart_view.h"
#include "orvplot/view/comparison_panel.h"

namespace orvplot {
namespace {

using common::qtview::markup_escaped;
using common::qtview::to_qcolor;

// Ticks per axis: few enough that four axes of labels stay readable.
constexpr int kTickIntervals = 6;
// Wait this long after the last change before reading: zeniloft writes the file in
// pieces during a run, then color.set after it.
constexpr int kReloadDelayMs = 400;
// The narrowest time span a zoom may show, in data steps.
constexpr double kMinSpanSteps = 4.0;
constexpr int kFallbackColumns = 1000;
// Curves are drawn antialiased while the time range shown holds at most this many
// lines of the file per pixel column.
constexpr std::size_t kSmoothLinesPerColumn = 2;
// Points are drawn inside this size: ten times the widest axis, so a point beyond it
// is still off the plot and its distance from any axis end a finite number.
constexpr double kDrawLimit = 10 * kAxisLimit;

// What the empty plot area says: before any file, and when a file gave no data (the
// notice above the plot says why).
const char* const kNoFileHint =
    "No flight shown.\n\nFile > Open... to show a flight (a data-point file such as "
    "ZLOUTPUT.PRN).";
const char* const kNoDataHint =
    "Nothing to show from this file.\n\nFile > Open... to show another flight.";

bool is_dark(const QColor& c) { return c.lightness() < 110; }

QString axis_title(Quantity q, UnitSystem u) {
  return QString::fromStdString(quantity_name(q) + " (" + unit_label(q, u) + ")");
}

// The labels of a vertical axis sit right against its tick marks, so that "150" beside
// a right-hand axis reads as "-150": a space on the side towards the axis keeps them
// apart. A no-break space, written as an entity: the chart lays its labels out as rich
// text, where a plain space at either end would vanish.
QString label_format(const QValueAxis* axis, int digits) {
  const QString number = QString("%.%1g").arg(digits);
  const QString gap("&nbsp;");
  if (axis->alignment() == Qt::AlignLeft) return number + gap;
  if (axis->alignment() == Qt::AlignRight) return gap + number;
  return number;
}

QString number(double value, int decimals) {
  return QString::fromStdString(fixed_text(value, decimals));
}

}  // namespace

PlotWindow::PlotWindow(QWidget* parent)
    : QMainWindow(parent),
      own_platform_(std::make_unique<common::qtview::QtPlatform>()),
      platform_(own_platform_.get()) {
  setObjectName("orvplot");
  setWindowTitle("orvplot");
  build_chart();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  notice_ = new QLabel(central);
  notice_->setObjectName("notice");
  // The notice and the read-out quote files and their names: shown as written.
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->setStyleSheet("QLabel { background: #fff3cd; color: #6b3d00; padding: 4px; }");
  notice_->hide();
  readout_ = new QLabel(central);
  readout_->setObjectName("readout");
  readout_->setTextFormat(Qt::PlainText);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  comparison_ = new ComparisonPanel(central);
  comparison_->hide();  // shown with a second flight (update_comparison)
  connect(comparison_, &ComparisonPanel::export_requested, this, [this] {
    export_dialog("Export comparison", "CSV files (*.csv)", "csv",
                  &PlotWindow::export_comparison_csv);
  });
  // Says what to do once there is a flight to point at (see show_data).
  // The comparison shares the height with the plot; the user can move the line between.
  auto* plot = new QWidget(central);
  auto* plot_layout = new QVBoxLayout(plot);
  plot_layout->setContentsMargins(0, 0, 0, 0);
  plot_layout->addWidget(view_, 1);
  plot_layout->addWidget(readout_);
  split_ = new QSplitter(Qt::Vertical, central);
  split_->setObjectName("plot_and_comparison");
  split_->setChildrenCollapsible(false);
  // However small the window, the plot keeps room for its axes and some curve.
  plot->setMinimumHeight(220);
  split_->addWidget(plot);
  split_->addWidget(comparison_);
  split_->setStretchFactor(0, 4);
  split_->setStretchFactor(1, 1);
  layout->addWidget(notice_);
  layout->addWidget(split_, 1);
  setCentralWidget(central);
  build_actions();
  // The usual size, or nine tenths of a smaller screen (a large scale factor makes
  // any screen small).
  QSize size(1000, 650);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);

  reload_timer_.setSingleShot(true);
  reload_timer_.setInterval(kReloadDelayMs);
  connect(&reload_timer_, &QTimer::timeout, this, &PlotWindow::on_file_event);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reload_timer_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          [this] { reload_timer_.start(); });
}

PlotWindow::~PlotWindow() = default;

const FlightData& PlotWindow::data() const {
  static const FlightData kNone;
  return set_.empty() ? kNone : flight_at(0).data;
}

const std::vector<Marker>& PlotWindow::markers() const {
  static const std::vector<Marker> kNone;
  return set_.empty() ? kNone : flight_at(0).markers;
}

QLineSeries* PlotWindow::series(Quantity q) const {
  return set_.empty() ? nullptr : flight_at(0).series[static_cast<int>(q)];
}

void PlotWindow::build_chart() {
  chart_ = new QChart();
  chart_->legend()->setAlignment(Qt::AlignTop);
  // A short stroke of the curve itself: a flight is told by its line style.
  chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  chart_->setAnimationOptions(QChart::NoAnimation);
  // The plot gets the height: no frame inside the view and narrow margins, which on a
  // small or strongly scaled screen leave the axes room for their whole titles.
  chart_->layout()->setContentsMargins(0, 0, 0, 0);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(6, 4, 6, 4));

  time_axis_ = new QValueAxis(chart_);
  time_axis_->setObjectName("time_axis");
  time_axis_->setTitleText("Time (s)");
  time_axis_->setLabelFormat("%.6g");
  time_axis_->setTickType(QValueAxis::TicksDynamic);
  time_axis_->setTickAnchor(0.0);
  chart_->addAxis(time_axis_, Qt::AlignBottom);

  const Qt::Alignment sides[4] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
  for (Quantity q : kQuantities) {
    const int i = static_cast<int>(q);
    auto* axis = new QValueAxis(chart_);
    axis->setObjectName(QString::fromStdString(quantity_name(q)).toLower() + "_axis");
    axis->setLabelFormat("%.6g");
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    // One grid is enough; the other axes' ticks would only cross it.
    axis->setGridLineVisible(q == Quantity::kAltitude);
    axis->setMinorGridLineVisible(false);
    chart_->addAxis(axis, sides[i]);
    value_axes_[i] = axis;
    connect(axis, &QValueAxis::rangeChanged, this, [this, axis] {
      update_ticks(axis);
      place_marker_labels();
    });
  }

  altitude_marks_ = new QScatterSeries(chart_);
  velocity_marks_ = new QScatterSeries(chart_);
  for (QScatterSeries* marks : {altitude_marks_, velocity_marks_}) {
    marks->setMarkerSize(10);
    marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    chart_->addSeries(marks);
    marks->attachAxis(time_axis_);
    for (QLegendMarker* m : chart_->legend()->markers(marks)) m->setVisible(false);
  }
  altitude_marks_->attachAxis(value_axes_[0]);
  velocity_marks_->attachAxis(value_axes_[1]);

  cursor_line_ = new QGraphicsLineItem(chart_);
  cursor_line_->setZValue(20);
  cursor_line_->hide();

  connect(time_axis_, &QValueAxis::rangeChanged, this, [this] {
    update_ticks(time_axis_);
    update_curves();
    place_marker_labels();
    // A zoom moves the times under a pointer that stays where it was: the read-out
    // names the time under it now.
    if (pointer_in_plot_) on_hover(pointer_scene_);
  });
  connect(chart_, &QChart::plotAreaChanged, this, [this] {
    update_curves();
    place_marker_labels();
    place_hint();
    keep_axis_titles_whole();
  });

  // No axes and no legend until there is a flight to lay them out against (see
  // show_data); until then the plot area says how to get one.
  time_axis_->setVisible(false);
  for (QValueAxis* axis : value_axes_) axis->setVisible(false);
  chart_->legend()->setVisible(false);
  hint_ = new QGraphicsSimpleTextItem(chart_);
  hint_->setZValue(25);
  QFont hint_font = hint_->font();
  hint_font.setPointSizeF(hint_font.pointSizeF() * 1.3);
  hint_->setFont(hint_font);
  set_hint(kNoFileHint);

  view_ = new ChartView(chart_, this);
  view_->setObjectName("chart_view");
  connect(view_, &ChartView::hovered, this, &PlotWindow::on_hover);
  connect(view_, &ChartView::left, this, [this] {
    pointer_in_plot_ = false;
    cursor_line_->hide();
  });
  connect(view_, &ChartView::wheel_zoom, this, &PlotWindow::on_wheel);
  apply_colors();
  apply_units();
}

void PlotWindow::build_actions() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* open = file->addAction("&Open...", this, &PlotWindow::open_dialog);
  open->setObjectName("action_open");
  open->setShortcut(QKeySequence::Open);
  QAction* add = file->addAction("&Add flight...", this, &PlotWindow::add_flight_dialog);
  add->setObjectName("action_add_flight");
  add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  QAction* import_log =
      file->addAction("&Import altimeter log...", this, &PlotWindow::import_log_dialog);
  import_log->setObjectName("action_import_log");
  import_log->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  QAction* import_log_columns = file->addAction("Import altimeter log with &columns...", this,
                                                &PlotWindow::import_log_columns_dialog);
  import_log_columns->setObjectName("action_import_log_columns");
  QAction* reload_action = file->addAction("&Reload", this, &PlotWindow::reload);
  reload_action->setObjectName("action_reload");
  reload_action->setShortcut(QKeySequence::Refresh);
  save_reference_action_ =
      file->addAction("Save &reference as...", this, &PlotWindow::save_reference_dialog);
  save_reference_action_->setObjectName("action_save_reference");
  save_reference_action_->setEnabled(false);
  file->addSeparator();
  QAction* print = file->addAction("&Print...", this, &PlotWindow::print_dialog);
  print->setObjectName("action_print");
  print->setShortcut(QKeySequence::Print);
  file->addAction("&Flight report...", this, &PlotWindow::report_dialog)
      ->setObjectName("action_flight_report");
  QAction* png = file->addAction("Export &PNG...", this, [this] {
    export_dialog("Export PNG", "PNG images (*.png)", "png", &PlotWindow::export_png);
  });
  png->setObjectName("action_export_png");
  QAction* sized =
      file->addAction("Export image at si&ze...", this, &PlotWindow::export_size_dialog);
  sized->setObjectName("action_export_size");
  QAction* svg = file->addAction("Export &SVG...", this, [this] {
    export_dialog("Export SVG", "SVG drawings (*.svg)", "svg", &PlotWindow::export_svg);
  });
  svg->setObjectName("action_export_svg");
  QAction* csv = file->addAction("Export &CSV...", this, [this] {
    export_dialog("Export CSV", "CSV files (*.csv)", "csv", &PlotWindow::export_csv);
  });
  csv->setObjectName("action_export_csv");
  QAction* pdf = file->addAction("Export P&DF...", this, [this] {
    export_dialog("Export PDF", "PDF documents (*.pdf)", "pdf", &PlotWindow::export_pdf);
  });
  pdf->setObjectName("action_export_pdf");
  file->addSeparator();
  QAction* quit = file->addAction("&Quit", this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* view = menuBar()->addMenu("&View");
  QAction* reset = view->addAction("&Reset zoom", this, &PlotWindow::reset_zoom);
  reset->setObjectName("action_reset_zoom");
  reset->setShortcuts({QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_0)});
  reset->setToolTip("The ascents: up to a little after the later apogee");
  QAction* whole = view->addAction("&Whole flight", this, &PlotWindow::whole_flight);
  whole->setObjectName("action_whole_flight");
  whole->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Home));
  whole->setToolTip("Every flight from its first sample to its last, descent and pad included");
  QAction* zoom_in = view->addAction(
      "Zoom &in", this, [this] { zoom_time(0.5, (time_axis_->min() + time_axis_->max()) / 2); });
  zoom_in->setObjectName("action_zoom_in");
  zoom_in->setShortcut(QKeySequence::ZoomIn);
  QAction* zoom_out = view->addAction(
      "Zoom &out", this, [this] { zoom_time(2.0, (time_axis_->min() + time_axis_->max()) / 2); });
  zoom_out->setObjectName("action_zoom_out");
  zoom_out->setShortcut(QKeySequence::ZoomOut);
  view->addSeparator();
  QAction* keep = view->addAction("&Keep as reference", this, [this] {
    if (!keep_reference()) statusBar()->showMessage("There is no flight to keep.", 5000);
  });
  keep->setObjectName("action_keep_reference");
  keep->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  keep->setToolTip("Keep a copy of the flight shown: the next run is drawn over it");
  view->addSeparator();
  auto* group = new QActionGroup(this);
  metric_action_ = view->addAction("&Metric units (m, m/s, kg)", this, [this] {
    units_chosen_ = true;
    set_units(UnitSystem::kMetric);
  });
  imperial_action_ = view->addAction("&Imperial units (ft, mph, lb)", this, [this] {
    units_chosen_ = true;
    set_units(UnitSystem::kImperial);
  });
  metric_action_->setObjectName("action_metric");
  imperial_action_->setObjectName("action_imperial");
  for (QAction* a : {metric_action_, imperial_action_}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  metric_action_->setChecked(units_ == UnitSystem::kMetric);
  imperial_action_->setChecked(units_ == UnitSystem::kImperial);
  view->addSeparator();
  for (Quantity q : kQuantities) {
    const QString name = QString::fromStdString(quantity_name(q));
    QAction* a = view->addAction("Show " + name.toLower());
    a->setObjectName("action_show_" + name.toLower());
    a->setCheckable(true);
    a->setChecked(true);
    connect(a, &QAction::toggled, this, [this, q](bool on) { set_curve_visible(q, on); });
    curve_actions_[static_cast<int>(q)] = a;
  }
  view->addSeparator();
  flights_menu_ = view->addMenu("&Flights");
  flights_menu_->setObjectName("menu_flights");
  rebuild_flights_menu();

  QMenu* help = menuBar()->addMenu("&Help");
  QAction* contents = help->addAction("&Contents", this, &PlotWindow::show_manual);
  contents->setObjectName("action_help_contents");
  contents->setShortcut(QKeySequence::HelpContents);
  QAction* about = help->addAction(
      "&About orvplot", this, [this] { QMessageBox::about(this, "About orvplot", about_text()); });
  about->setObjectName("action_about");

  QToolBar* bar = addToolBar("Plot");
  bar->setObjectName("toolbar");
  bar->setMovable(false);
  for (QAction* a : {open, add, reset, zoom_in, zoom_out, keep, png, csv}) bar->addAction(a);
  view->addSeparator();
  view->addAction("Mouse: wheel zooms time, left drag zooms a rectangle, right drag pans")
      ->setEnabled(false);
}

void PlotWindow::show_manual() {
  // orvplot has no help viewer of its own: the manual opens in the desktop's viewer.
  common::open_help(*platform_, {}, kManualFile);
}

void PlotWindow::show_failure(const QString& title, const QString& text) {
  common::report_error(*platform_, common::qtview::to_model_text(text),
                       common::qtview::to_model_text(title));
}

QString PlotWindow::about_text() {
  return QString::fromStdString(
      "orvplot " + common::format_number(common::version_number(common::Version{}), "#.00") +
      "\n\nThe flight graph of zeniloft: altitude, velocity, acceleration and mass of a "
      "flight's data-point file (ZLOUTPUT.PRN) against time, several flights and "
      "altimeter logs compared.\n\n"
      "Licence: GPL-3.0-or-later (GNU General Public License, version 3 or any later "
      "version).");
}

void PlotWindow::update_title() {
  const Flight* first = primary_file();
  if (!first) {
    setWindowTitle(set_.empty() ? "orvplot" : "orvplot - " + shown_name(flight_at(0)));
    chart_->setTitle({});
    return;
  }
  const QString title = flight_title(first->data.title);
  QString caption = "orvplot - " + QString::fromStdString(first->file_name);
  if (set_.size() > 1)
    caption += QString(" and %1 more").arg(static_cast<qulonglong>(set_.size() - 1));
  setWindowTitle(caption + (title.isEmpty() ? "" : " - " + title));
  // The chart lays its title out as rich text: line 1 of the file shows as written.
  chart_->setTitle(markup_escaped(title));
}

void PlotWindow::show_data() {
  // Without data the chart has nothing to lay its axes out against (it would pile
  // their titles up in a corner): they are shown with a flight only.
  bool any = false;
  for (Flight* f : flights()) any = any || !f->data.empty();
  time_axis_->setVisible(any);
  chart_->legend()->setVisible(any);
  lay_out_flights();
  for (Quantity q : kQuantities) set_curve_visible(q, curve_visible(q));
  set_hint(any ? QString() : set_.empty() ? kNoFileHint : kNoDataHint);
  metric_action_->setChecked(units_ == UnitSystem::kMetric);
  imperial_action_->setChecked(units_ == UnitSystem::kImperial);
  apply_colors();
  apply_units();
  update_markers();
  reset_zoom();
  cursor_line_->hide();
  readout_->setText(any ? "Point at the plot to read the values at that time." : QString());
  update_title();
  rebuild_flights_menu();
  update_comparison();
}

void PlotWindow::drop_series(Flight& f) {
  for (QLineSeries*& s : f.series) {
    if (s) {
      chart_->removeSeries(s);
      delete s;
      s = nullptr;
    }
  }
  if (f.legend_entry) {
    chart_->removeSeries(f.legend_entry);
    delete f.legend_entry;
    f.legend_entry = nullptr;
  }
}

void PlotWindow::lay_out_flights() {
  // A reload keeps the curves as they are laid out and only gives them new points; a
  // flight added, removed or kept lays them all out anew.
  if (!relayout_) return;
  relayout_ = false;
  // Series are drawn in the order they were added: references first, so that the
  // flight read again after a run is drawn over the copy kept before it.
  for (Flight* f : flights()) drop_series(*f);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < set_.size(); ++i)
    if (flight_at(i).kind == FlightKind::kReference) order.push_back(i);
  for (std::size_t i = 0; i < set_.size(); ++i)
    if (flight_at(i).kind != FlightKind::kReference) order.push_back(i);
  const bool several = set_.size() > 1;
  for (std::size_t i : order) {
    Flight& f = flight_at(i);
    for (Quantity q : kQuantities) {
      auto* s = new QLineSeries(chart_);
      // The first flight's curves carry the quantities' legend entries; the others'
      // would only repeat them.
      s->setObjectName(QString::fromStdString(quantity_name(q)).toLower() +
                       (i == 0 ? QString() : QString("_%1").arg(i)));
      chart_->addSeries(s);
      s->attachAxis(time_axis_);
      s->attachAxis(value_axes_[static_cast<int>(q)]);
      f.series[static_cast<int>(q)] = s;
      for (QLegendMarker* m : chart_->legend()->markers(s)) {
        m->setVisible(i == 0);
        if (i == 0)
          connect(m, &QLegendMarker::clicked, this,
                  [this, q] { set_curve_visible(q, !curve_visible(q)); });
      }
    }
  }
  // With several flights each has an entry of its own: its line style and name; a
  // click hides or shows the whole flight.
  if (several) {
    for (std::size_t i = 0; i < set_.size(); ++i) {
      auto* entry = new QLineSeries(chart_);
      entry->setObjectName(QString("flight_entry_%1").arg(i));
      // Legend entries are rich text: a file's name shows as written.
      entry->setName(markup_escaped(shown_name(flight_at(i))));
      chart_->addSeries(entry);
      entry->attachAxis(time_axis_);
      entry->attachAxis(value_axes_[0]);
      flight_at(i).legend_entry = entry;
      for (QLegendMarker* m : chart_->legend()->markers(entry))
        connect(m, &QLegendMarker::clicked, this,
                [this, i] { set_flight_shown(i, !flight_at(i).shown); });
    }
  }
}

void PlotWindow::apply_colors() {
  const QColor bg = to_qcolor(colors_.background);
  const QColor ink = is_dark(bg) ? QColor(220, 220, 220) : QColor(30, 30, 30);
  const QColor grid = is_dark(bg) ? QColor(80, 80, 80) : QColor(215, 215, 215);
  chart_->setBackgroundBrush(bg);
  chart_->setPlotAreaBackgroundBrush(bg);
  chart_->setPlotAreaBackgroundVisible(true);
  chart_->setTitleBrush(ink);
  chart_->legend()->setLabelColor(ink);
  const common::Color curve[4] = {colors_.altitude, colors_.velocity, colors_.acceleration,
                                  colors_.mass};
  time_axis_->setLabelsColor(ink);
  time_axis_->setTitleBrush(ink);
  time_axis_->setGridLineColor(grid);
  time_axis_->setLinePenColor(ink);
  for (std::size_t f = 0; f < set_.size(); ++f) {
    const Flight& flight = flight_at(f);
    for (int i = 0; i < 4; ++i) {
      if (!flight.series[i]) continue;
      QColor col = to_qcolor(curve[i]);
      // A kept copy is drawn a little fainter: the eye goes to the new run.
      if (flight.kind == FlightKind::kReference) col.setAlpha(150);
      // A broken line is drawn one pixel wide: a wider one costs the painter ten times
      // as much per dash, and four flights of them would no longer follow the mouse.
      QPen pen(col);
      pen.setStyle(flight_line_style(f));
      const bool broken = pen.style() != Qt::SolidLine;
      pen.setWidthF(broken ? 1.0 : 1.6);
      pen.setCosmetic(broken);
      flight.series[i]->setPen(pen);
    }
    if (flight.legend_entry) {
      QPen pen(ink);
      pen.setWidthF(1.6);
      pen.setStyle(flight_line_style(f));
      flight.legend_entry->setPen(pen);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const QColor col = to_qcolor(curve[i]);
    value_axes_[i]->setLabelsColor(col);
    value_axes_[i]->setTitleBrush(col);
    value_axes_[i]->setLinePenColor(col);
    value_axes_[i]->setGridLineColor(grid);
  }
  altitude_marks_->setColor(to_qcolor(colors_.altitude));
  altitude_marks_->setBorderColor(ink);
  velocity_marks_->setColor(to_qcolor(colors_.velocity));
  velocity_marks_->setBorderColor(ink);
  cursor_line_->setPen(QPen(ink, 1, Qt::DashLine));
  for (auto* label : marker_labels_) label->setBrush(ink);
  hint_->setBrush(ink);
  style_legend();
}

bool PlotWindow::curve_visible(Quantity q) const {
  const QAction* a = curve_actions_[static_cast<int>(q)];
  return !a || a->isChecked();
}

void PlotWindow::set_curve_visible(Quantity q, bool visible) {
  const int i = static_cast<int>(q);
  // The View entry holds the choice, for this flight and the next: its toggled signal
  // comes back here once.
  if (curve_actions_[i] && curve_actions_[i]->isChecked() != visible) {
    curve_actions_[i]->setChecked(visible);
    return;
  }
  // A quantity is hidden on every flight at once, and a hidden flight hides all its
  // quantities: a curve shows when both its quantity and its flight are shown.
  bool any_data = false;
  for (std::size_t f = 0; f < set_.size(); ++f) {
    const Flight& flight = flight_at(f);
    if (!flight.series[i]) continue;
    flight.series[i]->setVisible(visible && flight.shown);
    any_data = any_data || flight.has(q);
    // A hidden series keeps its legend entry (to be clicked again), drawn faint.
    for (QLegendMarker* m : chart_->legend()->markers(flight.series[i])) m->setVisible(f == 0);
  }
  // The curve's own axis goes with it: its scale means nothing without the curve.
  value_axes_[i]->setVisible(visible && any_data);
  const bool first_shown = !set_.empty() && flight_at(0).shown;
  if (q == Quantity::kAltitude) altitude_marks_->setVisible(visible && first_shown);
  if (q == Quantity::kVelocity) velocity_marks_->setVisible(visible && first_shown);
  style_legend();
  place_marker_labels();
}

void PlotWindow::style_legend() {
  const QColor bg = to_qcolor(colors_.background);
  const QColor ink = is_dark(bg) ? QColor(220, 220, 220) : QColor(30, 30, 30);
  const QColor faint = is_dark(bg) ? QColor(100, 100, 100) : QColor(175, 175, 175);
  if (set_.empty()) return;
  for (Quantity q : kQuantities) {
    QLineSeries* s = flight_at(0).series[static_cast<int>(q)];
    if (!s) continue;
    const bool on = curve_visible(q);
    for (QLegendMarker* m : chart_->legend()->markers(s)) {
      m->setLabelBrush(on ? ink : faint);
      m->setBrush(on ? s->pen().color() : faint);
      m->setPen(QPen(on ? s->pen().color() : faint));
    }
  }
  for (Flight* f : flights()) {
    if (!f->legend_entry) continue;
    for (QLegendMarker* m : chart_->legend()->markers(f->legend_entry)) {
      m->setLabelBrush(f->shown ? ink : faint);
      QPen pen = f->legend_entry->pen();
      pen.setColor(f->shown ? ink : faint);
      m->setPen(pen);
      m->setBrush(Qt::NoBrush);
    }
  }
}

void PlotWindow::apply_units() {
  for (Quantity q : kQuantities) {
    const int i = static_cast<int>(q);
    value_axes_[i]->setTitleText(axis_title(q, units_));
    for (Flight* f : flights()) {
      if (!f->series[i]) continue;
      // With several flights the legend holds their names too: the quantities' entries
      // leave their units to the axes, so that every entry fits.
      const QString title =
          set_.size() > 1 ? QString::fromStdString(quantity_name(q)) : axis_title(q, units_);
      f->series[i]->setName(f == &flight_at(0) ? title
                                               : markup_escaped(shown_name(*f)) + " " + title);
    }
  }
  // A reload can rename a flight (a new run's title line).
  for (Flight* f : flights()) {
    if (!f->legend_entry) continue;
    const QString shown = markup_escaped(shown_name(*f));
    if (f->legend_entry->name() != shown) f->legend_entry->setName(shown);
  }
}

void PlotWindow::set_units(UnitSystem units) {
  if (units == units_) return;
  // Keep the part of the flight in view: scale each axis range as its values scale.
  std::array<double, 4> ratio{};
  for (Quantity q : kQuantities)
    ratio[static_cast<int>(q)] = unit_factor(q, units) / unit_factor(q, units_);
  units_ = units;
  metric_action_->setChecked(units_ == UnitSystem::kMetric);
  imperial_action_->setChecked(units_ == UnitSystem::kImperial);
  apply_units();
  for (int i = 0; i < 4; ++i)
    set_axis_range(value_axes_[i], value_axes_[i]->min() * ratio[i],
                   value_axes_[i]->max() * ratio[i]);
  update_markers();
  update_curves();
  place_marker_labels();
  update_comparison();
}

void PlotWindow::reset_zoom() { show_time_range(false); }

void PlotWindow::whole_flight() { show_time_range(true); }

void PlotWindow::show_time_range(bool whole) {
  QStringList notes;
  for (Quantity q : kQuantities) {
    AxisRange r;
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (Flight* f : flights()) {
      if (!f->has(q)) continue;
      const std::vector<double>& col = f->data.column(q);
      auto [flo, fhi] = std::minmax_element(col.begin(), col.end());
      lo = any ? std::min(lo, *flo) : *flo;
      hi = any ? std::max(hi, *fhi) : *fhi;
      any = true;
    }
    if (any) {
      const double f = unit_factor(q, units_);
      r = nice_range(lo * f, hi * f, kTickIntervals);
      if (r.change != AxisRange::Change::kNone)
        notes << axis_note(QString::fromStdString(quantity_name(q)).toLower(), r.change);
    }
    set_axis_range(value_axes_[static_cast<int>(q)], r.lo, r.hi);
  }
  // The ascents first (a log's descent and pad wait would squeeze a prediction into a
  // corner); Whole flight shows everything from the first sample to the last landing.
  std::vector<FlightSpan> spans;
  for (Flight* f : flights()) {
    if (f->data.empty()) continue;
    FlightSpan span{f->data.t.front(), f->data.t.back(), std::nullopt};
    for (const Marker& m : f->markers)
      if (m.kind == MarkerKind::kApogee && m.index < f->data.size())
        span.apogee = f->data.t[m.index];
    spans.push_back(span);
  }
  const TimeRange shown = whole ? whole_time_range(spans) : first_time_range(spans);
  const double step = data().step > 0 ? data().step : 1e-3;
  const double start = shown.lo;
  const double end = spans.empty() ? 1.0 : std::max(shown.hi, start + step);
  const AxisRange time = drawable_range(start, end);
  if (time.change != AxisRange::Change::kNone) notes << axis_note("time", time.change);
  axis_notice_ = notes.join("\n");
  // setRange does nothing when the range is unchanged; the curves must still follow
  // new data of the same length.
  if (time_axis_->min() == time.lo && time_axis_->max() == time.hi) {
    update_curves();
    place_marker_labels();
  } else {
    set_axis_range(time_axis_, time.lo, time.hi);
  }
}

void PlotWindow::zoom_time(double factor, double center) {
  bool any = false;
  for (Flight* f : flights()) any = any || !f->data.empty();
  if (!any || !(factor > 0.0)) return;
  const double lo = time_axis_->min(), hi = time_axis_->max();
  double new_lo = center - (center - lo) * factor;
  double new_hi = center + (hi - center) * factor;
  const double min_span = std::max(kMinSpanSteps * (data().step > 0 ? data().step : 0.01), 1e-6);
  if (new_hi - new_lo < min_span) {
    const double mid = (new_lo + new_hi) / 2;
    new_lo = mid - min_span / 2;
    new_hi = mid + min_span / 2;
  }
  set_axis_range(time_axis_, new_lo, new_hi);
}

int PlotWindow::plot_columns() const {
  const int w = static_cast<int>(chart_->plotArea().width());
  return w > 0 ? w : kFallbackColumns;
}

void PlotWindow::update_curves() {
  if (!time_axis_) return;
  const double x0 = time_axis_->min(), x1 = time_axis_->max();
  const int columns = plot_columns();
  std::size_t in_view = 0;
  for (Flight* f : flights()) {
    const FlightData& d = f->data;
    for (Quantity q : kQuantities) {
      QLineSeries* s = f->series[static_cast<int>(q)];
      if (!s) continue;
      QList<QPointF> points;
      if (f->has(q)) {
        decimate(d.t, d.column(q), x0, x1, columns, unit_factor(q, units_), scratch_);
        points.reserve(static_cast<qsizetype>(scratch_.size()));
        // A value beyond the largest number (a huge one in other units) is drawn at
        // the edge of what any axis can reach, never as an infinity.
        for (const PlotPoint& p : scratch_)
          points.append(QPointF(std::clamp(p.x, -kDrawLimit, kDrawLimit),
                                std::clamp(p.y, -kDrawLimit, kDrawLimit)));
      }
      s->replace(points);
    }
    in_view =
        std::max(in_view, static_cast<std::size_t>(std::upper_bound(d.t.begin(), d.t.end(), x1) -
                                                   std::lower_bound(d.t.begin(), d.t.end(), x0)));
  }
  // Smooth lines cost little while the curves are sparse; once every pixel column holds
  // several lines of the file, antialiasing the near-vertical strokes of the reduced
  // curves would take most of a redraw.
  view_->setRenderHint(QPainter::Antialiasing,
                       in_view <= kSmoothLinesPerColumn * static_cast<std::size_t>(columns));
}
void PlotWindow::update_ticks(QValueAxis* axis) {
  // The chart's own zoom and pan reach here after the fact, with the spacing already
  // set (at least as wide as the new range, or the same range moved: few ticks). A
  // range it cannot lay ticks out on (a zoom at the values' last digit) is replaced.
  set_axis_range(axis, axis->min(), axis->max());
}

void PlotWindow::set_axis_range(QValueAxis* axis, double lo, double hi) {
  // The chart lays the ticks out at once on each change of range or spacing: the
  // spacing is changed first when it grows and last when it shrinks, so that no
  // step in between puts more ticks on the axis than either the old or the new one.
  const AxisRange r = drawable_range(lo, hi);
  const double step = tick_step(r.lo, r.hi, kTickIntervals);
  if (axis->tickType() != QValueAxis::TicksDynamic) axis->setTickType(QValueAxis::TicksDynamic);
  if (step > axis->tickInterval()) axis->setTickInterval(step);
  if (axis->min() != r.lo || axis->max() != r.hi) axis->setRange(r.lo, r.hi);
  // The range change came back through update_ticks; should the axis have kept a
  // range all the same, a fixed number of ticks is laid out on any range.
  if (axis->min() != r.lo || axis->max() != r.hi) {
    axis->setTickType(QValueAxis::TicksFixed);
    return;
  }
  if (axis->tickInterval() != step) axis->setTickInterval(step);
  const QString format = label_format(axis, label_digits(r.lo, r.hi, step));
  if (axis->labelFormat() != format) axis->setLabelFormat(format);
}

QString PlotWindow::axis_note(const QString& what, AxisRange::Change change) {
  if (change == AxisRange::Change::kCut)
    return "Some " + what + " values are larger than an axis can mark (beyond " +
           QString::number(kAxisLimit) + "): the " + what + " axis stops there.";
  return "The " + what + " values differ by less than their own precision at their size: the " +
         what + " axis shows a wider range around them.";
}

// The markers are the first flight's: one set stays readable, several would not.
void PlotWindow::update_markers() {
  for (auto* label : marker_labels_) delete label;
  marker_labels_.clear();
  shown_markers_.clear();
  altitude_marks_->clear();
  velocity_marks_->clear();
  for (std::size_t i = 0; i < set_.size(); ++i) {
    const Flight& f = flight_at(i);
    for (std::size_t k = 0; k < f.markers.size(); ++k)
      if (i == 0 || (f.kind == FlightKind::kLog && f.markers[k].kind == MarkerKind::kEvent))
        shown_markers_.push_back({i, k});
  }
  const double fh = unit_factor(Quantity::kAltitude, units_);
  const double fv = unit_factor(Quantity::kVelocity, units_);
  const QString hu = QString::fromStdString(unit_label(Quantity::kAltitude, units_));
  const QString vu = QString::fromStdString(unit_label(Quantity::kVelocity, units_));
  const QColor ink =
      is_dark(to_qcolor(colors_.background)) ? QColor(220, 220, 220) : QColor(30, 30, 30);
  int burn = 0;
  for (const ShownMarker& shown : shown_markers_) {
    const Marker& m = flight_at(shown.flight).markers[shown.marker];
    const FlightData& d = flight_at(shown.flight).data;
    const double t = d.t[m.index];
    QString text;
    switch (m.kind) {
      case MarkerKind::kBurnout:
        altitude_marks_->append(t, d.h[m.index] * fh);
        text = QString("Burnout %1: %2 %3 at %4 s")
                   .arg(++burn)
                   .arg(number(d.h[m.index] * fh, 1), hu, number(t, 2));
        break;
      case MarkerKind::kApogee:
        altitude_marks_->append(t, d.h[m.index] * fh);
        text = QString("Apogee: %1 %2 at %3 s").arg(number(d.h[m.index] * fh, 1), hu, number(t, 2));
        break;
      case MarkerKind::kMaxVelocity:
        velocity_marks_->append(t, d.v[m.index] * fv);
        text = QString("Max velocity: %1 %2 at %3 s")
                   .arg(number(d.v[m.index] * fv, 1), vu, number(t, 2));
        break;
      case MarkerKind::kEvent:
        // The log's own name for it, as plain text (a QGraphicsSimpleTextItem).
        altitude_marks_->append(t, d.h[m.index] * fh);
        text = QString("%1 at %2 s").arg(common::qtview::to_qstring(m.name), number(t, 2));
        break;
    }
    auto* label = new QGraphicsSimpleTextItem(text, chart_);
    label->setBrush(ink);
    label->setZValue(15);
    marker_labels_.push_back(label);
  }
  place_marker_labels();
}

void PlotWindow::place_marker_labels() {
  if (marker_labels_.size() != shown_markers_.size() || set_.empty()) return;
  const QRectF area = chart_->plotArea();
  // The labels of the markers in view, laid out together: markers close to each other
  // (the last burnout beside the maximum velocity, the burnouts of quick stages) would
  // put their labels on top of one another.
  std::vector<std::size_t> shown;
  std::vector<LabelWanted> wanted;
  for (std::size_t i = 0; i < shown_markers_.size(); ++i) {
    QGraphicsSimpleTextItem* label = marker_labels_[i];
    // A flight read again since the labels were made may hold fewer markers or points.
    const ShownMarker& shown_marker = shown_markers_[i];
    const bool current = shown_marker.flight < set_.size() &&
                         shown_marker.marker < flight_at(shown_marker.flight).markers.size();
    const Flight* f = current ? &flight_at(shown_marker.flight) : nullptr;
    if (f == nullptr || f->markers[shown_marker.marker].index >= f->data.t.size()) {
      label->setVisible(false);
      continue;
    }
    const Marker& m = f->markers[shown_marker.marker];
    const FlightData& d = f->data;
    const bool on_velocity = m.kind == MarkerKind::kMaxVelocity;
    const Quantity q = on_velocity ? Quantity::kVelocity : Quantity::kAltitude;
    const double y = d.column(q)[m.index] * unit_factor(q, units_);
    const QPointF at = chart_->mapToPosition(QPointF(d.t[m.index], y),
                                             on_velocity ? velocity_marks_ : altitude_marks_);
    const bool visible = curve_visible(q) && f->shown && area.adjusted(-1, -1, 1, 1).contains(at);
    label->setVisible(visible);
    if (!visible) continue;
    const QRectF box = label->boundingRect();
    shown.push_back(i);
    wanted.push_back({at.x(), at.y(), box.width(), box.height()});
  }
  const std::vector<LabelBox> boxes =
      lay_out_labels(wanted, {area.x(), area.y(), area.width(), area.height()});
  for (std::size_t k = 0; k < shown.size(); ++k)
    marker_labels_[shown[k]]->setPos(boxes[k].x, boxes[k].y);
}

void PlotWindow::on_hover(QPointF scene_pos) {
  bool any = false;
  for (Flight* f : flights()) any = any || !f->data.empty();
  if (!any) return;
  const QPointF at = chart_->mapFromScene(scene_pos);
  const QRectF area = chart_->plotArea();
  pointer_scene_ = scene_pos;
  pointer_in_plot_ = area.contains(at);
  if (!pointer_in_plot_) {
    cursor_line_->hide();
    return;
  }
  show_values_at(chart_->mapToValue(at, altitude_marks_).x());
}

void PlotWindow::show_values_at(double t) {
  // One flight: its nearest data line, the line under the pointer. Several: a row per
  // flight at the pointer's time, each from its own nearest line.
  QStringList rows;
  double line_t = t;
  const bool several = set_.size() > 1;
  for (Flight* f : flights()) {
    const FlightData& d = f->data;
    if (d.empty()) continue;
    std::size_t i = nearest_line(d, t);
    if (!several) {
      // A single flight reads its nearest line wherever the pointer is.
      i = nearest_line(d, std::clamp(t, d.t.front(), d.t.back()));
      line_t = d.t[i];
    }
    const int time_decimals = d.step > 0 && d.step < 0.01 ? 3 : 2;
    QString text = several ? shown_name(*f) + ":    " : QString();
    if (i >= d.size()) {
      rows << text + "no data at this time";
      continue;
    }
    text += "t " + number(d.t[i], time_decimals) + " s";
    for (Quantity q : kQuantities) {
      if (!f->has(q)) continue;
      text += "    " + QString::fromStdString(quantity_name(q)) + " " +
              number(d.column(q)[i] * unit_factor(q, units_), 3) + " " +
              QString::fromStdString(unit_label(q, units_));
    }
    rows << text;
  }
  if (rows.isEmpty()) return;
  readout_->setText(rows.join("\n"));
  const QRectF area = chart_->plotArea();
  const double x = chart_->mapToPosition(QPointF(line_t, 0.0), altitude_marks_).x();
  cursor_line_->setLine(x, area.top(), x, area.bottom());
  cursor_line_->setVisible(x >= area.left() && x <= area.right());
}

void PlotWindow::on_wheel(QPointF scene_pos, double factor) {
  const QPointF at = chart_->mapFromScene(scene_pos);
  double center = (time_axis_->min() + time_axis_->max()) / 2;
  if (chart_->plotArea().contains(at)) center = chart_->mapToValue(at, altitude_marks_).x();
  zoom_time(factor, center);
}

std::vector<Flight*> PlotWindow::flights() {
  std::vector<Flight*> all;
  for (std::size_t i = 0; i < set_.size(); ++i) all.push_back(&flight_at(i));
  return all;
}

std::vector<const Flight*> PlotWindow::flights() const {
  std::vector<const Flight*> all;
  for (std::size_t i = 0; i < set_.size(); ++i) all.push_back(&flight_at(i));
  return all;
}

const Flight* PlotWindow::primary_file() const {
  return static_cast<const Flight*>(set_.primary_file());
}

QString PlotWindow::directory() const {
  const Flight* first = primary_file();
  return first ? QFileInfo(file_path(*first)).absolutePath() : QDir::currentPath();
}

void PlotWindow::watch() {
  const QStringList old = watcher_.files() + watcher_.directories();
  if (!old.isEmpty()) watcher_.removePaths(old);
  // The directory tells of the file being replaced or created; the file of writes
  // to it in place. A replaced file drops out of the watch, hence adding it anew.
  QStringList paths;
  for (Flight* f : flights()) {
    if (f->path.empty()) continue;
    const QString path = file_path(*f);
    const QString dir = QFileInfo(path).absolutePath();
    if (!paths.contains(dir)) paths << dir;
    if (QFileInfo::exists(path) && !paths.contains(path)) paths << path;
  }
  if (primary_file()) {
    const QString colors = QDir(directory()).filePath(common::kColorFileName);
    if (QFileInfo::exists(colors)) paths << colors;
  }
  if (!paths.isEmpty()) watcher_.addPaths(paths);
}

void PlotWindow::on_file_event() {
  bool changed = false;
  for (Flight* f : flights()) {
    if (f->path.empty()) continue;
    const QFileInfo info(file_path(*f));
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    changed = changed || stamp != f->stamp || size != f->size;
  }
  const QFileInfo colors_info(QDir(directory()).filePath(common::kColorFileName));
  const QDateTime cs = colors_info.exists() ? colors_info.lastModified() : QDateTime();
  const qint64 cz = colors_info.exists() ? colors_info.size() : -1;
  if (changed || cs != colors_stamp_ || cz != colors_size_) {
    reload();
  } else {
    watch();
  }
}

void PlotWindow::show_notice(const QString& text) { set_notice(text); }

void PlotWindow::keep_axis_titles_whole() {
  // A vertical axis writes its title along the plot's height: the view is never so low
  // that the longest one is cut. The comparison below, which scrolls, gives way first.
  int longest = 0;
  for (const QValueAxis* axis : value_axes_) {
    if (!axis->isVisible() || axis->titleText().isEmpty()) continue;
    longest =
        std::max(longest, QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText()));
  }
  if (longest == 0) return;
  const int around =
      static_cast<int>(std::ceil(chart_->size().height() - chart_->plotArea().height()));
  const int needed =
      around + longest + QFontMetrics(time_axis_->labelsFont()).height() + 2 * view_->frameWidth();
  if (view_->minimumHeight() != needed) view_->setMinimumHeight(needed);
}

void PlotWindow::set_hint(const QString& text) {
  hint_->setText(text);
  hint_->setVisible(!text.isEmpty());
  place_hint();
}

void PlotWindow::place_hint() {
  if (!hint_ || !hint_->isVisible()) return;
  // In the middle of the chart, or from its left edge when the window is narrower.
  const QRectF area = chart_->plotArea();
  const QRectF box = hint_->boundingRect();
  hint_->setPos(std::max(area.left(), area.center().x() - box.width() / 2),
                std::max(area.top(), area.center().y() - box.height() / 2));
}

QString PlotWindow::hint() const { return hint_->isVisible() ? hint_->text() : QString(); }

void PlotWindow::set_notice(const QString& text) {
  notice_->setText(text);
  notice_->setVisible(!text.isEmpty());
}

QString PlotWindow::notice() const { return notice_->text(); }
QString PlotWindow::readout() const { return readout_->text(); }
QString PlotWindow::marker_label(std::size_t i) const {
  return i < marker_labels_.size() ? marker_labels_[i]->text() : QString();
}

std::size_t PlotWindow::drawn_points() const {
  std::size_t n = 0;
  for (const Flight* f : flights())
    for (QLineSeries* s : f->series)
      if (s) n += static_cast<std::size_t>(s->count());
  return n;
}

}  // namespace orvplot
