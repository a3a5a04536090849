// The orvplot window: one chart of altitude, velocity, acceleration and mass against
// time from a data-point file, each curve on its own labelled axis in the colours of
// color.set, with markers at the burnouts, apogee and maximum velocity, a read-out of
// every value at the pointer's time, zoom and pan, export to PNG, SVG and CSV, and a
// reload whenever the file is written again.
//
// Pipeline: read (orvplot_core) -> FlightData -> decimate to the plot's pixel
// columns for the visible time range -> QLineSeries; the axes' range changes
// (zoom, pan, reset, resize) re-run the decimation only.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "orvplot/axis_scale.h"
#include "orvplot/colors_reader.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/decimate.h"
#include "orvplot/markers.h"
#include "orvplot/plot_units.h"

class QAction;
class QActionGroup;
class QChart;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace common {
class Platform;
}

namespace orvplot {

class ChartView;

// The manual Help > Contents opens (docs/orvplot.html, installed beside the others').
constexpr const char* kManualFile = "orvplot.html";

class PlotWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit PlotWindow(QWidget* parent = nullptr);
  ~PlotWindow() override;

  // Reads the data-point file and color.set beside it, shows the flight (or what could
  // be read, or why nothing could) and watches both files. Returns whether data is shown
  // (false, and nothing done, while a file is still being read).
  bool open_file(const QString& path);
  // Reads the watched files again; the view goes back to the whole flight.
  void reload();

  void set_units(UnitSystem units);
  UnitSystem units() const { return units_; }

  // Hides or shows a curve with its axis and markers; the View entry and the legend
  // entry follow. The choice holds for the next file too.
  void set_curve_visible(Quantity q, bool visible);
  bool curve_visible(Quantity q) const;

  // The whole flight on every axis.
  void reset_zoom();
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
  const QString& export_error() const { return export_error_; }

  // Help > Contents: the manual in the desktop's viewer, through `platform()`.
  void show_manual();
  // What Help > About says: name, version and licence.
  static QString about_text();
  // The platform that opens the manual; tests put a scripted one in its place.
  void set_platform(common::Platform* platform) { platform_ = platform; }

  // How long a reading goes on before its progress is shown, in milliseconds.
  void set_progress_delay(int ms) { progress_delay_ms_ = ms; }

  // For tests and the benchmark.
  const FlightData& data() const { return data_; }
  const std::vector<Marker>& markers() const { return markers_; }
  QChart* chart() const { return chart_; }
  ChartView* chart_view() const { return view_; }
  QValueAxis* time_axis() const { return time_axis_; }
  QValueAxis* value_axis(Quantity q) const { return value_axes_[static_cast<int>(q)]; }
  QLineSeries* series(Quantity q) const { return series_[static_cast<int>(q)]; }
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
  ReadResult read_with_progress();
  void show_data();
  void apply_colors();
  void apply_units();
  void style_legend();
  void update_curves();
  void update_markers();
  void update_ticks(QValueAxis* axis);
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
  void settle_layout();
  void open_dialog();
  bool write_export(const QString& path, const QByteArray& bytes);
  void export_dialog(const QString& title, const QString& filter, const QString& suffix,
                     bool (PlotWindow::*save)(const QString&));
  QString directory() const;
  int plot_columns() const;

  std::unique_ptr<common::Platform> own_platform_;
  common::Platform* platform_ = nullptr;
  QString path_;
  FlightData data_;
  std::vector<Marker> markers_;
  PlotColors colors_;
  UnitSystem units_ = UnitSystem::kMetric;
  bool units_chosen_ = false;  // the user picked units: a reload keeps them
  QString read_message_, colors_message_;
  QString axis_notice_;
  QString export_error_;  // why the last export failed
  bool reading_ = false;
  int progress_delay_ms_ = 300;  // what the axes could not show as it is,
                                 // from reset_zoom
  QDateTime data_stamp_, colors_stamp_;
  qint64 data_size_ = -1, colors_size_ = -1;

  QChart* chart_ = nullptr;
  ChartView* view_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* readout_ = nullptr;
  QValueAxis* time_axis_ = nullptr;
  std::array<QValueAxis*, 4> value_axes_{};
  std::array<QLineSeries*, 4> series_{};
  QScatterSeries* altitude_marks_ = nullptr;  // burnouts and apogee sit on the altitude curve
  QScatterSeries* velocity_marks_ = nullptr;  // maximum velocity on the velocity curve
  std::vector<QGraphicsSimpleTextItem*> marker_labels_;
  QGraphicsLineItem* cursor_line_ = nullptr;
  QGraphicsSimpleTextItem* hint_ = nullptr;
  std::vector<PlotPoint> scratch_;

  QFileSystemWatcher watcher_;
  QTimer reload_timer_;
  QAction* metric_action_ = nullptr;
  QAction* imperial_action_ = nullptr;
  std::array<QAction*, 4> curve_actions_{};
};

}  // namespace orvplot
