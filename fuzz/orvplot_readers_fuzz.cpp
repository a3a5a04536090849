// Any bytes as a data-point file and as color.set: the readers never read past the
// end; what they keep is consistent (equal columns, times in order, the stopping line
// named on failure only); markers and decimation stay inside the data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "orvplot/colors_reader.h"
#include "orvplot/data_point_reader.h"
#include "orvplot/decimate.h"
#include "orvplot/markers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  orvplot::ReadResult r = orvplot::parse_data_points(text, "ZLOUTPUT.PRN");
  const orvplot::FlightData& d = r.data;
  const std::size_t n = d.size();
  FUZZ_CHECK(d.h.size() == n && d.v.size() == n && d.a.size() == n && d.m.size() == n);
  FUZZ_CHECK((r.status == orvplot::ReadStatus::kOk) == r.message.empty());
  FUZZ_CHECK(r.status != orvplot::ReadStatus::kOk || n > 0);
  const bool names_line =
      r.status == orvplot::ReadStatus::kMalformed || r.status == orvplot::ReadStatus::kTruncated;
  FUZZ_CHECK(names_line == (r.stop_line > 0));
  for (std::size_t i = 1; i < n; ++i) FUZZ_CHECK(d.t[i] >= d.t[i - 1]);
  for (const orvplot::Marker& m : orvplot::find_markers(d)) FUZZ_CHECK(m.index < n);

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
