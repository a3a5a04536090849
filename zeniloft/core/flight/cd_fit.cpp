// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/cd_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "zeniloft/core/flight/maincalc.h"

namespace zeniloft {

namespace {

constexpr double kFirstUpperCd = 0.5;  // where the bracket starts when the stage has no Cd
constexpr double kHundredth = 0.01;

// A pass that shows nothing: the first fault is kept for the caller to report.
class QuietFlight : public FlightReport {
 public:
  void fault(const common::Fault& f) override {
    if (!first) first = f;
  }
  std::optional<common::Fault> first;
};

// Flies the stage Cd values of one fit and counts the flights.
class Trials {
 public:
  Trials(const FlightSetup& setup, int cd_burn)
      : setup_(setup), cd_burn_(cd_burn), kept_(setup.burn[cd_burn].cd) {}

  // The display pass's apogee with `cd`; nothing when a pass failed (fault says why).
  std::optional<double> apogee(float cd) {
    ++runs;
    setup_.burn[cd_burn_].cd = cd;
    QuietFlight report;
    const FlightResults r = fly(setup_, report);
    if (!r.completed()) {
      fault = report.first;
      return std::nullopt;
    }
    return static_cast<double>(r.display.max_alt_m);
  }

  float kept() const { return kept_; }

  int runs = 0;
  std::optional<common::Fault> fault;

 private:
  FlightSetup setup_;
  int cd_burn_;
  float kept_;
};

struct Point {
  float cd;
  double miss;  // apogee minus the measured apogee
};

}  // namespace

int cd_burn_of(BurnMode burn_mode, int burn) {
  return shares_first_airframe(burn_mode, burn) ? 0 : burn;
}

int apogee_burn_of(BurnMode burn_mode, int last_burn) {
  if (burn_mode == BurnMode::cluster) return 0;
  if (burn_mode == BurnMode::burns_1_and_2) return last_burn == 2 ? 2 : 0;
  return last_burn;
}

int fit_burn_of(const FlightSetup& setup, int burn) {
  return burn < 0 ? apogee_burn_of(setup.burn_mode, setup.last_burn) : burn;
}

CdFit fit_cd(const FlightSetup& setup, int burn, double measured_m, common::Report& report) {
  CdFit fit;
  const BurnMode mode = setup.burn_mode;
  fit.burn = burn;
  if (fit.burn < 0 || fit.burn > setup.last_burn) {
    fit.outcome = CdFitOutcome::no_motor;
    return fit;
  }
  fit.cd_burn = cd_burn_of(mode, fit.burn);
  fit.lower_stage = fit.cd_burn != apogee_burn_of(mode, setup.last_burn);

  Trials trials(setup, fit.cd_burn);
  const double tolerance = std::max(kFitMeters, kFitFraction * measured_m);
  // Ends the fit at `p`, flown with apogee miss p.miss.
  auto finish = [&](CdFitOutcome outcome, const Point& p) {
    fit.outcome = outcome;
    fit.cd = p.cd;
    fit.apogee_m = measured_m + p.miss;
    fit.flew = true;
    // A lower stage's Cd barely moves the apogee: how little is what the user needs to
    // judge the fit by.
    if (outcome == CdFitOutcome::fitted && fit.lower_stage) {
      if (const std::optional<double> h = trials.apogee(static_cast<float>(p.cd + kHundredth)))
        fit.apogee_drop_per_hundredth_m = fit.apogee_m - *h;
    }
    fit.runs = trials.runs;
    return fit;
  };
  // A flight that fails ends the fit; the nearest apogee flown so far stays the answer.
  std::optional<Point> nearest;
  auto fly = [&](float cd) -> std::optional<Point> {
    const std::optional<double> h = trials.apogee(cd);
    if (!h) return std::nullopt;
    const Point p{cd, *h - measured_m};
    if (!nearest || std::fabs(p.miss) < std::fabs(nearest->miss)) nearest = p;
    return p;
  };
  auto failed = [&] {
    if (trials.fault) report.fault(*trials.fault);
    fit.outcome = CdFitOutcome::cannot_run;
    fit.runs = trials.runs;
    if (nearest) {
      fit.cd = nearest->cd;
      fit.apogee_m = measured_m + nearest->miss;
      fit.flew = true;
    }
    return fit;
  };

  // The bracket: lo flies above the measured apogee, hi below it.
  std::optional<Point> lo = fly(static_cast<float>(kSmallestFitCd));
  if (!lo) return failed();
  if (std::fabs(lo->miss) <= tolerance) return finish(CdFitOutcome::fitted, *lo);
  if (lo->miss < 0.0) return finish(CdFitOutcome::too_high, *lo);
  // The stage's own Cd is usually near the fit: the bracket grows from there.
  float start = trials.kept() > kSmallestFitCd ? trials.kept() : static_cast<float>(kFirstUpperCd);
  if (!(start <= kLargestFitCd)) start = static_cast<float>(kLargestFitCd);
  std::optional<Point> hi;
  for (float cd = start;; cd = std::min(2.0f * cd, static_cast<float>(kLargestFitCd))) {
    const std::optional<Point> p = fly(cd);
    if (!p) return failed();
    if (std::fabs(p->miss) <= tolerance) return finish(CdFitOutcome::fitted, *p);
    if (p->miss < 0.0) {
      hi = p;
      break;
    }
    lo = p;
    if (cd >= kLargestFitCd) return finish(CdFitOutcome::too_low, *p);
  }

  // Regula falsi with the Illinois change (the end kept twice has its miss halved), and
  // a bisection whenever two steps have not halved the bracket: the apogee is only
  // piecewise smooth in Cd (the pass ends on a whole step), so the secant alone may
  // stall.
  double lo_miss = lo->miss, hi_miss = hi->miss;
  int kept_side = 0;  // -1 lo kept last time, +1 hi kept last time
  double width_one_ago = HUGE_VAL, width_two_ago = HUGE_VAL;
  while (trials.runs < kMostFitRuns) {
    const double width = static_cast<double>(hi->cd) - lo->cd;
    double c = hi->cd - hi_miss * width / (hi_miss - lo_miss);
    if (width > 0.5 * width_two_ago || !std::isfinite(c) || c <= lo->cd || c >= hi->cd)
      c = 0.5 * (static_cast<double>(lo->cd) + hi->cd);
    width_two_ago = width_one_ago;
    width_one_ago = width;
    float cd = static_cast<float>(c);
    if (cd <= lo->cd || cd >= hi->cd) break;  // no 32-bit Cd lies between the ends
    const std::optional<Point> p = fly(cd);
    if (!p) return failed();
    if (std::fabs(p->miss) <= tolerance) return finish(CdFitOutcome::fitted, *p);
    if (p->miss > 0.0) {
      lo = p;
      lo_miss = p->miss;
      if (kept_side == +1) hi_miss *= 0.5;
      kept_side = +1;
    } else {
      hi = p;
      hi_miss = p->miss;
      if (kept_side == -1) lo_miss *= 0.5;
      kept_side = -1;
    }
  }
  // The bracket cannot narrow further (or the run budget is spent): the apogee jumps
  // across the measured one between two neighbouring Cd values. The nearer end is the fit.
  return finish(CdFitOutcome::fitted, std::fabs(lo->miss) <= std::fabs(hi->miss) ? *lo : *hi);
}

}  // namespace zeniloft
