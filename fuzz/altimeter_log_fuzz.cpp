// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an altimeter log (UTF-8 or UTF-16, any line ends, any clock), read
// automatically and with a choice of columns and unit taken from the input: the reader
// never reads past the end or crashes, and what it returns is consistent (columns of equal
// length or empty, times in order, finite values, a message exactly when something went
// wrong, the rows for a dialog bounded, events in order with names free of control
// characters); the figures and markers of what it returns stay inside the data.
// regressions/fuzz_altimeter_log/ holds logs of the shapes loggers write (UTF-16 with and
// without a byte-order mark, CR-only lines, epoch clocks, a long preamble, two clocks).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "orvplot/altimeter_log.h"
#include "orvplot/flight_events.h"
#include "orvplot/flight_stats.h"
#include "orvplot/markers.h"

namespace {

void check(const orvplot::LogResult& r) {
  const orvplot::FlightData& d = r.data;
  const std::size_t n = d.size();
  FUZZ_CHECK(d.h.size() == n);
  FUZZ_CHECK(d.v.empty() || d.v.size() == n);
  FUZZ_CHECK(d.a.empty() || d.a.size() == n);
  FUZZ_CHECK(d.m.empty());
  FUZZ_CHECK((r.status == orvplot::ReadStatus::kOk) == r.message.empty());
  FUZZ_CHECK(r.status != orvplot::ReadStatus::kOk || n >= 10);
  FUZZ_CHECK(r.first_rows.size() <= 10);
  FUZZ_CHECK(n <= orvplot::kKeptPoints);
  for (std::size_t i = 0; i < n; ++i) {
    FUZZ_CHECK(std::isfinite(d.t[i]) && std::isfinite(d.h[i]));
    if (i > 0) FUZZ_CHECK(d.t[i] >= d.t[i - 1]);
  }
  FUZZ_CHECK(std::isfinite(r.liftoff_s));
  FUZZ_CHECK(std::isfinite(r.raw_apogee_m));
  FUZZ_CHECK(r.events.size() <= 1000);
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    FUZZ_CHECK(std::isfinite(r.events[i].t_s) && !r.events[i].name.empty());
    if (i > 0) FUZZ_CHECK(r.events[i].t_s >= r.events[i - 1].t_s);
    for (char c : r.events[i].name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  const orvplot::FlightStats s = orvplot::flight_stats(d);
  FUZZ_CHECK(std::isfinite(s.apogee_m) && std::isfinite(s.apogee_time_s));
  for (const orvplot::Marker& m : orvplot::find_markers(d)) FUZZ_CHECK(m.index < n);
  const orvplot::FlightEvents e = orvplot::find_flight_events(d, r.events);
  for (std::size_t i = 0; i < e.events.size(); ++i) {
    FUZZ_CHECK(e.events[i].index < n && std::isfinite(e.events[i].t_s));
    if (i > 0) FUZZ_CHECK(e.events[i].t_s >= e.events[i - 1].t_s);
  }
  for (const std::optional<double>& rate : {e.drogue_descent_mps, e.main_descent_mps})
    FUZZ_CHECK(!rate || (std::isfinite(*rate) && *rate > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(orvplot::parse_altimeter_log(text, "flight.csv"));
  // The first bytes name columns and a unit, as a user would on the command line.
  if (size >= 3) {
    static const char* const kUnits[] = {"", "m", "ft", "Pa", "hPa", "kPa", "bad"};
    orvplot::LogChoice choice;
    choice.time_column = std::to_string(data[0] % 8);
    choice.altitude_column = std::to_string(data[1] % 8);
    choice.unit = kUnits[data[2] % 7];
    check(orvplot::parse_altimeter_log(text.substr(3), "flight.csv", choice));
  }
  return 0;
}
