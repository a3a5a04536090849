// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/units/units.h"

#include "common/errors.h"
#include "common/format.h"

namespace zeniloft {

namespace {

// Rows: from; columns: to.
constexpr UnitFactors kFactors[4][4] = {
    {{1, 1}, {0.0625, 1}, {0.028349523, 2.54}, {28.349523, 25.4}},
    {{16, 1}, {1, 1}, {0.453592388, 2.54}, {453.592388, 25.4}},
    {{35.27396211, 0.3937}, {2.204622534, 0.3937}, {1, 1}, {1000, 10}},
    {{0.0352739211, 0.03937}, {0.00220462, 0.03937}, {0.001, 0.1}, {1, 1}},
};

// Per system: kilograms per weight unit, metres per length unit, the two labels and
// the result units.
struct System {
  // Used for the flight's SI values, apart from kFactors, whose ounce is 0.028349523 kg against
  // 0.02834952 here; the two are not interchangeable to the last digit.
  double kg_per_weight;
  double m_per_length;
  const char* weight_label;
  const char* length_label;
  ResultUnits results;
};

// Indexed by the stored system number, so the rows must keep the order of MeasureSystem: 1 gives
// the "lb" row.
constexpr System kSystems[4] = {
    {0.02834952, 0.0254, "oz", "in", {kAltFeet, kVelFtSec, kAccFps2}},
    {0.4535924, 0.0254, "lb", "in", {kAltFeet, kVelMph, kAccFps2}},
    {1.0, 0.01, "kg", "cm", {kAltMeters, kVelMSec, kAccMps2}},
    {0.001, 0.001, "gm", "mm", {kAltMeters, kVelMSec, kAccMps2}},
};

std::string caption(double value, const char* suffix) {
  return common::format_number(value, "0.0") + suffix;
}

}  // namespace

double kilograms_per_weight_unit(MeasureSystem units) {
  // The check must come before the indexing: the enum can carry any 16-bit number from a file, and
  // one outside 0..3 would read past the table.
  return is_measure_system(units) ? kSystems[stored_number(units)].kg_per_weight : 0.0;
}

double meters_per_length_unit(MeasureSystem units) {
  return is_measure_system(units) ? kSystems[stored_number(units)].m_per_length : 0.0;
}

UnitFactors conversion_factors(MeasureSystem from, MeasureSystem to) {
  // The empty braces give UnitFactors its default factors of 1, so values pass through unchanged.
  if (!is_measure_system(from) || !is_measure_system(to) || from == to) return {};
  // 16 oz to pounds takes row 0, column 1: 16 x 0.0625 = 1 lb. Opposite factors are rounded
  // separately, so a round trip can drift: 2.54 x 0.3937 = 0.999998.
  return kFactors[stored_number(from)][stored_number(to)];
}

std::string weight_unit_label(MeasureSystem units) {
  return is_measure_system(units) ? kSystems[stored_number(units)].weight_label : "";
}

std::string length_unit_label(MeasureSystem units) {
  return is_measure_system(units) ? kSystems[stored_number(units)].length_label : "";
}

std::string elevation_unit_label(MeasureSystem units) {
  // A number that names no system counts as not English and gets "meters", unlike the other
  // labels, which come back empty.
  return is_english(units) ? "feet" : "meters";
}

ResultUnits result_units(MeasureSystem units) {
  // The zeros of an unknown system match no case in the caption functions, which then return "".
  return is_measure_system(units) ? kSystems[stored_number(units)].results : ResultUnits{};
}

std::string altitude_caption(double meters, int unit) {
  switch (unit) {
    case kAltFeet:
      return caption(meters * kFeetPerMeter, " feet");
    case kAltMeters:
      return caption(meters, " meters");
    case kAltMiles:
      // Goes through feet: 1609.344 m x 3.28084 is about 5280 ft, divided by 5280 gives "1.0
      // miles".
      return caption(meters * kFeetPerMeter / kFeetPerMile, " miles");
    default:
      return "";
  }
}

std::string velocity_caption(double mps, int unit, float const_mach) {
  switch (unit) {
    case kVelFtSec:
      return caption(mps * kFeetPerMeter, " ft/sec");
    case kVelMSec:
      return caption(mps, " M/sec");
    case kVelMph:
      // 100 m/s is 328.084 ft/sec, times 0.681 is 223.425, shown as "223.4  MPH".
      return caption(mps * kFeetPerMeter * kMphPerFtSec, "  MPH");
    case kVelMach:
      // `const_mach` must be in m/s like `mps`: 680 over 340 gives "2.0 Mach".
      return caption(common::checked_div(mps, const_mach), " Mach");
    default:
      return "";
  }
}

std::string acceleration_caption(double mps2, int unit, float const_g) {
  switch (unit) {
    case kAccFps2:
      return caption(mps2 * kFeetPerMeter, " fps^2");
    case kAccMps2:
      return caption(mps2, " Mps^2");
    case kAccGravities:
      // Divides by `const_g` in m/s^2, so the caption follows the gravity the caller passes in.
      return caption(common::checked_div(mps2, const_g), " gravities");
    default:
      return "";
  }
}

std::string seconds_caption(double seconds) { return caption(seconds, " sec"); }

}  // namespace zeniloft
