// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a data-point file and as color.set: the readers never read past the
// end; what they keep is consistent (equal columns, times in order, the stopping line
// named on failure only, no more points than the room); markers and decimation stay
// inside the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "orvplot/colors_reader.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/decimate.h"
#include "orvplot/markers.h"

namespace {

void check_read(const orvplot::ReadResult& r, const orvplot::ReadLimits& limits) {
  const orvplot::FlightData& d = r.data;
  const std::size_t n = d.size();
  FUZZ_CHECK(d.h.size() == n && d.v.size() == n && d.a.size() == n && d.m.size() == n);
  // A thinned file is read and says so; otherwise a message means trouble.
  FUZZ_CHECK((r.status == orvplot::ReadStatus::kOk && !d.thinned()) == r.message.empty());
  FUZZ_CHECK(r.status != orvplot::ReadStatus::kOk || n > 0);
  FUZZ_CHECK(d.points_in_file >= n);
  FUZZ_CHECK(n <= std::max<std::size_t>(limits.kept_points, 100));
  FUZZ_CHECK(r.status != orvplot::ReadStatus::kTooLarge || n == 0);
  const bool names_line =
      r.status == orvplot::ReadStatus::kMalformed || r.status == orvplot::ReadStatus::kTruncated ||
      r.status == orvplot::ReadStatus::kTooLarge || r.status == orvplot::ReadStatus::kStopped;
  FUZZ_CHECK(names_line == (r.stop_line > 0));
  for (std::size_t i = 1; i < n; ++i) FUZZ_CHECK(d.t[i] >= d.t[i - 1]);
  for (const orvplot::Marker& m : orvplot::find_markers(d)) FUZZ_CHECK(m.index < n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // With small limits too, so that refusing and thinning are reached by small inputs.
  orvplot::ReadLimits small;
  small.max_lines = 400;
  small.kept_points = 100;
  check_read(orvplot::parse_data_points(text, "ZLOUTPUT.PRN", small), small);

  orvplot::ReadResult r = orvplot::parse_data_points(text, "ZLOUTPUT.PRN");
  check_read(r, orvplot::ReadLimits{});
  const orvplot::FlightData& d = r.data;
  const std::size_t n = d.size();

  if (n > 0) {
    std::vector<orvplot::PlotPoint> out;
    orvplot::decimate(d.t, d.h, d.t.front(), d.t.back(), 7, 1.0, out);
    FUZZ_CHECK(out.size() <= n);
    FUZZ_CHECK(out.size() <= 2 * 7 + 2 || out.size() == n);
  }

  orvplot::ColorsResult c = orvplot::parse_colors(text);
  FUZZ_CHECK((c.status == orvplot::ColorsStatus::kOk) == c.message.empty());
  FUZZ_CHECK((c.status == orvplot::ColorsStatus::kMalformed) ==
             (c.bad_line >= 1 && c.bad_line <= 5));
  for (common::Color col : {c.colors.mass, c.colors.altitude, c.colors.acceleration,
                            c.colors.velocity, c.colors.background})
    FUZZ_CHECK(col <= 0xFFFFFFu);  // system colours resolved to plain RGB
  return 0;
}
