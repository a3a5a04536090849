// Reader of the data-point file ZLOUTPUT.PRN that zeniloft writes for the graph viewer:
// a title line, the time step and measurement system (".01,3"), then one line per
// step: time, altitude, velocity, acceleration, mass, all SI. Whatever the file holds,
// the reader keeps the data lines read before the first bad one and names that line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvplot/plot_units.h"

namespace orvplot {

// The flight as read: one entry per data line in every column.
struct FlightData {
  std::string title;  // line 1 as written (sim title " - " comments)
  double step = 0.0;  // seconds between data lines, from line 2
  int units = -1;     // zeniloft's measurement system 0..3, -1 when unknown
  // The times are i * step when the file's two-decimal times agree with that step;
  // otherwise the file's own times are kept.
  bool times_from_step = false;
  std::vector<double> t, h, v, a, m;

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
};

struct ReadResult {
  FlightData data;  // whatever could be read, also on failure
  ReadStatus status = ReadStatus::kOk;
  std::size_t stop_line = 0;  // 1-based line that stopped reading (kMalformed, kTruncated)
  std::string message;        // one sentence for the user, empty when all went well
};

// Reads the text of a data-point file; `name` is the file name used in messages.
ReadResult parse_data_points(std::string_view text, const std::string& name);

// Reads the file at `path`; missing and unreadable files are reported, never raised.
ReadResult read_data_point_file(const std::string& path);

}  // namespace orvplot
