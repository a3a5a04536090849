// SPDX-License-Identifier: GPL-3.0-or-later
// Where the plot looks and where its words go, without the toolkit: the time range the
// plot first shows for a set of flights, and places for the marker labels that keep
// every label clear of the others.
#pragma once

#include <optional>
#include <vector>

namespace orvplot {

// A flight's time as the view needs it, in seconds from lift-off.
struct FlightSpan {
  double first = 0.0;            // its first sample (before 0 for a log's pad)
  double last = 0.0;             // its last sample
  std::optional<double> apogee;  // when it reaches its apogee, if it has one
};

struct TimeRange {
  double lo = 0.0;
  double hi = 1.0;
};

// Everything every flight holds: from lift-off (or the earliest sample, on a pad before
// it) to the last sample of any flight. Empty spans give 0 to 1.
TimeRange whole_time_range(const std::vector<FlightSpan>& flights);

// What the plot shows first: the ascents. It ends a little after the later apogee
// (15 % of that apogee's time past it, at least half a second) and begins at lift-off,
// with as much of a pad before it as that margin. A log's long descent and pad wait would
// squeeze a prediction's ascent into a corner of the plot. Without any apogee, or when
// the margin reaches past every flight's end, it is the whole range.
TimeRange first_time_range(const std::vector<FlightSpan>& flights);

// A label's box on the plot (y grows downwards, as on screen).
struct LabelBox {
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool overlaps(const LabelBox& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
};

// A label to place: the point it names (x, y) and its size.
struct LabelWanted {
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

// Boxes for the labels, in their order: each one above and to the right of its point
// (to the left near the area's right edge, below it near the top, never beyond the
// area's sides where it fits between them); where two would
// overlap, the later one moves up or down past the others by as little as it takes,
// inside `area` when it can. No two boxes returned overlap.
std::vector<LabelBox> lay_out_labels(const std::vector<LabelWanted>& labels, const LabelBox& area);

}  // namespace orvplot
