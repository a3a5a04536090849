// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the text logs that hobby altimeters and flight computers export: one header
// line of column names, then one row of fields per sample, separated by commas,
// semicolons, tabs or blanks. Real logs are untidy (units in the names or none, repeated
// names, two clocks, ragged rows, event text between the numbers, junk at the end), so
// the reader chooses the time and altitude columns itself, or takes the user's choice,
// and turns the samples into a flight like a simulation's: time from lift-off, altitude
// in metres above the pad.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvplot/data_point_reader.h"

namespace orvplot {

// A log longer than this many lines is far beyond any flight an altimeter records and is
// refused; past kKeptPoints samples the samples held are thinned as they are read.
constexpr std::size_t kMaxLogLines = 10000000;

// The user's choice of columns and unit. Empty means automatic. A column is a header
// name (any letter case; the first of repeated names) or a 1-based column number. The
// unit is that of the altitude column: "m" or "ft" for an altitude, "Pa", "hPa" or "kPa"
// for a pressure.
struct LogChoice {
  std::string time_column, altitude_column, unit;
};

// An event or a change of state the log names in a column of its own ("Drogue",
// "APOGEE"), at its row's time from lift-off.
struct LogEvent {
  double t_s = 0;
  std::string name;
};

struct LogResult {
  // t shifted so lift-off is 0, h in metres above the pad with single-sample spikes
  // removed (see filter); v and a from the log's columns when present (converted to SI),
  // else empty; m always empty.
  FlightData data;
  ReadStatus status = ReadStatus::kOk;
  std::size_t stop_line = 0;                 // 1-based line the message is about, 0 for none
  std::string message;                       // one sentence for the user, empty when all went well
  std::string time_column, altitude_column;  // the columns' names as read ("" when none)
  bool confident = true;  // false: the columns or unit are a guess, the user should confirm
  double liftoff_s = 0;   // lift-off in the log's own time
  std::string liftoff;    // how lift-off was found, one sentence
  std::string filter;     // which spike filter was used and what it changed, one sentence
  std::vector<std::string> warnings;  // what was assumed (metres assumed, pressure converted, ...)
  std::vector<std::string> header;    // column names as read (for a dialog)
  std::vector<std::vector<std::string>> first_rows;  // up to 10 data rows of fields
  std::string header_key;     // a stable key of the header line, to remember a choice by
  double pad_altitude_m = 0;  // the pad in the log's own altitude scale, in metres
  // The highest altitude as read, before the spike and transient filters, above the pad.
  double raw_apogee_m = 0;
  std::vector<LogEvent> events;  // in time order
};

// Reads the file at `path` piece by piece, no further than what stops the reading;
// missing and unreadable files are reported, never raised.
LogResult read_altimeter_log(const std::string& path, const LogChoice& choice = {},
                             const ReadProgress& progress = {});

// The same for a log held as text; `name` is the file name used in messages.
LogResult parse_altimeter_log(std::string_view text, const std::string& name,
                              const LogChoice& choice = {});

}  // namespace orvplot
