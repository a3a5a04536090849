// SPDX-License-Identifier: GPL-3.0-or-later
// The units a flight is shown in: the measurement system on line 2 of the data-point
// file picks feet or metres, and each quantity has its factor, its unit and its CSV
// heading in either system.
#include "orvplot/plot_units.h"

#include <gtest/gtest.h>

#include <string>

#include "orvplot/data_point_reader.h"

namespace orvplot {
namespace {

// Each measurement system zeniloft writes opens the flight in its own units; a system
// the reader does not know is read as unknown, and unknown shows metres.
TEST(PlotUnits, EachMeasurementSystemOpensInItsUnits) {
  const struct {
    const char* settings;
    int system;
    UnitSystem units;
  } cases[] = {
      {".01,0", 0, UnitSystem::kImperial},   {".01,1", 1, UnitSystem::kImperial},
      {".01,2", 2, UnitSystem::kMetric},     {".01,3", 3, UnitSystem::kMetric},
      {".01,4", -1, UnitSystem::kMetric},    {".01,-1", -1, UnitSystem::kMetric},
      {".01, 1 ", 1, UnitSystem::kImperial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    const ReadResult r =
        parse_data_points(std::string("T\r\n") + c.settings + "\r\n0.01,1,2,3,4\r\n", "Z.PRN");
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    EXPECT_EQ(r.data.units, c.system);
    EXPECT_EQ(default_units(r.data.units), c.units);
  }
}

// Exact factors of the international foot, mile and pound; metric shows the file's SI
// values as they are.
TEST(PlotUnits, FactorsLabelsAndHeadingsOfEveryQuantity) {
  const struct {
    Quantity q;
    double imperial_factor;
    const char* si_label;
    const char* imperial_label;
    const char* si_heading;
    const char* imperial_heading;
    const char* name;
  } cases[] = {
      {Quantity::kAltitude, 1 / 0.3048, "m", "ft", "altitude (m)", "altitude (ft)", "Altitude"},
      {Quantity::kVelocity, 1 / 0.44704, "m/s", "mph", "velocity (m/s)", "velocity (mph)",
       "Velocity"},
      {Quantity::kAcceleration, 1 / 0.3048, "m/s\u00b2", "ft/s\u00b2", "acceleration (m/s^2)",
       "acceleration (ft/s^2)", "Acceleration"},
      {Quantity::kMass, 1 / 0.45359237, "kg", "lb", "mass (kg)", "mass (lb)", "Mass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unit_factor(c.q, UnitSystem::kMetric), 1.0);
    EXPECT_DOUBLE_EQ(unit_factor(c.q, UnitSystem::kImperial), c.imperial_factor);
    EXPECT_EQ(unit_label(c.q, UnitSystem::kMetric), c.si_label);
    EXPECT_EQ(unit_label(c.q, UnitSystem::kImperial), c.imperial_label);
    EXPECT_EQ(csv_heading(c.q, UnitSystem::kMetric), c.si_heading);
    EXPECT_EQ(csv_heading(c.q, UnitSystem::kImperial), c.imperial_heading);
    EXPECT_EQ(quantity_name(c.q), c.name);
  }
}

}  // namespace
}  // namespace orvplot
