// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/summary.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/json.h"
#include "orvplot/altimeter_log.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/flight_events.h"
#include "orvplot/flight_stats.h"
#include "orvplot/log_columns.h"

namespace orvplot {
namespace {

// What one readable input contributes to the JSON. For a simulation the fields that only a log
// fills keep their defaults, so its lift-off is 0 and its event list empty.
struct Flight {
  std::string file;
  bool log = false;
  FlightStats stats;
  double liftoff_s = 0;
  std::string time_column, altitude_column;
  std::vector<std::string> warnings;
  std::optional<double> raw_apogee_m;  // a log's highest sample as read, where it differs
  std::vector<LogEvent> events;
  FlightEvents flight_events;  // a log's: lift-off to landing, named or found
};

// A missing figure is written as null, so its key stays in the object and a reader of the JSON
// finds the same keys for every flight.
std::string json_number(const std::optional<double>& v) {
  return v ? common::json_real(*v) : "null";
}

const char kUsage[] =
    "usage: orvplot --summary FILE... [--log LOG]... [--time-column C] [--altitude-column C] "
    "[--unit m|ft|Pa|hPa|kPa]\n";

// Builds one flight's object by hand, so each piece brings its own comma and closing quote; text
// that comes from outside goes through json_string. "columns" is null for a simulation, while
// "apogee_raw_m" is left out altogether when it is not set.
std::string flight_json(const Flight& f) {
  std::string s = "{\"file\": " + common::json_string(f.file) + ", \"kind\": \"" +
                  (f.log ? "log" : "simulation") +
                  "\", \"apogee_m\": " + json_number(f.stats.apogee_m) +
                  ", \"apogee_time_s\": " + json_number(f.stats.apogee_time_s) +
                  ", \"max_velocity_mps\": " + json_number(f.stats.max_velocity_mps) +
                  ", \"max_acceleration_mps2\": " + json_number(f.stats.max_acceleration_mps2) +
                  ", \"liftoff_s\": " + json_number(f.liftoff_s) + ", \"columns\": ";
  if (f.log)
    s += "{\"time\": " + common::json_string(f.time_column) +
         ", \"altitude\": " + common::json_string(f.altitude_column) + "}";
  else
    s += "null";
  if (f.raw_apogee_m) s += ", \"apogee_raw_m\": " + common::json_real(*f.raw_apogee_m);
  s += ", \"drogue_descent_mps\": " + json_number(f.stats.drogue_descent_mps) +
       ", \"main_descent_mps\": " + json_number(f.stats.main_descent_mps);
  // The log's own events, each with the flight event it names (or null), and in time
  // order among them the flight events the log does not name but its data shows.
  struct Listed {
    double t_s;
    std::string name;
    std::optional<FlightEventKind> kind;
    // Decides "source" in the output: "log" for an event the log itself names, "data" for one
    // found from the samples.
    bool from_log;
  };
  std::vector<Listed> listed;
  for (const LogEvent& e : f.events) listed.push_back({e.t_s, e.name, event_kind_of(e.name), true});
  // Flight events that came from the log are skipped, since the loop above has already listed them
  // under the log's own names; adding them again would show them twice.
  for (const FlightEvent& e : f.flight_events.events)
    if (!e.from_log) listed.push_back({e.t_s, event_label(e.kind), e.kind, false});
  // The sort must be stable: at equal times the log's own events, pushed first, stay ahead of
  // those found in the data.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Listed& a, const Listed& b) { return a.t_s < b.t_s; });
  s += ", \"events\": [";
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Listed& e = listed[i];
    // The separator is made a std::string first because two string literals cannot be added to
    // each other.
    s += std::string(i ? ", " : "") + "{\"t_s\": " + common::json_real(e.t_s) +
         ", \"name\": " + common::json_string(e.name) +
         ", \"kind\": " + (e.kind ? common::json_string(event_key(*e.kind)) : std::string("null")) +
         ", \"source\": \"" + (e.from_log ? "log" : "data") + "\"}";
  }
  s += "], \"warnings\": [";
  for (std::size_t i = 0; i < f.warnings.size(); ++i)
    s += (i ? ", " : "") + common::json_string(f.warnings[i]);
  return s + "]}";
}

std::string difference_json(const std::string& file, const StatsDifference& d) {
  // Each call starts with a comma, so the pairs can be chained in any number, but only after a
  // first key such as "file".
  auto pair = [](const char* name, const char* pct, const Difference& x) {
    return std::string(", \"") + name + "\": " + json_number(x.absolute) + ", \"" + pct +
           "\": " + json_number(x.percent);
  };
  return "{\"file\": " + common::json_string(file) + pair("apogee_m", "apogee_pct", d.apogee_m) +
         pair("apogee_time_s", "apogee_time_pct", d.apogee_time_s) +
         pair("max_velocity_mps", "max_velocity_pct", d.max_velocity_mps) +
         pair("max_acceleration_mps2", "max_acceleration_pct", d.max_acceleration_mps2) +
         pair("drogue_descent_mps", "drogue_descent_pct", d.drogue_descent_mps) +
         pair("main_descent_mps", "main_descent_pct", d.main_descent_mps) + "}";
}

}  // namespace

// Returns 2 for a bad command line, before any file is read, 1 when an input could not be read or
// the output not written, and 0 otherwise. The arguments are parsed to the end first, so a column
// or unit option applies to every log wherever it stands; given twice, the last one wins.
int run_summary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  struct Input {
    std::string path;
    bool log;
  };
  std::vector<Input> inputs;
  LogChoice choice;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* value = nullptr;
    if (a == "--log") {
      if (i + 1 >= args.size()) {
        err << "orvplot: --log needs a file.\n" << kUsage;
        return 2;
      }
      // The next argument is taken as the path whatever it looks like, even with a leading dash.
      inputs.push_back({args[++i], true});
      continue;
    }
    if (a == "--time-column") value = &choice.time_column;
    if (a == "--altitude-column") value = &choice.altitude_column;
    if (a == "--unit") value = &choice.unit;
    if (value) {
      // An empty value is refused here because further down an empty unit means that none was
      // given.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "orvplot: " << a << " needs a value.\n" << kUsage;
        return 2;
      }
      *value = args[++i];
      continue;
    }
    // A lone "-" is not an option and goes on to be a file name; "--" is let through to the next
    // test.
    if (a.size() > 1 && a[0] == '-' && a != "--") {
      err << "orvplot: unknown option " << a << ".\n" << kUsage;
      return 2;
    }
    if (a == "--") {
      // After "--" everything is a simulation file, even an argument spelled "--log".
      for (++i; i < args.size(); ++i) inputs.push_back({args[i], false});
      break;
    }
    inputs.push_back({a, false});
  }
  if (!choice.unit.empty()) {
    // Only filled in by the call; this check needs just whether the unit is known.
    bool pressure = false;
    if (!log_unit_factor(choice.unit, pressure)) {
      err << "orvplot: the unit " << choice.unit << " is none of m, ft, Pa, hPa, kPa.\n" << kUsage;
      return 2;
    }
  }
  if (inputs.empty()) {
    err << "orvplot: --summary needs a file or a log.\n" << kUsage;
    return 2;
  }

  // One unreadable input does not stop the others: it is reported, left out of the JSON, and turns
  // the exit status to 1.
  int status = 0;
  std::vector<Flight> flights;
  for (const Input& in : inputs) {
    Flight f;
    f.file = in.path;
    f.log = in.log;
    if (in.log) {
      LogResult r = read_altimeter_log(in.path, choice);
      if (r.status != ReadStatus::kOk) {
        err << "orvplot: " << r.message << "\n";
        status = 1;
        continue;
      }
      f.stats = flight_stats(r.data, r.events);
      f.flight_events = find_flight_events(r.data, r.events);
      f.liftoff_s = r.liftoff_s;
      f.time_column = r.time_column;
      f.altitude_column = r.altitude_column;
      f.warnings = r.warnings;
      f.events = r.events;
      // The peak as read, when the filters took a spike or a pressure pulse off the top.
      if (std::fabs(r.raw_apogee_m - f.stats.apogee_m) >= 0.05) f.raw_apogee_m = r.raw_apogee_m;
      if (!r.filter.empty()) f.warnings.push_back(r.filter);
      // The lift-off note may already be among the reader's warnings, so it is added only when the
      // same text is not there yet.
      if (!r.liftoff.empty() &&
          std::find(f.warnings.begin(), f.warnings.end(), r.liftoff) == f.warnings.end())
        f.warnings.push_back(r.liftoff);
      if (!r.confident)
        f.warnings.push_back(
            "The columns are a guess: name them with --time-column and "
            "--altitude-column.");
    } else {
      ReadResult r = read_data_point_file(in.path);
      // A file that reads without error but holds no points counts as a failure too, and may come
      // without a message, hence the fallback text.
      if (r.status != ReadStatus::kOk || r.data.empty()) {
        err << "orvplot: " << (r.message.empty() ? in.path + " holds no data points." : r.message)
            << "\n";
        status = 1;
        continue;
      }
      f.stats = flight_stats(r.data);
      // A message alongside a successful read is no failure and is passed on as a warning.
      if (!r.message.empty()) f.warnings.push_back(r.message);
    }
    flights.push_back(std::move(f));
  }

  std::string s = "{\"flights\": [";
  for (std::size_t i = 0; i < flights.size(); ++i) s += (i ? ", " : "") + flight_json(flights[i]);
  s += "], \"differences\": [";
  // Every later flight is compared with the first one that could be read. If the first of three
  // inputs fails, the second becomes the reference and one difference is written; with fewer than
  // two flights the array is empty.
  for (std::size_t i = 1; i < flights.size(); ++i)
    s += (i > 1 ? ", " : "") +
         difference_json(flights[i].file, stats_difference(flights[0].stats, flights[i].stats));
  s += "]}\n";
  out << s;
  // Buffered text can fail as late as when it is pushed out, so the flush has to come before the
  // stream is tested.
  out.flush();
  // A full disk or a closed pipe under the JSON is a failure the caller's shell should see.
  if (!out) {
    err << "orvplot: could not write the summary to the standard output.\n";
    return 1;
  }
  return status;
}

}  // namespace orvplot
