// SPDX-License-Identifier: GPL-3.0-or-later
// The practice altimeter log the build makes from TWOSTAGE.ZNL: it says it is synthetic,
// holds a pressure and an altitude column, waits on the pad, and orvplot reads it to the
// apogee of the flight it was made from (simulated with the sustainer's Cd at 0.85).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "orvplot/altimeter_log.h"
#include "orvplot/flight_stats.h"

namespace {

TEST(PracticeLog, ReadsAsTheFlightItWasMadeFrom) {
  const std::string path = std::string(WORK_DIR) + "/PRACTICE.CSV";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("SYNTHETIC: not a real flight"), std::string::npos);
  EXPECT_NE(text.str().find("Time (s),Pressure (Pa),Altitude (m)\n"), std::string::npos);
  const orvplot::LogResult r = orvplot::read_altimeter_log(path);
  ASSERT_EQ(r.status, orvplot::ReadStatus::kOk) << r.message;
  EXPECT_TRUE(r.confident);
  EXPECT_EQ(r.altitude_column, "Altitude (m)");
  EXPECT_LT(r.data.t.front(), -4.5);  // the pad wait
  // zeniloft-cli run TWOSTAGE.ZNL --set "stage_cd(1)=0.85" flies to 201.4 m.
  EXPECT_NEAR(orvplot::flight_stats(r.data).apogee_m, 201.4, 0.01 * 201.4);
  // The pressure column alone gives the same flight.
  const orvplot::LogResult p = orvplot::read_altimeter_log(path, {"", "Pressure (Pa)", ""});
  ASSERT_EQ(p.status, orvplot::ReadStatus::kOk) << p.message;
  EXPECT_NEAR(orvplot::flight_stats(p.data).apogee_m, 201.4, 0.01 * 201.4);
}

}  // namespace
