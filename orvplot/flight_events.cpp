// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_events.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/text.h"
#include "orvplot/flight_stats.h"

namespace orvplot {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Below this highest ascent speed there is no boost to speak of.
constexpr double kMinBoostSpeedMps = 10.0;
// The altitude's slope is taken over this much time on each side of a sample.
constexpr double kSlopeHalfWindowS = 0.25;
// A flight at rest stays within this band of its resting altitude (at least), and has
// rested this long at the end of the data.
constexpr double kRestBandM = 2.0;
constexpr double kRestTimeS = 1.0;
// A flight whose data ends this close to the pad's altitude has ended on the ground.
constexpr double kOnGroundM = 0.5;
// A descent phase is measured over at least this long.
constexpr double kMinPhaseS = 1.0;
// Two descent rates are clearly different when the faster is this many times the slower
// and this much faster.
constexpr double kRateRatio = 1.5;
constexpr double kRateGapMps = 2.0;

// Sums over samples [i, j) for straight-line fits of the altitude against time, the
// times taken from an origin so that their squares keep their precision.
class LineSums {
 public:
  LineSums(const std::vector<double>& t, const std::vector<double>& h, std::size_t from,
           std::size_t to)
      : from_(from), origin_(t[from]) {
    const std::size_t n = to - from;
    for (auto* v : {&sx_, &sy_, &sxx_, &sxy_, &syy_}) v->assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
      const double x = t[from + k] - origin_, y = h[from + k];
      sx_[k + 1] = sx_[k] + x;
      sy_[k + 1] = sy_[k] + y;
      sxx_[k + 1] = sxx_[k] + x * x;
      sxy_[k + 1] = sxy_[k] + x * y;
      syy_[k + 1] = syy_[k] + y * y;
    }
  }
  struct Fit {
    double slope = 0, sse = 0;
    bool ok = false;
  };
  // The least-squares line through samples [i, j) (indices of the flight).
  Fit fit(std::size_t i, std::size_t j) const {
    Fit f;
    const std::size_t a = i - from_, b = j - from_;
    const double n = static_cast<double>(b - a);
    if (b <= a + 1) return f;
    const double sx = sx_[b] - sx_[a], sy = sy_[b] - sy_[a];
    const double cxx = (sxx_[b] - sxx_[a]) - sx * sx / n;
    const double cxy = (sxy_[b] - sxy_[a]) - sx * sy / n;
    const double cyy = (syy_[b] - syy_[a]) - sy * sy / n;
    if (!(cxx > 0)) return f;
    f.slope = cxy / cxx;
    f.sse = std::max(0.0, cyy - cxy * f.slope);
    f.ok = std::isfinite(f.slope) && std::isfinite(f.sse);
    return f;
  }

 private:
  std::size_t from_;
  double origin_;
  std::vector<double> sx_, sy_, sxx_, sxy_, syy_;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

std::size_t nearest_sample(const std::vector<double>& t, double at) {
  auto it = std::lower_bound(t.begin(), t.end(), at);
  std::size_t i = static_cast<std::size_t>(it - t.begin());
  if (i == t.size() || (i > 0 && at - t[i - 1] <= t[i] - at)) --i;
  return i;
}

bool has_word(const std::vector<std::string>& words, std::initializer_list<const char*> any) {
  for (const std::string& w : words)
    for (const char* a : any)
      if (w == a) return true;
  return false;
}

// The highest ascent speed between lift-off and the apogee, when the boost is clear.
std::size_t find_burnout(const FlightData& d, std::size_t top) {
  const std::size_t n = d.size();
  std::size_t from = 0;
  while (from < top && !(d.t[from] >= 0)) ++from;
  if (top < from + 3) return kNone;
  std::vector<double> speed(n, NAN);
  if (d.v.size() == n) {
    for (std::size_t i = from; i <= top; ++i) speed[i] = d.v[i];
  } else {
    // Over the samples within the half window on each side, and at least two on each
    // side; the window's ends only move on as the sample does.
    const LineSums sums(d.t, d.h, 0, n);
    std::size_t first = 0, past = 0;
    for (std::size_t i = from; i <= top; ++i) {
      while (first < i && d.t[i] - d.t[first] > kSlopeHalfWindowS) ++first;
      while (past < n && (past <= i || d.t[past] - d.t[i] <= kSlopeHalfWindowS)) ++past;
      const std::size_t a = std::min(first, i >= 2 ? i - 2 : 0);
      const std::size_t b = std::min(n, std::max(past, i + 3));
      const LineSums::Fit f = sums.fit(a, b);
      if (f.ok) speed[i] = f.slope;
    }
  }
  std::size_t best = kNone;
  for (std::size_t i = from; i <= top; ++i)
    if (std::isfinite(speed[i]) && (best == kNone || speed[i] > speed[best])) best = i;
  if (best == kNone || best == from || best >= top || speed[best] < kMinBoostSpeedMps) return kNone;
  // The boost is over only when the rocket has slowed clearly since.
  for (std::size_t i = best; i <= top; ++i)
    if (std::isfinite(speed[i]) && speed[i] < 0.8 * speed[best]) return best;
  return kNone;
}

// Where the altitude comes to rest near the ground for good after the apogee.
std::size_t find_landing(const FlightData& d, std::size_t top) {
  const std::size_t n = d.size();
  if (top + 2 >= n) return kNone;
  std::size_t rest_from = n;
  while (rest_from > top + 1 &&
         (d.t.back() - d.t[rest_from - 1] <= kRestTimeS || n - rest_from < 3))
    --rest_from;
  const LineSums::Fit rest = LineSums(d.t, d.h, rest_from, n).fit(rest_from, n);
  const double apogee = d.h[top];
  // The end of the data at rest: over its last second the altitude's line falls by less
  // than the band of rest or the noise around it.
  const double rest_time = d.t.back() - d.t[rest_from];
  const double noise = rest.ok ? std::sqrt(rest.sse / static_cast<double>(n - rest_from)) : 0;
  if (rest.ok && rest_time >= 0.9 * kRestTimeS &&
      std::fabs(rest.slope) * rest_time <= std::max(kRestBandM, 3 * noise)) {
    const std::vector<double> last(d.h.begin() + static_cast<std::ptrdiff_t>(rest_from), d.h.end());
    const double ground = median(last);
    std::vector<double> dev;
    for (double h : last) dev.push_back(std::fabs(h - ground));
    const double band = std::max(kRestBandM, 4 * 1.4826 * median(dev));
    // At rest far above the pad is no landing (a tree, a roof, a log cut off early).
    if (std::fabs(ground) > std::max(10.0, 0.05 * apogee) || apogee - ground < 4 * band)
      return kNone;
    std::size_t i = n - 1;
    while (i > top + 1 && std::fabs(d.h[i - 1] - ground) <= band) --i;
    return i;
  }
  // A flight that ends on the ground (a simulation stops at touchdown): the first sample
  // there.
  if (std::fabs(d.h.back()) > kOnGroundM || apogee < 4 * kRestBandM) return kNone;
  std::size_t i = n - 1;
  while (i > top + 1 && std::fabs(d.h[i - 1]) <= kOnGroundM) --i;
  return i;
}

// A clear change from a steady descent to a much slower one between `from` and `to`:
// the best two-line fit of the altitude, each line steady, their rates far apart.
struct DescentShape {
  std::size_t main = kNone;  // the break, when there are two rates
  bool steady = false;       // one steady rate throughout
};

DescentShape descent_shape(const FlightData& d, std::size_t from, std::size_t to) {
  DescentShape shape;
  if (to <= from + 8 || d.t[to - 1] - d.t[from] < 3 * kMinPhaseS) return shape;
  const LineSums sums(d.t, d.h, from, to);
  const double drop = d.h[from] - d.h[to - 1];
  if (!(drop > 0)) return shape;
  // The scatter a steady line may leave: a baro altimeter's noise, or 3 % of the drop.
  const double tolerance = std::max(1.5, 0.03 * drop);
  auto steady = [&](const LineSums::Fit& f, std::size_t i, std::size_t j) {
    return f.ok && f.slope < 0 && std::sqrt(f.sse / static_cast<double>(j - i)) <= tolerance;
  };
  const LineSums::Fit one = sums.fit(from, to);
  shape.steady = steady(one, from, to);

  std::size_t best = kNone;
  double best_sse = 0;
  for (std::size_t k = from + 4; k + 4 <= to; ++k) {
    if (d.t[k] - d.t[from] < kMinPhaseS || d.t[to - 1] - d.t[k] < kMinPhaseS) continue;
    const double sse = sums.fit(from, k).sse + sums.fit(k, to).sse;
    if (best == kNone || sse < best_sse) {
      best = k;
      best_sse = sse;
    }
  }
  if (best == kNone) return shape;
  const LineSums::Fit fast = sums.fit(from, best), slow = sums.fit(best, to);
  const double r1 = -fast.slope, r2 = -slow.slope;
  if (steady(fast, from, best) && steady(slow, best, to) && r2 > 0 && r1 >= kRateRatio * r2 &&
      r1 - r2 >= kRateGapMps && best_sse <= 0.25 * one.sse) {
    shape.main = best;
    shape.steady = false;
  }
  return shape;
}

// The mean vertical speed, downwards, between two samples at least kMinPhaseS apart.
std::optional<double> descent_rate(const FlightData& d, std::size_t i, std::size_t j) {
  if (i == kNone || j == kNone || j <= i || d.t[j] - d.t[i] < kMinPhaseS) return std::nullopt;
  const double rate = (d.h[i] - d.h[j]) / (d.t[j] - d.t[i]);
  if (!std::isfinite(rate) || rate <= 0) return std::nullopt;
  return rate;
}

}  // namespace

const FlightEvent* FlightEvents::find(FlightEventKind kind) const {
  for (const FlightEvent& e : events)
    if (e.kind == kind) return &e;
  return nullptr;
}

const char* event_label(FlightEventKind kind) {
  switch (kind) {
    case FlightEventKind::kLiftoff:
      return "Lift-off";
    case FlightEventKind::kBurnout:
      return "Burnout";
    case FlightEventKind::kApogee:
      return "Apogee";
    case FlightEventKind::kDrogue:
      return "Drogue";
    case FlightEventKind::kMain:
      return "Main";
    case FlightEventKind::kLanding:
      return "Landing";
  }
  return "";
}

const char* event_key(FlightEventKind kind) {
  switch (kind) {
    case FlightEventKind::kLiftoff:
      return "liftoff";
    case FlightEventKind::kBurnout:
      return "burnout";
    case FlightEventKind::kApogee:
      return "apogee";
    case FlightEventKind::kDrogue:
      return "drogue";
    case FlightEventKind::kMain:
      return "main";
    case FlightEventKind::kLanding:
      return "landing";
  }
  return "";
}

std::optional<FlightEventKind> event_kind_of(const std::string& log_name) {
  // Words of letters, in lower case: "Main_Deploy" -> main, deploy.
  std::vector<std::string> words;
  std::string word;
  for (const char c : common::lower(log_name) + " ") {
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  std::string joined;
  for (const std::string& w : words) joined += w;
  if (has_word(words, {"apogee"})) return FlightEventKind::kApogee;
  if (has_word(words, {"drogue"})) return FlightEventKind::kDrogue;
  if (has_word(words, {"main", "mains"})) return FlightEventKind::kMain;
  if (has_word(words, {"burnout", "meco", "coast", "coasting"}) || joined == "burnout")
    return FlightEventKind::kBurnout;
  if (has_word(words, {"liftoff", "launch", "launched", "boost", "boosting", "takeoff"}) ||
      joined == "liftoff")
    return FlightEventKind::kLiftoff;
  if (has_word(words, {"landed", "landing", "touchdown"}) || joined == "touchdown")
    return FlightEventKind::kLanding;
  return std::nullopt;
}

FlightEvents find_flight_events(const FlightData& d, const std::vector<LogEvent>& logged) {
  FlightEvents out;
  const std::size_t n = d.size();
  if (n < 3 || d.h.size() != n) return out;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(d.t[i]) || !std::isfinite(d.h[i])) return out;
  const std::size_t top = apogee_index(d);
  if (top >= n) return out;

  std::array<std::size_t, 6> at;
  std::array<bool, 6> named{};
  at.fill(kNone);
  auto slot = [](FlightEventKind k) { return static_cast<std::size_t>(k); };
  // What the log names, the first time it names it.
  for (const LogEvent& e : logged) {
    const std::optional<FlightEventKind> kind = event_kind_of(e.name);
    if (!kind || at[slot(*kind)] != kNone || !std::isfinite(e.t_s)) continue;
    at[slot(*kind)] = nearest_sample(d.t, e.t_s);
    named[slot(*kind)] = true;
  }
  // What the data shows of the rest.
  std::size_t& liftoff = at[slot(FlightEventKind::kLiftoff)];
  if (liftoff == kNone && d.t.front() <= 0 && d.t.back() > 0) {
    const std::size_t zero = nearest_sample(d.t, 0.0);
    if (std::fabs(d.h[zero]) <= std::max(3.0, 0.02 * d.h[top])) liftoff = zero;
  }
  std::size_t& apogee = at[slot(FlightEventKind::kApogee)];
  if (apogee == kNone) apogee = top;
  std::size_t& burnout = at[slot(FlightEventKind::kBurnout)];
  if (burnout == kNone) burnout = find_burnout(d, top);
  std::size_t& landing = at[slot(FlightEventKind::kLanding)];
  if (landing == kNone) landing = find_landing(d, top);
  std::size_t& drogue = at[slot(FlightEventKind::kDrogue)];
  std::size_t& main = at[slot(FlightEventKind::kMain)];

  // The descent: from the drogue (or the apogee) to the landing (or the last sample),
  // leaving out the first moments after the apogee, while the rocket turns over and the
  // recovery device opens.
  const std::size_t end = landing != kNone ? landing : n - 1;
  const std::size_t descent_from = drogue != kNone ? std::max(drogue, top) : top;
  DescentShape shape;
  if (end > descent_from) {
    const double settle = std::max(kMinPhaseS, 0.1 * (d.t[end] - d.t[descent_from]));
    std::size_t from = descent_from;
    while (from < end && d.t[from] - d.t[descent_from] < settle) ++from;
    shape = descent_shape(d, from, end + 1);
    if (main == kNone && shape.main != kNone) main = shape.main;
    if (drogue != kNone)
      out.drogue_descent_mps = descent_rate(d, drogue, main != kNone && main > drogue ? main : end);
    else if (shape.main != kNone && main == shape.main)
      out.drogue_descent_mps = descent_rate(d, from, main);
    if (main != kNone)
      out.main_descent_mps = descent_rate(d, main, end);
    else if (drogue == kNone && shape.steady)
      out.main_descent_mps = descent_rate(d, from, end);
  }

  for (std::size_t k = 0; k < at.size(); ++k) {
    if (at[k] == kNone) continue;
    const FlightEventKind kind = static_cast<FlightEventKind>(k);
    // A logged event keeps its own time; a found one sits on its sample.
    double t = d.t[at[k]];
    if (named[k])
      for (const LogEvent& e : logged)
        if (event_kind_of(e.name) == kind) {
          t = e.t_s;
          break;
        }
    out.events.push_back({kind, t, at[k], named[k]});
  }
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const FlightEvent& a, const FlightEvent& b) { return a.t_s < b.t_s; });
  return out;
}

}  // namespace orvplot
