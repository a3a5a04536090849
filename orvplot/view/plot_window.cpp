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
#include <QStatusBar>
#include <QStringDecoder>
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
#include "common/files.h"
#include "common/format.h"
#include "common/help.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/qt_values.h"
#include "common/version.h"
#include "orvplot/axis_scale.h"
#include "orvplot/csv_export.h"
#include "orvplot/view/chart_view.h"

namespace orvplot {
namespace {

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
// The progress of a reading in steps: fine enough for a bar of any width, and the
// largest file's size times it still fits 64 bits.
constexpr int kProgressSteps = 1000;
// The most characters of line 1 in the title: zeniloft writes a file name and a
// comment of 80.
constexpr int kTitleChars = 120;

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

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The file's line 1 as text: UTF-16 after its byte-order mark, otherwise the project's
// rule for file text (UTF-8 when it is that, Latin-1 else).
QString decode_line(const std::string& line) {
  const QByteArrayView bytes(line.data(), static_cast<qsizetype>(line.size()));
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF") ? QStringDecoder::Utf16LE
                                                  : QStringDecoder::Utf16BE);
    return utf16.decode(bytes.sliced(2));
  }
  return common::qtview::to_qstring(line);
}

// What of line 1 a title can show: printable characters only (no control, format or
// unassigned ones, which would garble the title or turn its text around), each run of
// blanks one space, at most kTitleChars characters. A file's line 1 can hold anything.
QString printable_line(const std::string& line) {
  QString out;
  bool blank = false;
  int count = 0;
  for (const char32_t c : decode_line(line).toUcs4()) {
    if (QChar::isSpace(c)) {
      blank = true;
      continue;
    }
    if (!QChar::isPrint(c)) continue;
    if (count == kTitleChars) {
      out += "...";
      break;
    }
    if (blank && !out.isEmpty()) out += ' ';
    blank = false;
    out += QStringView(QChar::fromUcs4(c));
    ++count;
  }
  return out;
}

// The file's title line without the separator left when one half is empty.
QString flight_title(const std::string& line) {
  QString t = printable_line(line);
  if (t == "-") return {};
  if (t.startsWith("- ")) t = t.mid(2).trimmed();
  if (t.endsWith(" -")) t.chop(2);
  return t.trimmed();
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
  notice_->setWordWrap(true);
  notice_->setStyleSheet("QLabel { background: #fff3cd; color: #6b3d00; padding: 4px; }");
  notice_->hide();
  readout_ = new QLabel(central);
  readout_->setObjectName("readout");
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Says what to do once there is a flight to point at (see show_data).
  layout->addWidget(notice_);
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  setCentralWidget(central);
  build_actions();
  resize(1000, 650);

  reload_timer_.setSingleShot(true);
  reload_timer_.setInterval(kReloadDelayMs);
  connect(&reload_timer_, &QTimer::timeout, this, &PlotWindow::on_file_event);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reload_timer_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          [this] { reload_timer_.start(); });
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::build_chart() {
  chart_ = new QChart();
  chart_->legend()->setAlignment(Qt::AlignTop);
  chart_->setAnimationOptions(QChart::NoAnimation);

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

    auto* s = new QLineSeries(chart_);
    s->setObjectName(QString::fromStdString(quantity_name(q)).toLower());
    chart_->addSeries(s);
    s->attachAxis(time_axis_);
    s->attachAxis(axis);
    series_[i] = s;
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
  // A click on a curve's legend entry hides or shows it, as its View entry does.
  for (Quantity q : kQuantities) {
    for (QLegendMarker* m : chart_->legend()->markers(series_[static_cast<int>(q)]))
      connect(m, &QLegendMarker::clicked, this,
              [this, q] { set_curve_visible(q, !curve_visible(q)); });
  }

  cursor_line_ = new QGraphicsLineItem(chart_);
  cursor_line_->setZValue(20);
  cursor_line_->hide();

  connect(time_axis_, &QValueAxis::rangeChanged, this, [this] {
    update_ticks(time_axis_);
    update_curves();
    place_marker_labels();
  });
  connect(chart_, &QChart::plotAreaChanged, this, [this] {
    update_curves();
    place_marker_labels();
    place_hint();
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
  connect(view_, &ChartView::left, this, [this] { cursor_line_->hide(); });
  connect(view_, &ChartView::wheel_zoom, this, &PlotWindow::on_wheel);
  apply_colors();
  apply_units();
}

void PlotWindow::build_actions() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* open = file->addAction("&Open...", this, &PlotWindow::open_dialog);
  open->setObjectName("action_open");
  open->setShortcut(QKeySequence::Open);
  QAction* reload_action = file->addAction("&Reload", this, &PlotWindow::reload);
  reload_action->setObjectName("action_reload");
  reload_action->setShortcut(QKeySequence::Refresh);
  file->addSeparator();
  QAction* png = file->addAction("Export &PNG...", this, [this] {
    export_dialog("Export PNG", "PNG images (*.png)", "png", &PlotWindow::export_png);
  });
  png->setObjectName("action_export_png");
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
  QAction* zoom_in = view->addAction(
      "Zoom &in", this, [this] { zoom_time(0.5, (time_axis_->min() + time_axis_->max()) / 2); });
  zoom_in->setObjectName("action_zoom_in");
  zoom_in->setShortcut(QKeySequence::ZoomIn);
  QAction* zoom_out = view->addAction(
      "Zoom &out", this, [this] { zoom_time(2.0, (time_axis_->min() + time_axis_->max()) / 2); });
  zoom_out->setObjectName("action_zoom_out");
  zoom_out->setShortcut(QKeySequence::ZoomOut);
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
  for (QAction* a : {open, reset, zoom_in, zoom_out, png, csv}) bar->addAction(a);
  view->addSeparator();
  view->addAction("Mouse: wheel zooms time, left drag zooms a rectangle, right drag pans")
      ->setEnabled(false);
}

void PlotWindow::show_manual() {
  // orvplot has no help viewer of its own: the manual opens in the desktop's viewer.
  common::open_help(*platform_, {}, kManualFile);
}

QString PlotWindow::about_text() {
  return QString::fromStdString(
      "orvplot " + common::format_number(common::version_number(common::Version{}), "#.00") +
      "\n\nThe flight graph of zeniloft: altitude, velocity, acceleration and mass of a "
      "flight's data-point file (ZLOUTPUT.PRN) against time.\n\n"
      "Licence: GPL-3.0-or-later (GNU General Public License, version 3 or any later "
      "version).");
}

bool PlotWindow::open_file(const QString& path) {
  if (reading_) return false;  // one file at a time: the progress dialog has Stop
  path_ = QFileInfo(path).absoluteFilePath();
  reload();
  return !data_.empty();
}

void PlotWindow::reload() {
  if (path_.isEmpty()) return;
  if (reading_) {
    // A change while the file is being read (the progress dialog lets events in): it
    // is read again once this reading is over.
    reload_timer_.start();
    return;
  }
  const QFileInfo data_info(path_);
  const QFileInfo colors_info(QDir(directory()).filePath(common::kColorFileName));
  data_stamp_ = data_info.exists() ? data_info.lastModified() : QDateTime();
  data_size_ = data_info.exists() ? data_info.size() : -1;
  colors_stamp_ = colors_info.exists() ? colors_info.lastModified() : QDateTime();
  colors_size_ = colors_info.exists() ? colors_info.size() : -1;

  ReadResult r = read_with_progress();
  ColorsResult c =
      read_colors_file(QFile::encodeName(colors_info.absoluteFilePath()).toStdString());
  data_ = std::move(r.data);
  read_message_ = QString::fromStdString(r.message);
  colors_message_ = QString::fromStdString(c.message);
  colors_ = c.colors;
  markers_ = find_markers(data_);
  if (!units_chosen_ && data_.units >= 0) units_ = default_units(data_.units);

  QString notice = read_message_;
  if (c.status == ColorsStatus::kMalformed || c.status == ColorsStatus::kUnreadable)
    notice += (notice.isEmpty() ? "" : "\n") + colors_message_;
  set_notice(notice);

  const QString title = flight_title(data_.title);
  setWindowTitle("orvplot - " + QFileInfo(path_).fileName() +
                 (title.isEmpty() ? "" : " - " + title));
  chart_->setTitle(title);
  QString status = QString::number(static_cast<qulonglong>(data_.size())) + " data points";
  if (data_.thinned())
    status += " of " + QString::number(static_cast<qulonglong>(data_.points_in_file));
  if (data_.step > 0) status += ", step " + QString::number(data_.step) + " s";
  if (c.status == ColorsStatus::kMissing) status += "; " + colors_message_;
  statusBar()->showMessage(status);

  show_data();
  // The axes' own trouble comes after the reading's: show_data found it.
  if (!axis_notice_.isEmpty()) set_notice(notice + (notice.isEmpty() ? "" : "\n") + axis_notice_);
  watch();
}

ReadResult PlotWindow::read_with_progress() {
  // A long file shows how far the reading has come and can be stopped; what was read
  // up to then is shown.
  QProgressDialog progress(this);
  progress.setObjectName("read_progress");
  progress.setWindowTitle("orvplot");
  progress.setLabelText("Reading " + QFileInfo(path_).fileName() + "...");
  progress.setCancelButtonText("&Stop");
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.setRange(0, kProgressSteps);
  progress.setMinimumDuration(progress_delay_ms_);
  progress.setValue(0);
  reading_ = true;
  ReadResult r = read_data_point_file(
      QFile::encodeName(path_).toStdString(), [&](std::uint64_t done, std::uint64_t total) {
        if (total > 0) {
          const std::uint64_t part = std::min<std::uint64_t>(done, total) * kProgressSteps / total;
          progress.setValue(std::max(1, static_cast<int>(part)));
        }
        return !progress.wasCanceled();
      });
  reading_ = false;
  return r;
}

void PlotWindow::show_data() {
  // Without data the chart has nothing to lay its axes out against (it would pile
  // their titles up in a corner): they are shown with a flight only.
  time_axis_->setVisible(!data_.empty());
  chart_->legend()->setVisible(!data_.empty());
  for (Quantity q : kQuantities) set_curve_visible(q, curve_visible(q));
  set_hint(data_.empty() ? kNoDataHint : QString());
  metric_action_->setChecked(units_ == UnitSystem::kMetric);
  imperial_action_->setChecked(units_ == UnitSystem::kImperial);
  apply_colors();
  apply_units();
  update_markers();
  reset_zoom();
  cursor_line_->hide();
  readout_->setText(data_.empty() ? QString()
                                  : "Point at the plot to read the values at that time.");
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
  for (int i = 0; i < 4; ++i) {
    const QColor col = to_qcolor(curve[i]);
    QPen pen(col);
    pen.setWidthF(1.6);
    series_[i]->setPen(pen);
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
  series_[i]->setVisible(visible);
  // The curve's own axis goes with it: its scale means nothing without the curve.
  value_axes_[i]->setVisible(visible && !data_.empty());
  if (q == Quantity::kAltitude) altitude_marks_->setVisible(visible);
  if (q == Quantity::kVelocity) velocity_marks_->setVisible(visible);
  // A hidden series keeps its legend entry (to be clicked again), drawn faint.
  for (QLegendMarker* m : chart_->legend()->markers(series_[i])) m->setVisible(true);
  style_legend();
  place_marker_labels();
}

void PlotWindow::style_legend() {
  const QColor bg = to_qcolor(colors_.background);
  const QColor ink = is_dark(bg) ? QColor(220, 220, 220) : QColor(30, 30, 30);
  const QColor faint = is_dark(bg) ? QColor(100, 100, 100) : QColor(175, 175, 175);
  for (Quantity q : kQuantities) {
    QLineSeries* s = series_[static_cast<int>(q)];
    for (QLegendMarker* m : chart_->legend()->markers(s)) {
      m->setLabelBrush(s->isVisible() ? ink : faint);
      m->setBrush(s->isVisible() ? s->pen().color() : faint);
      m->setPen(QPen(s->isVisible() ? s->pen().color() : faint));
    }
  }
}

void PlotWindow::apply_units() {
  for (Quantity q : kQuantities) {
    const int i = static_cast<int>(q);
    series_[i]->setName(axis_title(q, units_));
    value_axes_[i]->setTitleText(axis_title(q, units_));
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
}

void PlotWindow::reset_zoom() {
  QStringList notes;
  for (Quantity q : kQuantities) {
    const std::vector<double>& col = data_.column(q);
    AxisRange r;
    if (!col.empty()) {
      auto [lo, hi] = std::minmax_element(col.begin(), col.end());
      const double f = unit_factor(q, units_);
      r = nice_range(*lo * f, *hi * f, kTickIntervals);
      if (r.change != AxisRange::Change::kNone)
        notes << axis_note(QString::fromStdString(quantity_name(q)).toLower(), r.change);
    }
    set_axis_range(value_axes_[static_cast<int>(q)], r.lo, r.hi);
  }
  const double end =
      data_.empty() ? 1.0 : std::max(data_.t.back(), data_.step > 0 ? data_.step : 1e-3);
  const AxisRange time = drawable_range(0.0, end);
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
  if (data_.empty() || !(factor > 0.0)) return;
  const double lo = time_axis_->min(), hi = time_axis_->max();
  double new_lo = center - (center - lo) * factor;
  double new_hi = center + (hi - center) * factor;
  const double min_span = std::max(kMinSpanSteps * (data_.step > 0 ? data_.step : 0.01), 1e-6);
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
  for (Quantity q : kQuantities) {
    QList<QPointF> points;
    if (!data_.empty()) {
      decimate(data_.t, data_.column(q), x0, x1, columns, unit_factor(q, units_), scratch_);
      points.reserve(static_cast<qsizetype>(scratch_.size()));
      // A value beyond the largest number (a huge one in other units) is drawn at
      // the edge of what any axis can reach, never as an infinity.
      for (const PlotPoint& p : scratch_)
        points.append(QPointF(std::clamp(p.x, -kDrawLimit, kDrawLimit),
                              std::clamp(p.y, -kDrawLimit, kDrawLimit)));
    }
    series_[static_cast<int>(q)]->replace(points);
  }
  // Smooth lines cost little while the curves are sparse; once every pixel column holds
  // several lines of the file, antialiasing the near-vertical strokes of the reduced
  // curves would take most of a redraw.
  const auto in_view = std::upper_bound(data_.t.begin(), data_.t.end(), x1) -
                       std::lower_bound(data_.t.begin(), data_.t.end(), x0);
  view_->setRenderHint(QPainter::Antialiasing,
                       static_cast<std::size_t>(in_view) <=
                           kSmoothLinesPerColumn * static_cast<std::size_t>(columns));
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

void PlotWindow::update_markers() {
  for (auto* label : marker_labels_) delete label;
  marker_labels_.clear();
  altitude_marks_->clear();
  velocity_marks_->clear();
  const double fh = unit_factor(Quantity::kAltitude, units_);
  const double fv = unit_factor(Quantity::kVelocity, units_);
  const QString hu = QString::fromStdString(unit_label(Quantity::kAltitude, units_));
  const QString vu = QString::fromStdString(unit_label(Quantity::kVelocity, units_));
  const QColor ink =
      is_dark(to_qcolor(colors_.background)) ? QColor(220, 220, 220) : QColor(30, 30, 30);
  int burn = 0;
  for (const Marker& m : markers_) {
    const double t = data_.t[m.index];
    QString text;
    switch (m.kind) {
      case MarkerKind::kBurnout:
        altitude_marks_->append(t, data_.h[m.index] * fh);
        text = QString("Burnout %1: %2 %3 at %4 s")
                   .arg(++burn)
                   .arg(number(data_.h[m.index] * fh, 1), hu, number(t, 2));
        break;
      case MarkerKind::kApogee:
        altitude_marks_->append(t, data_.h[m.index] * fh);
        text = QString("Apogee: %1 %2 at %3 s")
                   .arg(number(data_.h[m.index] * fh, 1), hu, number(t, 2));
        break;
      case MarkerKind::kMaxVelocity:
        velocity_marks_->append(t, data_.v[m.index] * fv);
        text = QString("Max velocity: %1 %2 at %3 s")
                   .arg(number(data_.v[m.index] * fv, 1), vu, number(t, 2));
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
  if (marker_labels_.size() != markers_.size()) return;
  const QRectF area = chart_->plotArea();
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const Marker& m = markers_[i];
    const bool on_velocity = m.kind == MarkerKind::kMaxVelocity;
    const Quantity q = on_velocity ? Quantity::kVelocity : Quantity::kAltitude;
    const double y = data_.column(q)[m.index] * unit_factor(q, units_);
    const QPointF at =
        chart_->mapToPosition(QPointF(data_.t[m.index], y), series_[static_cast<int>(q)]);
    QGraphicsSimpleTextItem* label = marker_labels_[i];
    const QRectF box = label->boundingRect();
    // Above and to the right of the point, or to its left near the plot's right edge.
    double x = at.x() + 8;
    if (x + box.width() > area.right()) x = at.x() - 8 - box.width();
    double ly = at.y() - box.height() - 4;
    if (ly < area.top()) ly = at.y() + 4;
    label->setPos(x, ly);
    label->setVisible(curve_visible(q) && area.adjusted(-1, -1, 1, 1).contains(at));
  }
}

void PlotWindow::on_hover(QPointF scene_pos) {
  if (data_.empty()) return;
  const QPointF at = chart_->mapFromScene(scene_pos);
  const QRectF area = chart_->plotArea();
  if (!area.contains(at)) {
    cursor_line_->hide();
    return;
  }
  const double t = chart_->mapToValue(at, series_[0]).x();
  show_values_at(t);
}

void PlotWindow::show_values_at(double t) {
  if (data_.empty()) return;
  auto it = std::lower_bound(data_.t.begin(), data_.t.end(), t);
  std::size_t i = static_cast<std::size_t>(it - data_.t.begin());
  if (i >= data_.size()) i = data_.size() - 1;
  if (i > 0 && std::fabs(data_.t[i - 1] - t) <= std::fabs(data_.t[i] - t)) --i;
  const int time_decimals = data_.step > 0 && data_.step < 0.01 ? 3 : 2;
  QString text = "t " + number(data_.t[i], time_decimals) + " s";
  for (Quantity q : kQuantities) {
    text += "    " + QString::fromStdString(quantity_name(q)) + " " +
            number(data_.column(q)[i] * unit_factor(q, units_), 3) + " " +
            QString::fromStdString(unit_label(q, units_));
  }
  readout_->setText(text);
  const QRectF area = chart_->plotArea();
  const double x = chart_->mapToPosition(QPointF(data_.t[i], 0.0), series_[0]).x();
  cursor_line_->setLine(x, area.top(), x, area.bottom());
  cursor_line_->setVisible(x >= area.left() && x <= area.right());
}

void PlotWindow::on_wheel(QPointF scene_pos, double factor) {
  const QPointF at = chart_->mapFromScene(scene_pos);
  double center = (time_axis_->min() + time_axis_->max()) / 2;
  if (chart_->plotArea().contains(at)) center = chart_->mapToValue(at, series_[0]).x();
  zoom_time(factor, center);
}

QString PlotWindow::directory() const { return QFileInfo(path_).absolutePath(); }

void PlotWindow::watch() {
  const QStringList old = watcher_.files() + watcher_.directories();
  if (!old.isEmpty()) watcher_.removePaths(old);
  // The directory tells of the file being replaced or created; the file of writes
  // to it in place. A replaced file drops out of the watch, hence adding it anew.
  QStringList paths = {directory()};
  if (QFileInfo::exists(path_)) paths << path_;
  const QString colors = QDir(directory()).filePath(common::kColorFileName);
  if (QFileInfo::exists(colors)) paths << colors;
  watcher_.addPaths(paths);
}

void PlotWindow::on_file_event() {
  const QFileInfo data_info(path_);
  const QFileInfo colors_info(QDir(directory()).filePath(common::kColorFileName));
  const QDateTime ds = data_info.exists() ? data_info.lastModified() : QDateTime();
  const qint64 dz = data_info.exists() ? data_info.size() : -1;
  const QDateTime cs = colors_info.exists() ? colors_info.lastModified() : QDateTime();
  const qint64 cz = colors_info.exists() ? colors_info.size() : -1;
  if (ds != data_stamp_ || dz != data_size_ || cs != colors_stamp_ || cz != colors_size_) {
    reload();
  } else {
    watch();
  }
}

void PlotWindow::show_notice(const QString& text) { set_notice(text); }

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
  for (QLineSeries* s : series_) n += static_cast<std::size_t>(s->count());
  return n;
}

void PlotWindow::open_dialog() {
  const QString path = QFileDialog::getOpenFileName(
      this, "Open data-point file", path_.isEmpty() ? QDir::currentPath() : directory(),
      "Data-point files (*.PRN *.prn);;All files (*)", nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) open_file(path);
}

void PlotWindow::export_dialog(const QString& title, const QString& filter, const QString& suffix,
                               bool (PlotWindow::*save)(const QString&)) {
  const QString dir = path_.isEmpty() ? QDir::currentPath() : directory();
  const QString base = path_.isEmpty() ? "flight" : QFileInfo(path_).completeBaseName();
  QString path = QFileDialog::getSaveFileName(this, title, QDir(dir).filePath(base + "." + suffix),
                                              filter, nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
  if ((this->*save)(path)) {
    statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), 5000);
  } else {
    QMessageBox::critical(
        this, title,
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

// The chart as shown, without the mouse's time line, painted onto `device`.
bool PlotWindow::paint_chart(QPaintDevice& device) {
  const bool cursor = cursor_line_->isVisible();
  cursor_line_->hide();
  QPainter painter;
  bool ok = painter.begin(&device);
  if (ok) {
    view_->render(&painter);
    ok = painter.end();
  }
  cursor_line_->setVisible(cursor);
  return ok;
}

bool PlotWindow::export_svg(const QString& path) {
  settle_layout();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(view_->size());
  svg.setViewBox(QRect(QPoint(0, 0), view_->size()));
  svg.setTitle(windowTitle());
  if (!paint_chart(svg) || bytes.isEmpty()) {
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
    // One landscape A4 page, the chart scaled to fit it as it is shown. The writer
    // finishes the document when it goes out of scope.
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(windowTitle());
    pdf.setCreator("orvplot");
    ok = paint_chart(pdf);
  }
  if (!ok || bytes.isEmpty()) {
    export_error_ = "the document could not be made";
    return false;
  }
  return write_export(path, bytes);
}

bool PlotWindow::export_csv(const QString& path) {
  const std::string text = flight_csv(data_, units_);
  return write_export(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace orvplot
