// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the data-point file ZLOUTPUT.PRN that zeniloft writes for the graph viewer:
// a title line, the time step and measurement system (".01,3"), then one line per
// step: time, altitude, velocity, acceleration, mass, all SI. Whatever the file holds,
// the reader keeps the data lines read before the first bad one and names that line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orvplot/plot_units.h"

namespace orvplot {

// zeniloft's longest flight at its finest step has a million data lines. A file of
// more lines than this is far larger than any flight and is refused.
constexpr std::size_t kMaxFileLines = 10000000;
// The most data points held: every flight zeniloft writes is kept whole; a longer
// file is thinned as it is read (see ReadLimits).
constexpr std::size_t kKeptPoints = 1100000;

// The flight as read: one entry per data line in every column.
struct FlightData {
  std::string title;  // line 1 as written (sim title " - " comments)
  double step = 0.0;  // seconds between data lines, from line 2
  int units = -1;     // zeniloft's measurement system 0..3, -1 when unknown
  // The times are i * step when the file's two-decimal times agree with that step;
  // otherwise the file's own times are kept.
  bool times_from_step = false;
  std::vector<double> t, h, v, a, m;
  // Data lines read from the file: more than size() when the file was thinned.
  std::size_t points_in_file = 0;
  bool thinned() const { return points_in_file > t.size(); }

  std::size_t size() const { return t.size(); }
  const std::vector<double>& column(Quantity q) const {
    switch (q) {
      case Quantity::kAltitude:
        return h;
      case Quantity::kVelocity:
        return v;
      case Quantity::kAcceleration:
        return a;
      case Quantity::kMass:
        break;
    }
    return m;
  }
  bool empty() const { return t.empty(); }
};

enum class ReadStatus {
  kOk,
  kMissing,     // no such file
  kUnreadable,  // exists but cannot be read (a directory, no permission)
  kEmpty,       // zero bytes
  kNoData,      // the two header lines and no data line
  kMalformed,   // a line that is not what its place in the file asks for
  kTruncated,   // the file ends inside a line (cut off, or still being written)
  kTooLarge,    // more lines than any flight has: refused, no data kept
  kStopped,     // the reading was stopped by the caller (the user) before the end
};

struct ReadResult {
  FlightData data;  // whatever could be read, also on failure
  ReadStatus status = ReadStatus::kOk;
  std::size_t stop_line = 0;  // 1-based line that stopped reading (kMalformed, kTruncated)
  std::string message;        // one sentence for the user, empty when all went well
};

// How much a read may hold. A file of more than `max_lines` lines is refused as soon as
// its line max_lines + 1 is reached. Past `kept_points` data points the points held are
// thinned: the lines are taken in groups of a power of two, and of each group only its
// first and last point and the points with the lowest and highest value of each
// quantity stay, so a plot of the whole flight covers the same pixels as with every
// point. Groups grow as the file goes on, so at most `kept_points` points are ever held
// (at least 100).
struct ReadLimits {
  std::size_t max_lines = kMaxFileLines;
  std::size_t kept_points = kKeptPoints;
};

// How far a read has come: the bytes read so far and the file's size (0 when it cannot
// be told). Returning false stops the reading there (kStopped).
using ReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Reads the text of a data-point file; `name` is the file name used in messages.
ReadResult parse_data_points(std::string_view text, const std::string& name,
                             const ReadLimits& limits = {});

// Reads the file at `path` piece by piece, and no further than the line that stops
// the reading; missing and unreadable files are reported, never raised. `progress` is
// called after each piece.
ReadResult read_data_point_file(const std::string& path, const ReadProgress& progress = {},
                                const ReadLimits& limits = {});

}  // namespace orvplot
