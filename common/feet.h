// SPDX-License-Identifier: GPL-3.0-or-later
// The foot every program converts altitudes, elevations and velocities with.
#pragma once

namespace common {

// The international foot, in metres: exact by definition.
constexpr double kMetersPerFoot = 0.3048;

}  // namespace common
