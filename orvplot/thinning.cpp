// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/thinning.h"

#include <algorithm>

namespace orvplot {

// Cuts the columns in place to a few points per group of lines. The index carries each held
// point's original line from pass to pass, so a later pass regroups already thinned points by the
// same line numbers. A reset goes back to one line per group and drops that index.
void Thinning::thin(const Columns& cols, std::size_t taken, bool grow) {
  if (cols.empty()) return;
  const std::size_t n = cols[0]->size();
  if (group_ == 1) {
    index_.resize(n);
    for (std::size_t k = 0; k < n; ++k) index_[k] = static_cast<std::uint32_t>(k);
  }
  // With 3 judged columns a group keeps up to 8 points: for a room of 8000 and 8000 lines taken,
  // group_ stops at 32, where 8 * 251 = 2008 is no longer above 4000.
  while (grow && points_per_group() * (taken / group_ + 1) > room_ / 2 && group_ < taken)
    group_ *= 2;
  Columns moved;
  for (std::vector<double>* col : cols)
    if (col->size() == n) moved.push_back(col);
  const std::size_t judged_end = std::min(cols.size(), 1 + judged_);
  std::vector<std::size_t> pick(points_per_group());
  std::size_t w = 0;
  for (std::size_t i = 0; i < n;) {
    const std::size_t g = index_[i] / group_;
    std::size_t j = i;
    while (j < n && index_[j] / group_ == g) ++j;
    std::size_t picks = 0;
    pick[picks++] = i;
    pick[picks++] = j - 1;
    for (std::size_t c = 1; c < judged_end; ++c) {
      const std::vector<double>& col = *cols[c];
      if (col.size() != n) continue;
      std::size_t lo = i, hi = i;
      for (std::size_t k = i + 1; k < j; ++k) {
        if (col[k] < col[lo]) lo = k;
        if (col[k] > col[hi]) hi = k;
      }
      pick[picks++] = lo;
      pick[picks++] = hi;
    }
    // Rising order keeps the times in sequence, puts equal picks side by side for unique, and is
    // what the in-place copy below relies on.
    std::sort(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(picks));
    picks = static_cast<std::size_t>(
        std::unique(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(picks)) -
        pick.begin());
    // Written in place: the k-th point kept of this group goes to w + k <= pick[k],
    // never over a point still to be read.
    for (std::size_t k = 0; k < picks; ++k, ++w) {
      for (std::vector<double>* col : moved) (*col)[w] = (*col)[pick[k]];
      index_[w] = index_[pick[k]];
    }
    i = j;
  }
  for (std::vector<double>* col : moved) col->resize(w);
  index_.resize(w);
}

void Thinning::reset() {
  group_ = 1;
  index_.clear();
  index_.shrink_to_fit();
}

}  // namespace orvplot
