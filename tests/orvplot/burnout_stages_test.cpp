// SPDX-License-Identifier: GPL-3.0-or-later
// The burnouts of staged flights, flown by zeniloft's engine and read back from the
// data-point file it writes: one marker per burn that ends while nothing else burns on,
// in time order, the last on the line of the engine's own burnout altitude, and the
// burnout altitude the comparison shows is that last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvplot/flight_stats.h"
#include "orvplot/markers.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

using zeniloft::State;

// A motor of 60 N for `burn` seconds, 200 g loaded with 100 g of propellant.
zeniloft::BurnRecord motor(float burn, float delay) {
  return zeniloft::test::make_burn({{0.01f, 60.0f}, {burn - 0.01f, 60.0f}, {burn, 0.0f}}, 0.2f,
                                   0.1f, 1, delay);
}

struct Burn {
  float time, delay;
};

TEST(BurnoutStages, EveryStagesBurnoutAndTheLastOneInTheFigures) {
  const struct {
    const char* what;
    int16_t mode, sep;
    std::vector<Burn> burns;
    std::vector<double> burnouts_s;
  } cases[] = {
      {"two stages, a coast between", 1, 1, {{1, 0}, {1, 2}}, {1.0, 4.0}},
      {"two stages, dropped at burnout", 1, 2, {{1, 0}, {1, 2}}, {1.0, 4.0}},
      {"three stages, coasts between", 1, 1, {{1, 0}, {1, 1}, {1, 1}}, {1.0, 3.0, 5.0}},
      {"three stages, dropped at burnout", 1, 2, {{1, 0}, {1.5, 1}, {1, 0.5}}, {1.0, 3.5, 5.0}},
      {"three stages lit at once", 1, 1, {{1, 0}, {1, 0}, {1, 0}}, {1.0, 2.0, 3.0}},
      {"burns 1 and 2 at lift-off, burn 3 above", 2, 1, {{1, 0}, {1.5, 0}, {1, 1}}, {1.5, 3.5}},
      {"burns 1 and 2 at lift-off, no burn 3", 2, 2, {{1, 0}, {1.5, 0}}, {1.5}},
      {"a cluster with an air start", 3, 1, {{1, 0}, {1, 0}, {1, 2}}, {1.0, 3.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.units = zeniloft::MeasureSystem::metric;
    s.sim.burn_mode = c.mode;
    s.sim.stage_sep = c.sep;
    for (std::size_t b = 0; b < c.burns.size(); ++b)
      s.burn[b] = motor(c.burns[b].time, c.burns[b].delay);
    s.last_burn = static_cast<int16_t>(c.burns.size() - 1);
    s.sim.stage_weight = {1.0f, 0.5f, 0.3f, 0.0f};
    s.sim.stage_dia = {5.0f, 4.0f, 3.0f, 0.0f};
    s.sim.stage_cd = {0.6f, 0.5f, 0.5f, 0.0f};
    s.write_output = 1;
    s.start_dir = zeniloft::test::fresh_dir("orvplot_burnout_stages");
    common::ScriptedPlatform platform;
    ASSERT_TRUE(zeniloft::test::run_both(s, platform));
    ASSERT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    const ReadResult r = read_data_point_file(s.start_dir + "/" + zeniloft::kDataPointFileName);
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    const FlightData& d = r.data;

    std::vector<double> found;
    std::size_t last = 0;
    for (const Marker& m : find_markers(d)) {
      if (m.kind != MarkerKind::kBurnout) continue;
      found.push_back(d.t[m.index]);
      last = m.index;
    }
    ASSERT_EQ(found.size(), c.burnouts_s.size());
    for (std::size_t k = 0; k < found.size(); ++k)
      EXPECT_NEAR(found[k], c.burnouts_s[k], 0.011) << "burnout " << k + 1;
    EXPECT_NEAR(d.h[last], s.burnout_alt, 0.0006);
    const FlightStats stats = flight_stats(d);
    ASSERT_TRUE(stats.burnout_altitude_m);
    EXPECT_EQ(*stats.burnout_altitude_m, d.h[last]);
  }
}

}  // namespace
}  // namespace orvplot
