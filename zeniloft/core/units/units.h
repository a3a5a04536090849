// SPDX-License-Identifier: GPL-3.0-or-later
// The four measurement systems and every rule that depends on one: the units the
// stage weights and diameters are typed in and their factors to SI for the flight,
// the factors that convert stored values between systems, the labels beside the
// boxes, and the units the results are shown in, with their conversions and texts.
// A system is stored as its number (SimRecord::units, the data-point file's second
// line); a number outside 0..3 names no system, converts as it is and keeps naming
// none.
#pragma once

#include <cstdint>
#include <string>

#include "common/feet.h"

namespace zeniloft {

enum class MeasureSystem : int16_t {
  english = 0,       // in, oz; results in feet, ft/sec and fps^2
  big_english = 1,   // in, lb; results in feet, MPH and fps^2
  metric = 2,        // cm, kg; results in meters, M/sec and Mps^2
  small_metric = 3,  // mm, g; results in meters, M/sec and Mps^2
};

constexpr MeasureSystem measure_system_of(int stored) { return static_cast<MeasureSystem>(stored); }
constexpr int16_t stored_number(MeasureSystem units) { return static_cast<int16_t>(units); }

constexpr bool is_measure_system(MeasureSystem units) {
  return stored_number(units) >= 0 && stored_number(units) <= 3;
}
// The English systems also show the launch-site elevation in feet.
constexpr bool is_english(MeasureSystem units) {
  return units == MeasureSystem::english || units == MeasureSystem::big_english;
}

// --- the inputs ----------------------------------------------------------------------

// Kilograms per weight unit and metres per length unit, as the flight takes the stage
// weights and diameters (the historical rounded factors, 0.02834952 kg per ounce);
// 0 for a number that names no system.
double kilograms_per_weight_unit(MeasureSystem units);
double meters_per_length_unit(MeasureSystem units);

// Factors that take stored weights and diameters from system `from` to system `to`
// (Options > Measure In); both 1 for the same system or a number that names none.
// The values are the historical ones, used exactly as they stand (0.3937 rather than
// 1/2.54), so converted values match earlier files.
struct UnitFactors {
  double weight = 1.0;
  double diameter = 1.0;
};
UnitFactors conversion_factors(MeasureSystem from, MeasureSystem to);

// Unit labels beside the weight and diameter boxes ("oz"/"in", "lb"/"in", "kg"/"cm",
// "gm"/"mm"); empty for a number that names no system.
std::string weight_unit_label(MeasureSystem units);
std::string length_unit_label(MeasureSystem units);
// "feet" or "meters", for the elevation box of the properties dialog.
std::string elevation_unit_label(MeasureSystem units);

// Feet typed in the English systems are stored as metres with this factor.
using common::kMetersPerFoot;

// --- the results -----------------------------------------------------------------------

// Display units as the result panels' unit selectors number them (0 = not chosen).
enum AltitudeUnit : int { kAltFeet = 1, kAltMeters = 2, kAltMiles = 3 };
enum AccelerationUnit : int { kAccFps2 = 1, kAccMps2 = 2, kAccGravities = 3 };
enum VelocityUnit : int { kVelFtSec = 1, kVelMSec = 2, kVelMph = 3, kVelMach = 4 };

constexpr double kFeetPerMeter = 3.28084;
constexpr double kMphPerFtSec = 0.681;  // the program's own factor, not 0.6818
constexpr double kFeetPerMile = 5280.0;

// The units a system shows its results in; all 0 for a number that names no system.
struct ResultUnits {
  int altitude = 0;
  int velocity = 0;
  int acceleration = 0;
};
ResultUnits result_units(MeasureSystem units);

// A panel caption: the value converted to the unit, formatted "0.0", then the unit's
// suffix with its leading blank(s): "1000.0 meters", "223.4  MPH". Raise 11 when
// Mach or gravities would divide by a zero constant. An unknown unit gives "".
std::string altitude_caption(double meters, int unit);
std::string velocity_caption(double mps, int unit, float const_mach);
std::string acceleration_caption(double mps2, int unit, float const_g);
std::string seconds_caption(double seconds);  // "12.3 sec"

}  // namespace zeniloft
