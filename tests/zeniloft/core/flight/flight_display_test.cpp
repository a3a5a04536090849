/*
 * Checks the text captions for altitude, velocity and acceleration in each unit, and that graph
 * scales prepared from a zero maximum raise a runtime error rather than return.
 */
#include "zeniloft/core/flight/flight_display.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/flight_report.h"

namespace zeniloft {
namespace {

using test::prepared;

TEST(ResultPanels, CaptionsPerUnit) {
  EXPECT_EQ(altitude_caption(1000.0, kAltFeet), "3280.8 feet");
  EXPECT_EQ(altitude_caption(1000.0, kAltMeters), "1000.0 meters");
  EXPECT_EQ(altitude_caption(1000.0, kAltMiles), "0.6 miles");
  EXPECT_EQ(velocity_caption(100.0, kVelFtSec, 331.46f), "328.1 ft/sec");
  EXPECT_EQ(velocity_caption(100.0, kVelMSec, 331.46f), "100.0 M/sec");
  EXPECT_EQ(velocity_caption(100.0, kVelMph, 331.46f), "223.4  MPH");
  // The last argument is the speed of sound the Mach figure is divided by, so 331.46 over 331.46
  // reads 1.0.
  EXPECT_EQ(velocity_caption(331.46, kVelMach, 331.46f), "1.0 Mach");
  EXPECT_EQ(acceleration_caption(10.0, kAccFps2, 9.80621f), "32.8 fps^2");
  EXPECT_EQ(acceleration_caption(10.0, kAccMps2, 9.80621f), "10.0 Mps^2");
  EXPECT_EQ(acceleration_caption(98.0621, kAccGravities, 9.80621f), "10.0 gravities");
  EXPECT_EQ(altitude_caption(1.0, 0), "");
  // At one decimal -0.04 rounds to zero, and the caption must drop the minus sign rather than show
  // -0.0.
  EXPECT_EQ(velocity_caption(-0.04, kVelMSec, 331.46f), "0.0 M/sec");
}

TEST(FlightGraph, ZeroFirstPassMaximumIsDivisionByZero) {
  State s = prepared(5.0f, -5.0f, 1);
  // prepared() sets the other maxima nonzero, so drag is the only zero divisor.
  s.max_drag_n = 0.0f;
  try {
    graph_scales(s);
    FAIL() << "no fault";
  } catch (const common::RuntimeError& e) {
    EXPECT_EQ(e.number(), 11);
  }
}

}  // namespace
}  // namespace zeniloft
