// SPDX-License-Identifier: GPL-3.0-or-later
// Thinning a flight as it is read, for a file longer than any flight (a data-point file
// or an altimeter log): past the room for points, the points are taken in groups of a
// power of two lines, and of each group only its first and last point and the points
// with the lowest and highest value of each judged quantity stay, so a plot of the
// whole flight covers the same pixels as with every point, the apogee and every spike
// survive, and memory stays bounded however long the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvplot {

class Thinning {
 public:
  // The most points held, and how many of the columns (after the first, the time) are
  // judged for their lowest and highest value.
  Thinning(std::size_t room, std::size_t judged) : room_(room), judged_(judged) {}

  // The columns thinned together: the time first, then the judged ones, then any others
  // moved with them. A column whose length is not the time's (a quantity the flight
  // does not have) is left alone.
  using Columns = std::vector<std::vector<double>*>;

  // Whether the columns, holding `held` points, are full: thin before the next point.
  bool full(std::size_t held) const { return held >= room_; }
  // Makes room: groups grow (when `grow`) until the points they keep fill at most half
  // the room, `taken` being the lines taken so far, then each group is cut to the
  // points it keeps. A group's kept points hold the first, last, lowest and highest of
  // its lines, so thinning thinned points again keeps the same as thinning every line
  // would.
  void thin(const Columns& cols, std::size_t taken, bool grow);
  // Notes the line (0-based) of the point just held, once thinning has begun.
  void held(std::size_t line) {
    if (group_ > 1) index_.push_back(static_cast<std::uint32_t>(line));
  }
  // Lines per group (a power of two): 1 until thinning began.
  std::size_t group() const { return group_; }
  // The line of held point k.
  std::size_t line_of(std::size_t k) const { return group_ > 1 ? index_[k] : k; }
  // Back to no thinning, the lines' memory given back.
  void reset();

 private:
  std::size_t points_per_group() const { return 2 + 2 * judged_; }

  std::size_t room_;
  std::size_t judged_;
  std::size_t group_ = 1;
  std::vector<std::uint32_t> index_;  // the line of each point held, once thinning began
};

}  // namespace orvplot
