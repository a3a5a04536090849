// SPDX-License-Identifier: GPL-3.0-or-later
// The drag coefficient a flight really had: the Cd of one burn's stage with which the
// display pass reaches an apogee measured in flight. Apogee falls as Cd grows, so the
// search brackets the measured apogee between two Cd values and narrows the bracket
// until the flown apogee matches.
//
// Each trial flies the setup as Calc flies it (fly(): the coarse pass scaling the
// display pass) with the stage's Cd changed, but draws nothing, writes no data-point
// file and lets no window events run: only the apogee is wanted.
#pragma once

#include "common/report.h"
#include "zeniloft/core/flight/flight_setup.h"

namespace zeniloft {

// The smallest Cd a fit tries. A flight without any drag cannot be shown (the graph has
// no drag to scale), so Calc refuses Cd 0 for a rocket of one stage; a thousandth
// flies as high as no drag at all, within the fit's tolerance.
constexpr double kSmallestFitCd = 0.001;
// The largest Cd the bracket grows to before the measured apogee is called too low to
// reach.
constexpr double kLargestFitCd = 64.0;
// A fit is good when the apogee matches within this fraction of the measured apogee,
// or within kFitMeters for low flights.
constexpr double kFitFraction = 0.0005;
constexpr double kFitMeters = 0.1;
// The flights a fit may fly at most, bracketing included.
constexpr int kMostFitRuns = 80;
// No model rocket climbs past this; a measured apogee above it is a typing slip, and at
// sizes far beyond it the miss of every trial Cd rounds away to nothing.
constexpr double kHighestMeasuredApogeeM = 1.0e6;

// The burn (0-based) whose Cd a stage flies with: burns that ignite with burn 1 fly in
// its airframe (burn 2 in burn mode 2, burns 2 and 3 in a cluster).
int cd_burn_of(BurnMode burn_mode, int burn);

// The burn whose stage carries the rocket to apogee: the last burn with a stage of its
// own, for burns 0..last_burn flown in `burn_mode`.
int apogee_burn_of(BurnMode burn_mode, int last_burn);

// How a fit ended.
enum class CdFitOutcome {
  fitted,      // cd flies the measured apogee
  too_high,    // even kSmallestFitCd stays below the measured apogee; cd is that
  too_low,     // even kLargestFitCd stays above it; cd is kLargestFitCd
  no_motor,    // the burn asked for has no motor
  cannot_run,  // a motor or a flight failed (reported), or Calc or a batch is under way
};

struct CdFit {
  CdFitOutcome outcome = CdFitOutcome::cannot_run;
  int burn = 0;              // the burn asked for (0-based), the default resolved
  int cd_burn = 0;           // the burn whose stage_cd was varied (cd_burn_of(burn))
  bool lower_stage = false;  // cd_burn's stage drops off before apogee
  double cd = 0.0;           // the fitted Cd, or the Cd of the nearest apogee
  double apogee_m = 0.0;     // the display pass's apogee with cd; 0 when none flew
  bool flew = false;         // apogee_m comes from a flight
  int runs = 0;              // flights flown
  // For a lower stage: how far the apogee falls when its Cd grows by 0.01 from cd.
  double apogee_drop_per_hundredth_m = 0.0;
};

// The burn a fit for `burn` varies (-1: the apogee stage) in `setup`.
int fit_burn_of(const FlightSetup& setup, int burn);

// The fit for burn `burn` of `setup` (0-based, as fit_burn_of resolved it; no_motor
// when past last_burn) and the measured apogee in meters above the pad. The first
// fault of a flight that fails is reported to `report` ("Maincalc", as Calc reports
// it). `setup` is left as it was: the caller puts the result where it belongs.
CdFit fit_cd(const FlightSetup& setup, int burn, double measured_m, common::Report& report);

}  // namespace zeniloft
