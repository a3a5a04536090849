// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/units/units.h"

#include <gtest/gtest.h>

namespace zeniloft {
namespace {

// Pins the texts of the result captions, the units and labels that belong to each measure system,
// and the factors for converting between systems. Captions take metres, metres per second or
// metres per second squared and write one decimal. Numbers are compared exactly, so even a
// slightly more precise factor fails these tests.
TEST(ResultPanels, CaptionsPerUnit) {
  EXPECT_EQ(altitude_caption(1000.0, kAltFeet), "3280.8 feet");
  EXPECT_EQ(altitude_caption(1000.0, kAltMeters), "1000.0 meters");
  EXPECT_EQ(altitude_caption(1000.0, kAltMiles), "0.6 miles");
  EXPECT_EQ(velocity_caption(100.0, kVelFtSec, 331.46f), "328.1 ft/sec");
  EXPECT_EQ(velocity_caption(100.0, kVelMSec, 331.46f), "100.0 M/sec");
  EXPECT_EQ(velocity_caption(100.0, kVelMph, 331.46f), "223.4  MPH");
  // The last argument is the speed that counts as Mach 1, so 331.46 / 331.46 gives 1.0.
  // Acceleration works the same way with its gravity argument: 98.0621 / 9.80621 is 10.0.
  EXPECT_EQ(velocity_caption(331.46, kVelMach, 331.46f), "1.0 Mach");
  EXPECT_EQ(acceleration_caption(10.0, kAccFps2, 9.80621f), "32.8 fps^2");
  EXPECT_EQ(acceleration_caption(10.0, kAccMps2, 9.80621f), "10.0 Mps^2");
  EXPECT_EQ(acceleration_caption(98.0621, kAccGravities, 9.80621f), "10.0 gravities");
  // A unit number that names no unit gives an empty caption.
  EXPECT_EQ(altitude_caption(1.0, 0), "");
  // A small negative value that rounds to zero must not show a minus sign.
  EXPECT_EQ(velocity_caption(-0.04, kVelMSec, 331.46f), "0.0 M/sec");
}

// Each system's own units, as the flight, the boxes' labels and the result panels
// take them; a number that names no system has none.
TEST(MeasureSystems, TheirUnits) {
  const struct {
    MeasureSystem units;
    double kg, m;
    const char *weight, *length, *elevation;
    ResultUnits results;
  } cases[] = {
      {MeasureSystem::english,
       0.02834952,
       0.0254,
       "oz",
       "in",
       "feet",
       {kAltFeet, kVelFtSec, kAccFps2}},
      {MeasureSystem::big_english,
       0.4535924,
       0.0254,
       "lb",
       "in",
       "feet",
       {kAltFeet, kVelMph, kAccFps2}},
      {MeasureSystem::metric, 1.0, 0.01, "kg", "cm", "meters", {kAltMeters, kVelMSec, kAccMps2}},
      {MeasureSystem::small_metric,
       0.001,
       0.001,
       "gm",
       "mm",
       "meters",
       {kAltMeters, kVelMSec, kAccMps2}},
      {measure_system_of(4), 0.0, 0.0, "", "", "meters", {0, 0, 0}},
      {measure_system_of(-1), 0.0, 0.0, "", "", "meters", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(stored_number(c.units));
    // Numbers 0 to 3 name a system. The last two rows, 4 and -1, lie just outside on either side
    // and get zero factors, empty labels and zero result units, though their elevation label is
    // still "meters".
    EXPECT_EQ(is_measure_system(c.units),
              stored_number(c.units) >= 0 && stored_number(c.units) <= 3);
    EXPECT_EQ(kilograms_per_weight_unit(c.units), c.kg);
    EXPECT_EQ(meters_per_length_unit(c.units), c.m);
    EXPECT_EQ(weight_unit_label(c.units), c.weight);
    EXPECT_EQ(length_unit_label(c.units), c.length);
    EXPECT_EQ(elevation_unit_label(c.units), c.elevation);
    const ResultUnits r = result_units(c.units);
    EXPECT_EQ(r.altitude, c.results.altitude);
    EXPECT_EQ(r.velocity, c.results.velocity);
    EXPECT_EQ(r.acceleration, c.results.acceleration);
  }
}

// The conversion table keeps its historical rounded factors; the same system, or a
// number that names none, converts nothing.
TEST(MeasureSystems, ConversionFactors) {
  // A factor multiplies a value in the first system to give the second: 100 gm is about 3.527 oz.
  // Dividing the kilogram factors instead, 0.001 / 0.02834952, gives about 0.03527397, which would
  // not match.
  EXPECT_EQ(conversion_factors(MeasureSystem::small_metric, MeasureSystem::english).weight,
            0.0352739211);
  EXPECT_EQ(conversion_factors(MeasureSystem::small_metric, MeasureSystem::english).diameter,
            0.03937);
  EXPECT_EQ(conversion_factors(MeasureSystem::english, MeasureSystem::metric).weight, 0.028349523);
  EXPECT_EQ(conversion_factors(MeasureSystem::metric, MeasureSystem::big_english).diameter, 0.3937);
  for (int n : {0, 2, 7}) {
    const MeasureSystem s = measure_system_of(n);
    EXPECT_EQ(conversion_factors(s, s).weight, 1.0);
    EXPECT_EQ(conversion_factors(s, s).diameter, 1.0);
  }
  // One unknown side is enough to leave the weight unconverted, even when the other side is a real
  // system.
  EXPECT_EQ(conversion_factors(MeasureSystem::metric, measure_system_of(7)).weight, 1.0);
}

}  // namespace
}  // namespace zeniloft
