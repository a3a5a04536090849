// SPDX-License-Identifier: GPL-3.0-or-later
// Thinning a thrust curve to the number of samples a motor record holds, keeping its
// shape and its area.
#pragma once

#include <cstddef>
#include <vector>

namespace zeniloft {

struct CurvePoint {
  double time = 0.0;
  double thrust = 0.0;
};

// Trapezoid area of a curve that starts at the implicit (0, 0).
double curve_area(const std::vector<CurvePoint>& points);

// Removes samples until at most `max_points` remain. `points` starts after the
// implicit (0, 0) and ends with the zero-thrust end sample; the end sample and the
// first peak sample are always kept. Each step removes the sample whose removal
// changes the area least (the smallest triangle it forms with its neighbours), among
// those that keep the accumulated area change within `area_budget`; when none does,
// the one that brings the accumulated change closest to zero.
std::vector<CurvePoint> reduce_curve(const std::vector<CurvePoint>& points, std::size_t max_points,
                                     double area_budget);

}  // namespace zeniloft
