// SPDX-License-Identifier: GPL-3.0-or-later
// What turns a logged altitude series into a flight: single-sample spikes taken out,
// lift-off and the pad found. Kept apart from the text reading so each rule is tested on
// plain series.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvplot {

// Samples on each side of a sample that judge whether it is a spike: runs of up to this
// many wild samples in a row are taken out, a longer run is a real feature.
constexpr std::size_t kSpikeHalfWindow = 4;
// Below this departure (in metres) no sample counts as a spike, however quiet its
// neighbours: a baro altimeter's noise on the pad is of this order.
constexpr double kSpikeFloorM = 3.0;

// Replaces each sample that departs from the median of the samples around it (the
// 2 * kSpikeHalfWindow + 1 nearest, shifted inside the series at its ends) by more than
// kSpikeFloorM and six robust deviations of them, by the straight line between its
// nearest sound neighbours.
// A series shorter than the window is left alone. Returns the number of samples replaced.
std::size_t remove_spikes(std::vector<double>& h);

// Around the top of the flight (the samples within a tenth of its height below the
// highest), replaces each sample that departs from the median of the samples within
// `half_window_s` seconds on each side (at least kSpikeHalfWindow, at most 200 on each
// side) as remove_spikes judges it, by the line between its sound neighbours: an ejection
// charge's pressure pulse of a few tenths of a second at a fast logger's rate is no
// apogee. Returns the number of samples replaced.
std::size_t remove_top_transients(const std::vector<double>& t, std::vector<double>& h,
                                  double half_window_s);

// The lift-off of a series of altitudes in metres (spikes already removed), with an
// optional acceleration series in m/s^2 (empty, or NaN where not logged).
struct Liftoff {
  bool found = false;     // false: the altitude never rose clearly; index is 0
  std::size_t index = 0;  // the sample taken as lift-off
  bool by_acceleration = false;
  bool in_flight = false;  // the series begins already rising
  double pad_m = 0;        // median altitude of the samples before lift-off
  double rise_m = 0;       // the rise that counted as clear
};

// Lift-off is the last sample at the pad before the altitude rises clearly above it
// (by 10 % of the flight's height, at least 5 m) and keeps rising to the apogee; where
// the acceleration shows thrust (more than 2 g over its value on the pad, held for three
// samples) within the five seconds before that, its first thrusting sample is taken
// instead. The pad is the median of the samples before lift-off.
Liftoff find_liftoff(const std::vector<double>& t, const std::vector<double>& h,
                     const std::vector<double>& a);

// The altitude of a standard atmosphere at pressure `pa` (pascals), in metres.
double standard_altitude_m(double pa);

}  // namespace orvplot
