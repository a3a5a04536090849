// SPDX-License-Identifier: GPL-3.0-or-later
// The four plotted quantities and the two unit systems they can be shown in. The
// data-point file is always SI; the imperial view shows feet, mph, ft/s² and pounds.
#pragma once

#include <array>
#include <string>

namespace orvplot {

enum class Quantity { kAltitude = 0, kVelocity = 1, kAcceleration = 2, kMass = 3 };
constexpr std::array<Quantity, 4> kQuantities = {Quantity::kAltitude, Quantity::kVelocity,
                                                 Quantity::kAcceleration, Quantity::kMass};

enum class UnitSystem { kMetric, kImperial };

// zeniloft's inch-based measurement systems (0 and 1) read their results in feet;
// the others in metres.
UnitSystem default_units(int measurement_system);

// Multiply an SI value by this to show it in `units`.
double unit_factor(Quantity q, UnitSystem units);
// "m", "ft", "m/s", "mph", "m/s²", "ft/s²", "kg", "lb" (UTF-8).
std::string unit_label(Quantity q, UnitSystem units);
// "Altitude", "Velocity", "Acceleration", "Mass".
std::string quantity_name(Quantity q);
// Plain ASCII column heading for CSV: "altitude (ft)", "acceleration (m/s^2)".
std::string csv_heading(Quantity q, UnitSystem units);

// A figure as the window shows it, with `decimals` decimals by the project's one rounding
// rule (common/format.h): a value that rounds to zero has no sign ("0.0", never "-0.0",
// which would tell of a sign the value does not have). Not a number: "nan", "inf", "-inf".
std::string fixed_text(double value, int decimals);

}  // namespace orvplot
