// SPDX-License-Identifier: GPL-3.0-or-later
// The flights one orvplot window shows together, without the window: data-point files,
// altimeter logs and copies kept in memory as references, their names, which of them
// the window's file commands act on, and the figures they are compared by. The window
// reads the files (with its progress dialog) and hands the data here; it draws what
// the set holds.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvplot/altimeter_log.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/flight_events.h"
#include "orvplot/flight_stats.h"
#include "orvplot/markers.h"
#include "orvplot/plot_units.h"

namespace orvplot {

enum class FlightKind {
  kSimulation,  // a data-point file (ZLOUTPUT.PRN)
  kLog,         // an altimeter log: altitude, and velocity or acceleration when it has them
  kReference,   // a flight kept in memory ("Keep as reference"); no file behind it
};

// A flight of the set. `path` is the file read (empty for a reference), `file_name` its
// name as the window shows it, `name` what the legend, the read-out and the comparison
// call the flight.
struct SetFlight {
  virtual ~SetFlight() = default;

  FlightKind kind = FlightKind::kSimulation;
  std::string path, file_name, name;
  FlightData data;
  std::vector<Marker> markers;
  std::vector<LogEvent> log_events;  // a log's own events as read
  FlightEvents events;               // lift-off to landing, named by the log or found
  bool shown = true;                 // the user can hide a whole flight
  // What the log import asked for, kept so a rewritten log is read the same way.
  LogChoice choice;

  // The flight's data as read (with a log's own events), its markers and events found
  // anew. A log's markers add its events: those it names under its own names, the
  // others found in its data under their plain names ("Burnout", "Landing").
  void set_data(FlightData read, std::vector<LogEvent> logged = {});

  // Whether the flight has values of `q` (a log has no mass, perhaps no velocity).
  bool has(Quantity q) const {
    const std::vector<double>& col = data.column(q);
    return !col.empty() && col.size() == data.t.size();
  }
};

// `wanted`, unless a name in `taken` is the same: then `wanted` with `detail` in
// brackets (when given), and failing that with a number: names tell flights apart.
std::string distinct_name(const std::string& wanted, const std::vector<std::string>& taken,
                          const std::string& detail = {});

// The name of a copy of the flight `source` kept as a reference: "NAME (reference)",
// "NAME (reference 2)" when that is taken, and so on.
std::string reference_name(const std::string& source, const std::vector<std::string>& taken);

// One flight's line of the comparison: its name and figures (SI).
struct ComparisonFigures {
  std::string name;
  FlightStats stats;
  bool has_data = true;
};

class FlightSet {
 public:
  // What a data-point file's flight is called, from its title line and file name (the
  // window's rule reads the title's characters as text).
  using SimulationName =
      std::function<std::string(const std::string& title_line, const std::string& file_name)>;

  // Makes each flight of the set: a window makes its own kind, with what it draws the
  // flight with beside the flight.
  using MakeFlight = std::function<std::unique_ptr<SetFlight>()>;

  explicit FlightSet(SimulationName simulation_name, MakeFlight make = {});

  std::size_t size() const { return flights_.size(); }
  bool empty() const { return flights_.empty(); }
  const SetFlight& operator[](std::size_t i) const { return *flights_.at(i); }
  SetFlight& at(std::size_t i) { return *flights_.at(i); }

  // The data-point file at `path` in place of the files shown so far: it comes first,
  // the references stay after it. Returns its index (0); it holds no data until read.
  std::size_t open(const std::string& path, const std::string& file_name);
  // One more file flight at the end, named after its file until named otherwise.
  // Returns its index.
  std::size_t add(FlightKind kind, const std::string& path, const std::string& file_name);
  // A flight made and filled elsewhere (a log read before it is taken), at the end.
  // Returns its index.
  std::size_t adopt(std::unique_ptr<SetFlight> flight);
  // Takes the flight at `index` off; an index past the end does nothing.
  void remove(std::size_t index);

  // The flight's data as read again, with its markers found anew.
  void set_data(std::size_t index, FlightData data, std::vector<LogEvent> logged = {});

  // Keeps a copy of the first file's flight as a reference, named after it; false when
  // there is no file flight with data to keep.
  bool keep_reference();
  // The reference kept last; null without one.
  const SetFlight* newest_reference() const;
  // The first file flight (its directory holds color.set); null without one.
  const SetFlight* primary_file() const;

  // Names the data-point files' flights after their title lines: a log and a kept copy
  // keep the names they were given; two flights never share a name, the later one adds
  // its file's name.
  void name_flights();

  // Whether there is a comparison to show: one flight has nothing to be compared with.
  bool comparable() const { return flights_.size() >= 2; }
  // Each flight's name and figures, for the comparison table and its CSV.
  std::vector<ComparisonFigures> comparison() const;

 private:
  std::unique_ptr<SetFlight> make() const;

  SimulationName simulation_name_;
  MakeFlight make_;
  std::vector<std::unique_ptr<SetFlight>> flights_;
};

}  // namespace orvplot
