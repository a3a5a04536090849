// SPDX-License-Identifier: GPL-3.0-or-later
// The orvplot window: one chart of altitude, velocity, acceleration and mass against
// time from one or more flights (data-point files, altimeter logs, references kept in
// memory), each quantity on its own labelled axis in the colours of color.set and each
// flight in a line style of its own, with markers at the first flight's burnouts,
// apogee and maximum velocity, a read-out of every flight's values at the pointer's
// time, a comparison table when there are several, zoom and pan, print and exports,
// and a reload whenever a file is written again.
//
// Pipeline: read (orvplot_core) -> FlightData -> decimate to the plot's pixel
// columns for the visible time range -> QLineSeries; the axes' range changes
// (zoom, pan, reset, resize) re-run the decimation only.
//
// The flights, their names, the kept reference and the comparison figures are a
// FlightSet (orvplot/flight_set.h, no Qt); the window reads, draws and commands. The
// commands live beside what they act on: plot_window.cpp builds the window and
// draws; plot_flights.cpp adds, removes, reloads and keeps flights; plot_exports.cpp
// prints and exports.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "orvplot/altimeter_log.h"
#include "orvplot/axis_scale.h"
#include "orvplot/colors_reader.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/decimate.h"
#include "orvplot/flight_report.h"
#include "orvplot/markers.h"
#include "orvplot/plot_units.h"
#include "orvplot/view/flight_list.h"

class QAction;
class QActionGroup;
class QChart;
class QProgressDialog;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QPaintDevice;
class QPainter;
class QPrinter;
class QPageSize;
class QMenu;
class QSplitter;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace common {
class Platform;
}

namespace orvplot {

class ChartView;
class ComparisonPanel;

// The manual Help > Contents opens (docs/orvplot.html, installed beside the others').
constexpr const char* kManualFile = "orvplot.html";

class PlotWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit PlotWindow(QWidget* parent = nullptr);
  ~PlotWindow() override;

  // Reads the data-point file and color.set beside it, shows the flight (or what could
  // be read, or why nothing could) in place of the files shown so far (references
  // stay) and watches both files. Returns whether data is shown (false, and nothing
  // done, while a file is still being read).
  bool open_file(const QString& path);
  // Adds the data-point file as one more flight; color.set stays the first flight's.
  bool add_flight(const QString& path);
  // Adds an altimeter log as a flight. Empty column names and unit choose them from
  // the log (or from the user's earlier choice for a log with the same header; when
  // neither is sure, or the reader refuses a log whose rows it saw, a dialog asks).
  // True when the log was read to its end; a log cut short (a time going backwards)
  // still draws what came before the cut, but returns false.
  bool add_log(const QString& path, const QString& time_column = {},
               const QString& altitude_column = {}, const QString& unit = {});
  // The same, always asking for the columns first (File > "Import altimeter log with
  // columns...") unless they are given.
  bool import_log(const QString& path, const QString& time_column, const QString& altitude_column,
                  const QString& unit, bool ask_columns);
  // Takes the flight at `index` off the plot.
  void remove_flight(std::size_t index);
  // Shows or hides a whole flight (its legend entry and Flights menu entry follow).
  void set_flight_shown(std::size_t index, bool shown);
  // Keeps a copy of the first file's flight in memory: the next reload draws over it.
  // False when there is no flight to keep.
  bool keep_reference();
  // Writes the newest reference as a data-point file; false with export_error() set.
  bool save_reference(const QString& path);
  // Reads the watched files again; the view goes back to the whole flight.
  void reload();

  void set_units(UnitSystem units);
  UnitSystem units() const { return units_; }

  // Hides or shows a curve with its axis and markers; the View entry and the legend
  // entry follow. The choice holds for the next file too.
  void set_curve_visible(Quantity q, bool visible);
  bool curve_visible(Quantity q) const;

  // The first view: every value on its axis, the time from lift-off to a little after
  // the later apogee (the ascents side by side).
  void reset_zoom();
  // Every value and every time of every flight, descents and a log's pad included.
  void whole_flight();
  // Shows `factor` times the current time span about `center` (seconds).
  void zoom_time(double factor, double center);

  // A sentence above the plot (the reading's trouble, or what to do next).
  void show_notice(const QString& text);

  // The read-out for the data line nearest to `t` seconds.
  void show_values_at(double t);

  // Each export replaces whatever stands at `path` (a file or a symbolic link, never
  // followed) by a new file; false when it cannot, with export_error() saying why.
  bool export_png(const QString& path);
  bool export_svg(const QString& path);
  bool export_pdf(const QString& path);
  bool export_csv(const QString& path);
  // The chart laid out at `size` pixels (whatever the window's size) as a PNG image.
  bool export_png_at(const QString& path, QSize size);
  // The comparison table as CSV.
  bool export_comparison_csv(const QString& path);
  const QString& export_error() const { return export_error_; }
  // The chart laid out for the printer's page, with the comparison table under it when
  // there are several flights; false when it cannot be painted. export_pdf makes the
  // same page.
  bool print_to(QPrinter& printer);
  // The one-page flight report (orvplot/view/report.h) as a PDF of `page`'s paper.
  bool export_report(const QString& path, const QPageSize& page);
  // What the report of the flights shown says, dated now.
  FlightReportData report_data() const;

  // Help > Contents: the manual in the desktop's viewer, through `platform()`.
  void show_manual();
  // What Help > About says: name, version and licence.
  static QString about_text();
  // The platform that opens the manual; tests put a scripted one in its place.
  void set_platform(common::Platform* platform) { platform_ = platform; }

  // Whether a file is being read (the window then opens nothing else).
  bool reading() const { return reading_; }
  // How long a reading goes on before its progress is shown, in milliseconds.
  void set_progress_delay(int ms) { progress_delay_ms_ = ms; }
  // Whether the window may ask (the log columns dialog). A window that only exports
  // takes the reader's own choice instead.
  void set_interactive(bool interactive) { interactive_ = interactive; }
  // Where the columns chosen for logs are remembered (an INI file); the user's
  // settings of orvplot when empty.
  void set_settings_file(const QString& path) { settings_file_ = path; }

  // For tests and the benchmark. data(), markers() and series() are the first
  // flight's (empty, empty and null without one).
  const FlightData& data() const;
  const std::vector<Marker>& markers() const;
  std::size_t flight_count() const { return set_.size(); }
  const Flight& flight(std::size_t i) const { return flight_at(i); }
  const FlightSet& flight_set() const { return set_; }
  QChart* chart() const { return chart_; }
  ChartView* chart_view() const { return view_; }
  ComparisonPanel* comparison() const { return comparison_; }
  QValueAxis* time_axis() const { return time_axis_; }
  QValueAxis* value_axis(Quantity q) const { return value_axes_[static_cast<int>(q)]; }
  QLineSeries* series(Quantity q) const;
  QString notice() const;
  // What the plot area says while there is no flight to show ("" while there is).
  QString hint() const;
  QString readout() const;
  QString marker_label(std::size_t i) const;
  // Points handed to the chart for the curves at the moment (after decimation).
  std::size_t drawn_points() const;

 private:
  void build_actions();
  void build_chart();
  ReadResult read_with_progress(const QString& path);
  // Sets up the dialog that shows how far the reading of `path` has come, with Stop.
  void prepare_read_progress(QProgressDialog& progress, const QString& path) const;
  // The progress of a reading in steps: fine enough for a bar of any width, and the
  // largest file's size times it still fits 64 bits.
  static constexpr int kProgressSteps = 1000;
  // Reads a log on a second thread; the window stays responsive, shows the progress of
  // a long reading and offers Stop.
  LogResult read_log_with_progress(const QString& path, const LogChoice& choice);
  // The INI file the columns chosen for logs are remembered in.
  QString settings_path() const;
  // The columns the user chose before for logs with this header ("" for none; a
  // remembered choice that is not one the window writes is ignored with a warning).
  LogChoice remembered_choice(const std::string& header_key) const;
  void remember_choice(const std::string& header_key, const LogChoice& choice);
  Flight& flight_at(std::size_t i) { return static_cast<Flight&>(set_.at(i)); }
  const Flight& flight_at(std::size_t i) const { return static_cast<const Flight&>(set_[i]); }
  // Every flight in the set's order.
  std::vector<Flight*> flights();
  std::vector<const Flight*> flights() const;
  // Reads `flight` from its file again (a reference stays as it is).
  void read_flight(Flight& flight);
  // Puts every flight's curves on the chart in drawing order (references under the
  // files they were kept from), with styles, names and legend entries.
  void lay_out_flights();
  // Takes the flight's curves and legend entry off the chart (before it goes).
  void drop_series(Flight& flight);
  void rebuild_flights_menu();
  void update_comparison();
  void update_title();
  void show_data();
  void apply_colors();
  void apply_units();
  void style_legend();
  void update_curves();
  void update_markers();
  void update_ticks(QValueAxis* axis);
  // Every axis over all values; the time over the ascents, or everything when `whole`.
  void show_time_range(bool whole);
  // Shows [lo, hi] on `axis` as far as an axis can (see drawable_range), with its ticks.
  void set_axis_range(QValueAxis* axis, double lo, double hi);
  // A sentence on an axis that could not show its values as they are.
  static QString axis_note(const QString& what, AxisRange::Change change);
  void place_marker_labels();
  void on_hover(QPointF scene_pos);
  void on_wheel(QPointF scene_pos, double factor);
  void watch();
  void on_file_event();
  void set_notice(const QString& text);
  void set_hint(const QString& text);
  void place_hint();
  // Keeps the chart view tall enough for the longest title of a vertical axis.
  void keep_axis_titles_whole();
  void settle_layout();
  void open_dialog();
  void add_flight_dialog();
  void import_log_dialog();
  void import_log_columns_dialog();
  void save_reference_dialog();
  void print_dialog();
  void export_size_dialog();
  // File > "Flight report...": asks where, on the default printer's paper.
  void report_dialog();
  bool paint_report(QPaintDevice& device, const FlightReportData& report);
  // An error box with `text` shown as written (it names files), through the platform.
  void show_failure(const QString& title, const QString& text);
  bool write_export(const QString& path, const QByteArray& bytes);
  // The chart without the mouse's time line, laid out at `layout` (in the screen's
  // pixels) and painted into `target` (device units), then given back its own layout.
  void render_chart(QPainter& painter, const QRectF& target, QSizeF layout);
  // The chart laid out at `layout` filling `device` (SVG).
  bool paint_chart(QPaintDevice& device, QSizeF layout);
  // A printed page or PDF (see plot_exports.cpp).
  bool paint_page(QPaintDevice& device);
  void export_dialog(const QString& title, const QString& filter, const QString& suffix,
                     bool (PlotWindow::*save)(const QString&));
  QString directory() const;
  // The first file flight, whose directory holds color.set; null without one.
  const Flight* primary_file() const;
  int plot_columns() const;

  std::unique_ptr<common::Platform> own_platform_;
  common::Platform* platform_ = nullptr;
  // The flights shown, each made by the window as a Flight (flight_at).
  FlightSet set_{[](const std::string& title, const std::string& file) {
                   return simulation_name(title, QString::fromStdString(file)).toStdString();
                 },
                 [] { return std::make_unique<Flight>(); }};
  PlotColors colors_;
  UnitSystem units_ = UnitSystem::kMetric;
  bool units_chosen_ = false;  // the user picked units: a reload keeps them
  QString read_message_, colors_message_;
  QString axis_notice_;
  QString export_error_;  // why the last export failed
  bool reading_ = false;
  bool relayout_ = true;  // the list of flights changed: lay_out_flights does its work
  bool interactive_ = true;
  QString settings_file_;
  int progress_delay_ms_ = 300;  // what the axes could not show as it is,
                                 // from reset_zoom
  QDateTime colors_stamp_;
  qint64 colors_size_ = -1;

  QChart* chart_ = nullptr;
  ChartView* view_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* readout_ = nullptr;
  ComparisonPanel* comparison_ = nullptr;
  QSplitter* split_ = nullptr;  // the plot above, the comparison below
  QMenu* flights_menu_ = nullptr;
  QValueAxis* time_axis_ = nullptr;
  std::array<QValueAxis*, 4> value_axes_{};
  QScatterSeries* altitude_marks_ = nullptr;  // burnouts and apogee sit on the altitude curve
  QScatterSeries* velocity_marks_ = nullptr;  // maximum velocity on the velocity curve
  std::vector<QGraphicsSimpleTextItem*> marker_labels_;
  // The flight and the marker of each label: every marker of the first flight, and the
  // events of each other log (a log compared with a prediction shows its own events).
  // Indices, not copies: a reload finds the flight's markers anew, and a label is placed
  // only by what the flight holds now.
  struct ShownMarker {
    std::size_t flight;
    std::size_t marker;
  };
  std::vector<ShownMarker> shown_markers_;
  QGraphicsLineItem* cursor_line_ = nullptr;
  // Where the pointer was last seen over the plot (scene coordinates).
  QPointF pointer_scene_;
  bool pointer_in_plot_ = false;
  QGraphicsSimpleTextItem* hint_ = nullptr;
  std::vector<PlotPoint> scratch_;

  QFileSystemWatcher watcher_;
  QTimer reload_timer_;
  QAction* metric_action_ = nullptr;
  QAction* imperial_action_ = nullptr;
  std::array<QAction*, 4> curve_actions_{};
  QAction* save_reference_action_ = nullptr;
};

}  // namespace orvplot
