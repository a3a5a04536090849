// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvplot {
namespace {

// `lines` points of a wavy curve fed through a thinning with room for `room`, judged by
// the first column after the time; a column the flight lacks (empty) rides along.
TEST(Thinning, KeepsTheEndsAndEveryExtremeWithinTheRoom) {
  for (std::size_t lines : {50, 1000, 4097}) {
    SCOPED_TRACE(lines);
    const std::size_t room = 40;
    Thinning thinning(room, 1);
    std::vector<double> t, h, other, missing;
    std::vector<double> all_h;
    for (std::size_t i = 0; i < lines; ++i) {
      const double y = std::sin(0.37 * static_cast<double>(i)) + (i == lines / 3 ? 50.0 : 0.0);
      all_h.push_back(y);
      if (thinning.full(t.size())) thinning.thin({&t, &h, &other, &missing}, i, true);
      t.push_back(static_cast<double>(i));
      h.push_back(y);
      other.push_back(-y);
      thinning.held(i);
    }
    if (thinning.group() > 1) thinning.thin({&t, &h, &other, &missing}, lines, false);
    EXPECT_LE(t.size(), room);
    EXPECT_EQ(h.size(), t.size());
    EXPECT_EQ(other.size(), t.size());
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(t.front(), 0.0);
    EXPECT_EQ(t.back(), static_cast<double>(lines - 1));
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    // The spike and the lowest value survive, each on its own line.
    EXPECT_EQ(*std::max_element(h.begin(), h.end()), *std::max_element(all_h.begin(), all_h.end()));
    EXPECT_EQ(*std::min_element(h.begin(), h.end()), *std::min_element(all_h.begin(), all_h.end()));
    for (std::size_t k = 0; k < t.size(); ++k) {
      EXPECT_EQ(thinning.line_of(k), static_cast<std::size_t>(t[k]));
      EXPECT_EQ(h[k], all_h[thinning.line_of(k)]);
      EXPECT_EQ(other[k], -h[k]);
    }
  }
}

}  // namespace
}  // namespace orvplot
