#include "orvplot/markers.h"

#include <algorithm>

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

std::vector<std::size_t> find_burnouts(const std::vector<double>& mass) {
  std::vector<std::size_t> burnouts;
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

  // A spell of burning: its last burning line, the longest gap between its steps
  // (0 while unknown) and the line the next gap is counted from. The first motor
  // lights at liftoff, one step before the first line (line -1).
  long anchor = -1;
  long last = -1;
  long longest_gap = 0;
  bool has_step = false;
  auto close_spell = [&](long next_anchor) {
    if (has_step) burnouts.push_back(static_cast<std::size_t>(last));
    has_step = false;
    longest_gap = 0;
    anchor = next_anchor;
  };

  for (std::size_t j = 0; j < k; ++j) {
    const long line = static_cast<long>(steps[j]);
    if (is_staging(j)) {
      // The next stage may light as the stack below drops off.
      close_spell(line);
      continue;
    }
    const long gap = line - anchor;
    if (longest_gap > 0 && gap > 2 * longest_gap + kGapSlack) {
      // The mass stood still too long: that spell is over and this step starts a new
      // one (an air start, or a burn lit after a delay) whose spacing is not known yet.
      close_spell(line);
    } else {
      longest_gap = std::max(longest_gap, gap);
    }
    has_step = true;
    last = line;
    anchor = line;
  }
  // A spell still burning at the end of the data has not burnt out.
  if (has_step && longest_gap > 0 && static_cast<long>(n) - 1 - last > 2 * longest_gap + kGapSlack)
    burnouts.push_back(static_cast<std::size_t>(last));
  return burnouts;
}

std::vector<Marker> find_markers(const FlightData& data) {
  std::vector<Marker> markers;
  if (data.empty()) return markers;
  for (std::size_t i : find_burnouts(data.m)) markers.push_back({MarkerKind::kBurnout, i});
  auto apogee = std::max_element(data.h.begin(), data.h.end());
  markers.push_back({MarkerKind::kApogee, static_cast<std::size_t>(apogee - data.h.begin())});
  auto vmax = std::max_element(data.v.begin(), data.v.end());
  markers.push_back({MarkerKind::kMaxVelocity, static_cast<std::size_t>(vmax - data.v.begin())});
  return markers;
}

}  // namespace orvplot
