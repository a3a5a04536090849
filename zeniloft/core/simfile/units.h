// The four measurement systems: unit labels, the factors that convert the stage
// diameters and weights between systems, and the display conversions of results.
#pragma once

#include <string>

namespace zeniloft {

constexpr int kEnglish = 0;       // in, oz; results in feet and ft/sec
constexpr int kBigEnglish = 1;    // in, lb; results in feet and MPH
constexpr int kMetric = 2;        // cm, kg; results in meters
constexpr int kSmallMetric = 3;   // mm, g; results in meters

// Feet typed in the English systems are stored as metres with this factor.
constexpr double kMetersPerFoot = 0.3048;

// The English systems show the launch-site elevation in feet.
inline bool is_english(int units) { return units == kEnglish || units == kBigEnglish; }

// Unit labels beside the weight and diameter boxes ("oz"/"in", "lb"/"in", "kg"/"cm",
// "gm"/"mm"); a system outside 0..3 gives empty labels.
std::string weight_unit_label(int units);
std::string length_unit_label(int units);
// "feet" or "meters", for the elevation box of the properties dialog.
std::string elevation_unit_label(int units);

struct UnitFactors {
  double weight = 1.0;
  double diameter = 1.0;
};
// Factors that take stored weights and diameters from system `from` to system `to`;
// both 1 for the same system or a system outside 0..3.
UnitFactors conversion_factors(int from, int to);

}  // namespace zeniloft
