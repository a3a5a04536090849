// SPDX-License-Identifier: GPL-3.0-or-later
// The figures beside the curve: where the impulse lies in its class, the time to
// peak and the specific impulse.
#include "quillan/figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using test::three_motors;

TEST(ClassPlace, ReadsTheShareOfTheWayThroughTheClass) {
  const std::pair<double, const char*> cases[] = {
      {15.0, "D 50 %"},      // halfway between 10 and 20
      {10.0, "C 100 %"},     // an upper bound belongs to its class, at its top
      {10.000001, "D 0 %"},  // just past it starts the next class
      {20.0, "D 100 %"},
      {17.5, "D 75 %"},
      {0.15625, "1/8A 50 %"},  // the smallest class starts at 0
      {0.3125, "1/8A 100 %"},
      {0.9375, "1/2A 50 %"},
      {1.875, "A 50 %"},
      {160.0, "G 100 %"},
      // the top letter: Z spans 2.5 x 2^24 to 2.5 x 2^25 Ns
      {2.5 * 16777216.0 * 1.5, "Z 50 %"},
      {2.5 * 33554432.0, "Z 100 %"},
      {2.5 * 33554432.0 * 1.01, "beyond Z"},
      {0.0, ""},
      {-3.0, ""},
  };
  for (const auto& [impulse, text] : cases) EXPECT_EQ(class_place_text(impulse), text) << impulse;
  EXPECT_FALSE(class_place(NAN).percent);
  EXPECT_FALSE(class_place(1e300).percent);
}

TEST(SpecificImpulse, IsImpulsePerWeightOfPropellantAndGuardsTheMass) {
  const std::optional<double> isp = specific_impulse(98.0665, 0.1);
  ASSERT_TRUE(isp);
  EXPECT_NEAR(*isp, 100.0, 1e-9);
  for (double mass : {0.0, -0.1, static_cast<double>(NAN), static_cast<double>(INFINITY)})
    EXPECT_FALSE(specific_impulse(10.0, mass)) << mass;
  EXPECT_FALSE(specific_impulse(1e308, 1e-300));  // too large to be a number
}

TEST(Figures, TimeToPeakClassPlaceAndSpecificImpulseOfTheForm) {
  RecordForm g = form_from_record(three_motors()[2]);  // (0.05, 60) (2, 40) (3, 0), 0.0623 kg
  const std::optional<Figures> f = form_figures(g);
  ASSERT_TRUE(f);
  EXPECT_FLOAT_EQ(f->time_to_peak_s, 0.05f);
  // 0.5*60*0.05 + 0.5*(60+40)*1.95 + 0.5*40*1 = 1.5 + 97.5 + 20 = 119 Ns: G is 80..160
  EXPECT_NEAR(f->total_impulse_ns, 119.0, 1e-3);
  EXPECT_EQ(f->class_place, "G 48 %");
  ASSERT_TRUE(f->isp_s);
  EXPECT_NEAR(*f->isp_s, 119.0 / (0.0623 * 9.80665), 1e-2);

  for (const char* mass : {"0", "", "x"}) {
    g.prop_mass = mass;
    const std::optional<Figures> without = form_figures(g);
    ASSERT_TRUE(without) << mass;  // the curve's figures stand without the mass
    EXPECT_FALSE(without->isp_s) << mass;
  }
}

}  // namespace
}  // namespace quillan
