// SPDX-License-Identifier: GPL-3.0-or-later
// The one-page flight report without the page: what the rocket was, the prediction
// against the flight as a table of values, the events of both, the fitted Cd, the files
// and the date. The window paints it (orvplot/view/report.cpp); this part only decides
// what the page says, so it is tested without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvplot/flight_set.h"
#include "orvplot/plot_units.h"

namespace orvplot {

// One line of the table: a figure of the prediction and of the flight, SI. Empty where
// the files do not tell it (a prediction that stops at apogee has no descent; no file
// holds the drift yet).
struct ReportFigure {
  std::string label;
  std::optional<Quantity> quantity;  // the figure's unit; none: seconds
  std::optional<double> predicted, flown;
};

// A marker of the prediction or the flight: its name, time and altitude.
struct ReportEvent {
  std::string flight;  // "prediction" or "flight", as the page names the two above the table
  std::string name;    // "Burnout 1", "Apogee", "Max velocity", or the log's own event
  double t_s = 0, altitude_m = 0;
};

// What the simulation file named in the data-point file's title says, when it is found
// beside it; the window reads it (orvplot's core does not read simulation files).
struct SimulationFacts {
  std::vector<std::string> motors;  // per burn that flies: "2 x C6-5"
  std::optional<double> fitted_cd;  // the Cd with which the prediction reaches the flight's apogee
  int fitted_burn = 0;              // 1-based: the burn whose Cd was fitted
};

struct FlightReportData {
  std::string simulation;  // the simulation file the prediction was flown from, as named
  std::string comments;    // the rest of the title line
  std::vector<std::string> motors;
  std::string predicted_name, flown_name;  // empty: the report has no such flight
  std::vector<ReportFigure> figures;
  std::vector<ReportEvent> events;
  std::optional<double> fitted_cd;
  int fitted_burn = 0;
  std::vector<std::string> files;  // every flight's file, as shown in the window
  std::string date;
};

// The simulation file a data-point file's title line names ("NAME.ZNL - comments"): its
// base name, never a path, or "" when the title names none.
std::string simulation_file_of(const std::string& title_line);

// The report of `set`: the prediction is its first data-point file with data, the
// flight its first altimeter log with data. `date` is printed as given.
FlightReportData flight_report(const FlightSet& set, const SimulationFacts& facts,
                               const std::string& date);

// The table as the page prints it, in `units`: a heading line ("", "Prediction",
// "Flight", "Difference"; the page names the two flights above it), then one line per figure with
// its unit in the label; "-" for what is not known.
std::vector<std::vector<std::string>> report_table(const FlightReportData& r, UnitSystem units);

// One event as a line of the page: "Apogee  5.00 s  300.0 m  (prediction)".
std::string report_event_text(const ReportEvent& e, UnitSystem units);

}  // namespace orvplot
