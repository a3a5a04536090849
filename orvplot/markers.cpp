// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/markers.h"

#include <algorithm>
#include <cmath>

namespace orvplot {
namespace {

// A step this many times larger than both neighbours is a stage dropping off, not
// propellant burning; below a few grams it could still be a large motor's mass flow.
constexpr double kStagingRatio = 3.0;
constexpr double kStagingMinimum = 0.002;
// While one spell of burning lasts, the lines between mass steps stay nearly the same
// (one more or less from rounding); a gap past twice the longest one so far, plus
// rounding room, means the burning has stopped.
constexpr long kGapSlack = 2;

}  // namespace

namespace {

// The last burning step of a spell, and the last line the motor can still have been
// burning on: the next mass step is a gap away at most, and before anything else.
struct Spell {
  std::size_t last_step;
  std::size_t latest_end;
};

std::vector<Spell> burning_spells(const std::vector<double>& mass) {
  std::vector<Spell> spells;
  const std::size_t n = mass.size();
  // Lines where the mass fell, and by how much.
  std::vector<std::size_t> steps;
  std::vector<double> drops;
  for (std::size_t i = 1; i < n; ++i) {
    if (mass[i] < mass[i - 1]) {
      steps.push_back(i);
      drops.push_back(mass[i - 1] - mass[i]);
    }
  }
  const std::size_t k = steps.size();
  auto is_staging = [&](std::size_t j) {
    double d = drops[j];
    if (d < kStagingMinimum) return false;
    double prev = j > 0 ? drops[j - 1] : 0.0;
    double next = j + 1 < k ? drops[j + 1] : 0.0;
    return d > kStagingRatio * prev && d > kStagingRatio * next;
  };

  // A spell of burning: its last burning line and the longest gap between two of its
  // steps (0 while unknown). The gap before a spell's first step says nothing: the
  // burn may have started anywhere up to a whole spacing before it.
  long last = -1;
  long longest_gap = 0;
  bool has_step = false;
  auto limit = [&](long next_line) {
    long end = std::min(last + longest_gap + kGapSlack, next_line - 1);
    return static_cast<std::size_t>(std::max(end, last));
  };
  auto close_spell = [&](long next_line) {
    if (has_step) spells.push_back({static_cast<std::size_t>(last), limit(next_line)});
    has_step = false;
    longest_gap = 0;
  };

  for (std::size_t j = 0; j < k; ++j) {
    const long line = static_cast<long>(steps[j]);
    if (is_staging(j)) {
      close_spell(line);
      continue;
    }
    if (has_step) {
      const long gap = line - last;
      if (longest_gap > 0 && gap > 2 * longest_gap + kGapSlack) {
        // The mass stood still too long: that spell is over and this step starts a
        // new one (an air start, or a burn lit after a delay).
        close_spell(line);
      } else {
        longest_gap = std::max(longest_gap, gap);
      }
    }
    has_step = true;
    last = line;
  }
  // A spell still burning at the end of the data has not burnt out.
  if (has_step && longest_gap > 0 && static_cast<long>(n) - 1 - last > 2 * longest_gap + kGapSlack)
    spells.push_back({static_cast<std::size_t>(last), limit(static_cast<long>(n))});
  return spells;
}

}  // namespace

std::vector<std::size_t> find_burnouts(const std::vector<double>& mass,
                                       const std::vector<double>& accel) {
  std::vector<std::size_t> burnouts;
  const std::size_t n = std::min(mass.size(), accel.size());
  for (const Spell& s : burning_spells(mass)) {
    // The mass keeps three decimals, so its last step can come up to a gap before
    // the motor stops. Where the thrust ends, the acceleration's slope breaks: the
    // sharpest bend comes on the first line without thrust (the thrust tapers to
    // nothing, then the drag of the coasting rocket takes over), so the burnout, the
    // last line with thrust, is the one before it.
    std::size_t best = s.last_step + 1;
    double sharpest = -1.0;
    for (std::size_t i = std::max<std::size_t>(s.last_step, 1); i + 1 <= s.latest_end && i + 1 < n;
         ++i) {
      double bend = std::fabs(accel[i + 1] - 2.0 * accel[i] + accel[i - 1]);
      if (bend > sharpest) {
        sharpest = bend;
        best = i;
      }
    }
    burnouts.push_back(std::max(best - 1, s.last_step));
  }
  return burnouts;
}

std::vector<Marker> find_markers(const FlightData& data) {
  std::vector<Marker> markers;
  if (data.empty()) return markers;
  for (std::size_t i : find_burnouts(data.m, data.a))
    markers.push_back({MarkerKind::kBurnout, i, {}});
  // Near the top the altitude changes by less than its last decimal, so several lines
  // share the highest value; the apogee is the one where the rocket stands still.
  // An altimeter log may have no velocity (or mass) column: its columns are empty, and
  // it has no velocity marker.
  if (data.h.size() != data.size()) return markers;
  const bool has_v = data.v.size() == data.size();
  const double top = *std::max_element(data.h.begin(), data.h.end());
  std::size_t apogee = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data.h[i] == top &&
        (data.h[apogee] != top || (has_v && std::fabs(data.v[i]) < std::fabs(data.v[apogee]))))
      apogee = i;
  }
  markers.push_back({MarkerKind::kApogee, apogee, {}});
  if (!has_v) return markers;
  auto vmax = std::max_element(data.v.begin(), data.v.end());
  markers.push_back(
      {MarkerKind::kMaxVelocity, static_cast<std::size_t>(vmax - data.v.begin()), {}});
  return markers;
}

}  // namespace orvplot
