// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/plot_units.h"

#include <cmath>

#include "common/feet.h"
#include "common/format.h"

namespace orvplot {
namespace {

// Exact by definition of the international foot, pound and mile.
using common::kMetersPerFoot;
constexpr double kKilogramsPerPound = 0.45359237;
// A mile of 1609.344 m over an hour of 3600 s gives 0.44704, so 100 m/s shows as about 223.7 mph.
constexpr double kMetersPerSecondPerMph = 0.44704;

}  // namespace

// Any value other than 0 and 1, a negative one too, falls to metric.
UnitSystem default_units(int measurement_system) {
  return (measurement_system == 0 || measurement_system == 1) ? UnitSystem::kImperial
                                                              : UnitSystem::kMetric;
}

// The constants hold SI units per imperial unit, so the factor from SI is their reciprocal: 10 kg
// times 1 / 0.45359237 is about 22.05 lb. Metric needs no conversion and leaves before the switch.
double unit_factor(Quantity q, UnitSystem units) {
  if (units == UnitSystem::kMetric) return 1.0;
  switch (q) {
    case Quantity::kAltitude:
      return 1.0 / kMetersPerFoot;
    case Quantity::kVelocity:
      return 1.0 / kMetersPerSecondPerMph;
    case Quantity::kAcceleration:
      // Seconds are the same in both systems, so only the metre in m/s² is converted and the
      // altitude's factor serves here too.
      return 1.0 / kMetersPerFoot;
    case Quantity::kMass:
      return 1.0 / kKilogramsPerPound;
  }
  // Reached only by a value outside the enum, which is then shown unconverted.
  return 1.0;
}

std::string unit_label(Quantity q, UnitSystem units) {
  const bool si = units == UnitSystem::kMetric;
  switch (q) {
    case Quantity::kAltitude:
      return si ? "m" : "ft";
    case Quantity::kVelocity:
      return si ? "m/s" : "mph";
    case Quantity::kAcceleration:
      return si ? "m/s\u00b2" : "ft/s\u00b2";
    case Quantity::kMass:
      return si ? "kg" : "lb";
  }
  return "";
}

std::string quantity_name(Quantity q) {
  switch (q) {
    case Quantity::kAltitude:
      return "Altitude";
    case Quantity::kVelocity:
      return "Velocity";
    case Quantity::kAcceleration:
      return "Acceleration";
    case Quantity::kMass:
      return "Mass";
  }
  return "";
}

std::string csv_heading(Quantity q, UnitSystem units) {
  std::string label = unit_label(q, units);
  const std::string squared = "\u00b2";
  // The superscript two takes more than one byte in UTF-8, so the whole sequence is replaced by
  // its own size: "ft/s²" becomes "ft/s^2". Labels without it pass unchanged.
  std::size_t at = label.find(squared);
  if (at != std::string::npos) label.replace(at, squared.size(), "^2");
  std::string name = quantity_name(q);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name + " (" + label + ")";
}

std::string fixed_text(double value, int decimals) {
  // Values that are not finite have no digits to round, so they are answered before a pattern is
  // built. With 2 decimals the pattern is "0.00"; with zero or fewer it is "0", without a point.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return common::format_number(value, decimals > 0 ? "0." + std::string(decimals, '0') : "0");
}

}  // namespace orvplot
