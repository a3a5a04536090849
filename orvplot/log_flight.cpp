// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/log_flight.h"

#include <algorithm>
#include <cmath>

namespace orvplot {
namespace {

constexpr double kG0 = 9.80665;
// Departures are judged against the spread of the neighbours: six times their median
// absolute deviation scaled to a standard deviation.
constexpr double kSpikeDeviations = 6.0 * 1.4826;
// A flight: the altitude rises at least this far above the pad.
constexpr double kMinFlightM = 10.0;
constexpr double kMinRiseM = 5.0;
constexpr double kRiseFraction = 0.1;
// A pad read without any noise still leaves room for the sensor's last digit.
constexpr double kMinNoiseM = 0.2;
constexpr double kThrustG = 2.0;
constexpr double kThrustLookBackS = 5.0;
// Near the top: within this fraction of the flight's height below the highest sample (a
// pressure pulse reaches a few per cent above the plateau it starts from).
constexpr double kTopBand = 0.1;
// At most this many samples on each side judge a sample near the top (a fast logger's
// half second would be thousands).
constexpr std::size_t kMaxTransientSamples = 200;

double median_of(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
  double m = v[mid];
  if (v.size() % 2 == 0) {
    const double below = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
    m = (m + below) / 2.0;
  }
  return m;
}

double median_range(const std::vector<double>& x, std::size_t from, std::size_t to) {
  std::vector<double> v;
  for (std::size_t i = from; i < to && i < x.size(); ++i)
    if (std::isfinite(x[i])) v.push_back(x[i]);
  return median_of(v);
}

// Each wild sample takes the straight line between its nearest sound neighbours (the
// nearest one's value at either end): the median of a window holding the spike is
// pulled towards it by a sample.
void bridge(std::vector<double>& h, const std::vector<bool>& wild) {
  const std::size_t n = h.size();
  for (std::size_t i = 0; i < n;) {
    if (!wild[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && wild[j]) ++j;
    for (std::size_t k = i; k < j; ++k) {
      if (i == 0 && j == n) break;
      if (i == 0)
        h[k] = h[j];
      else if (j == n)
        h[k] = h[i - 1];
      else
        h[k] = h[i - 1] +
               (h[j] - h[i - 1]) * static_cast<double>(k - i + 1) / static_cast<double>(j - i + 1);
    }
    i = j;
  }
}

}  // namespace

std::size_t remove_spikes(std::vector<double>& h) {
  const std::size_t n = h.size();
  const std::size_t w = 2 * kSpikeHalfWindow + 1;
  if (n < w) return 0;
  std::vector<bool> wild(n, false);
  std::vector<double> win(w), dev(w);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t from = i > kSpikeHalfWindow ? i - kSpikeHalfWindow : 0;
    if (from + w > n) from = n - w;
    std::copy(h.begin() + static_cast<std::ptrdiff_t>(from),
              h.begin() + static_cast<std::ptrdiff_t>(from + w), win.begin());
    const double med = median_of(win);
    for (std::size_t k = 0; k < w; ++k) dev[k] = std::fabs(h[from + k] - med);
    const double mad = median_of(dev);
    const double limit = std::max(kSpikeFloorM, kSpikeDeviations * mad);
    if (std::fabs(h[i] - med) > limit) {
      wild[i] = true;
      ++changed;
    }
  }
  bridge(h, wild);
  return changed;
}

std::size_t remove_top_transients(const std::vector<double>& t, std::vector<double>& h,
                                  double half_window_s) {
  const std::size_t n = std::min(t.size(), h.size());
  if (n < 2 * kSpikeHalfWindow + 1) return 0;
  const auto [lo_it, hi_it] =
      std::minmax_element(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(n));
  const double top = *hi_it, band = kTopBand * (top - *lo_it);
  std::vector<bool> wild(n, false);
  std::vector<double> win, dev;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(h[i] >= top - band)) continue;
    // The window [from, to): the samples within the half window on each side, no fewer
    // than the spike filter's and no more than kMaxTransientSamples.
    const auto t_end = t.begin() + static_cast<std::ptrdiff_t>(n);
    std::size_t from = static_cast<std::size_t>(
        std::lower_bound(t.begin(), t_end, t[i] - half_window_s) - t.begin());
    std::size_t to = static_cast<std::size_t>(
        std::upper_bound(t.begin(), t_end, t[i] + half_window_s) - t.begin());
    from = std::clamp(from, i > kMaxTransientSamples ? i - kMaxTransientSamples : 0,
                      i > kSpikeHalfWindow ? i - kSpikeHalfWindow : 0);
    to = std::clamp(to, std::min(n, i + 1 + kSpikeHalfWindow),
                    std::min(n, i + 1 + kMaxTransientSamples));
    win.assign(h.begin() + static_cast<std::ptrdiff_t>(from),
               h.begin() + static_cast<std::ptrdiff_t>(to));
    const double med = median_of(win);
    dev.resize(to - from);
    for (std::size_t k = from; k < to; ++k) dev[k - from] = std::fabs(h[k] - med);
    const double mad = median_of(dev);
    if (std::fabs(h[i] - med) > std::max(kSpikeFloorM, kSpikeDeviations * mad)) {
      wild[i] = true;
      ++changed;
    }
  }
  if (changed > 0) bridge(h, wild);
  return changed;
}

Liftoff find_liftoff(const std::vector<double>& t, const std::vector<double>& h,
                     const std::vector<double>& a) {
  Liftoff lo;
  const std::size_t n = std::min(t.size(), h.size());
  if (n == 0) return lo;
  std::size_t top = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (h[i] > h[top]) top = i;
  // The lowest altitude before the apogee is the pad less its noise.
  double low = h[0];
  for (std::size_t i = 1; i <= top; ++i) low = std::min(low, h[i]);
  if (!(h[top] - low >= kMinFlightM)) {
    lo.pad_m = median_range(h, 0, std::min<std::size_t>(n, 10));
    return lo;
  }
  lo.found = true;
  lo.rise_m = std::max(kMinRiseM, kRiseFraction * (h[top] - low));
  // The last sample below the clear rise before the apogee.
  std::size_t below = top;
  while (below > 0 && h[below] > low + lo.rise_m) --below;
  if (below == 0) {
    lo.in_flight = h[0] > low + lo.rise_m || (n > 1 && top > 0 && h[1] > h[0] + lo.rise_m);
    lo.pad_m = h[0];
    return lo;
  }
  // The pad's level: where the samples before the rise crowd together (a rise passes
  // through any band quickly, the pad stays in one).
  std::vector<double> sorted(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(below + 1));
  std::sort(sorted.begin(), sorted.end());
  std::size_t best_from = 0, best_count = 0;
  for (std::size_t i = 0, j = 0; i < sorted.size(); ++i) {
    while (j < sorted.size() && sorted[j] <= sorted[i] + kMinRiseM / 2) ++j;
    if (j - i > best_count) {
      best_count = j - i;
      best_from = i;
    }
  }
  if (best_count < 3) {
    // No samples crowd at one level: the log begins with the rocket already climbing.
    lo.in_flight = true;
    lo.pad_m = h[0];
    return lo;
  }
  const double pad = sorted[best_from + best_count / 2];
  std::vector<double> before;
  for (std::size_t i = 0; i <= below; ++i)
    if (std::fabs(h[i] - pad) <= kMinRiseM) before.push_back(std::fabs(h[i] - pad));
  const double noise = std::max(kMinNoiseM, 4.0 * 1.4826 * median_of(before));
  std::size_t k = below;
  while (k > 0 && h[k] > pad + noise) --k;
  lo.index = k;
  // Thrust shows in the acceleration before the altitude moves.
  if (a.size() == n) {
    const double a_pad = median_range(a, 0, std::max<std::size_t>(k, 1));
    std::size_t from = k;
    while (from > 0 && t[from - 1] >= t[k] - kThrustLookBackS) --from;
    auto thrusting = [&](std::size_t i, double g) {
      return std::isfinite(a[i]) && std::fabs(a[i] - a_pad) > g * kG0;
    };
    for (std::size_t i = from; i <= below && i < n; ++i) {
      if (thrusting(i, kThrustG) && (i + 1 >= n || thrusting(i + 1, kThrustG / 2)) &&
          (i + 2 >= n || thrusting(i + 2, kThrustG / 2))) {
        lo.index = i;
        lo.by_acceleration = true;
        break;
      }
    }
  }
  lo.pad_m = lo.by_acceleration ? median_range(h, 0, std::max<std::size_t>(lo.index, 1))
                                : median_range(h, 0, lo.index + 1);
  return lo;
}

double standard_altitude_m(double pa) {
  // The troposphere's lapse rate up to 11 km, then the isothermal layer above it.
  constexpr double kSeaLevelPa = 101325.0;
  constexpr double kTropopausePa = 22632.06;
  if (pa >= kTropopausePa) return 44330.77 * (1.0 - std::pow(pa / kSeaLevelPa, 0.190263));
  return 11000.0 + 6341.62 * std::log(kTropopausePa / pa);
}

}  // namespace orvplot
