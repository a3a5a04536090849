// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_physics.h"

namespace zeniloft {
namespace {

using common::to_single;

constexpr double kLowestSiteRatio = 0.01;

}  // namespace

// Ignition, burnout and separation times of one pass.
BurnSchedule burn_schedule(const FlightSetup& s) {
  BurnSchedule p;
  const int last_burn = s.last_burn;
  double bt[3], dl[3];
  for (int b = 0; b < 3; ++b) {
    bt[b] = s.burn[b].motor.burn_time;
    dl[b] = s.burn[b].motor.delay;
  }
  switch (s.burn_mode) {
    case BurnMode::separate_stages:  // each delay counts from the previous burnout
      p.ign[0] = 0.0;
      p.bo[0] = bt[0];
      p.ign[1] = p.bo[0] + dl[1];
      p.bo[1] = p.ign[1] + bt[1];
      p.ign[2] = p.bo[1] + dl[2];
      p.bo[2] = p.ign[2] + bt[2];
      if (s.stage_sep == StageSeparation::at_ignition) {
        p.sep[0] = to_single(p.ign[1]);
        p.sep[1] = to_single(p.ign[2]);
      } else if (s.stage_sep == StageSeparation::at_burnout) {
        p.sep[0] = to_single(p.bo[0]);
        p.sep[1] = to_single(p.bo[1]);
      }
      if (last_burn == 0) p.sep[0] = static_cast<float>(kNeverSeparates);
      if (last_burn == 1) p.sep[1] = static_cast<float>(kNeverSeparates);
      p.sep[2] = static_cast<float>(kNeverSeparates);
      break;
    case BurnMode::burns_1_and_2: {  // burns 1 and 2 at liftoff, burn 3 after the later of their
                                     // burnouts
      p.ign[0] = 0.0;
      p.bo[0] = bt[0];
      p.ign[1] = dl[1];
      p.bo[1] = dl[1] + bt[1];
      double reference = p.bo[0] > p.bo[1] ? p.bo[0] : p.bo[1];
      p.ign[2] = reference + dl[2];
      if (s.stage_sep == StageSeparation::at_ignition) {
        p.sep[0] = to_single(p.ign[2]);
      } else if (s.stage_sep == StageSeparation::at_burnout) {
        p.sep[0] = to_single(reference);
      }
      p.bo[2] = p.ign[2] + bt[2];
      // Without a burn 3 there is no upper stage to drop the booster for: burns 1 and 2
      // fly on together as one airframe (a stage change would leave a stack without mass).
      if (last_burn < 2) p.sep[0] = static_cast<float>(kNeverSeparates);
      p.sep[2] = static_cast<float>(kNeverSeparates);
      break;
    }
    case BurnMode::cluster:  // a cluster: every delay counts from liftoff, the stack never
                             // separates
      for (int b = 0; b < 3; ++b) {
        p.ign[b] = dl[b];
        p.bo[b] = bt[b] + dl[b];
      }
      p.sep[0] = static_cast<float>(kNeverSeparates);
      break;
    default:
      break;
  }
  return p;
}

BurnSchedule burn_schedule(const State& s, int last_burn) {
  FlightSetup setup = setup_from_state(s);
  setup.last_burn = last_burn;
  return burn_schedule(setup);
}

SiteAtmosphere launch_site_atmosphere(float elevation_m, float const_gas) {
  SiteAtmosphere at;
  double elevation = elevation_m;
  if (elevation > kDensityInterval) {
    double next_h = kDensityInterval;
    for (double k = 1.0; k <= elevation; k += kDensityInterval) {
      if (k > next_h) {
        next_h += kDensityInterval;
        double ratio = at.ratio - at.dec;
        double dec = at.dec * kDecrementFactor;
        // Once a step changes neither value no later step can; stopping there keeps
        // an absurd elevation from stalling the pass.
        if (ratio == at.ratio && dec == at.dec) break;
        at.ratio = ratio;
        at.dec = dec;
      }
    }
    if (at.ratio < kLowestSiteRatio) at.ratio = kLowestSiteRatio;
    at.rho0 = at.ratio * static_cast<double>(const_gas);
  } else {
    at.rho0 = const_gas;
  }
  return at;
}

}  // namespace zeniloft
