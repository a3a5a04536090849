// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli fit-cd with "Burn 1 & 2 at liftoff and stage #3": burn 2 flies in burn 1's
// airframe, so burn 1's Cd is the one fitted, with burn 3 (when there is one) the stage
// that reaches apogee. Without a burn 3 the two burns fly to apogee together.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/json_value.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace zeniloft {

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using test_support::Json;
using testing::TempDir;

struct CliRun {
  int status;
  Json json;
  std::string text;
};

CliRun call(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
            const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  std::string why;
  const std::optional<Json> doc = test_support::parse_json(out.str(), &why);
  EXPECT_TRUE(doc) << why << "\n" << out.str() << err.str();
  return {status, doc.value_or(Json{}), out.str() + err.str()};
}

// A C6-5 and a B6-4 lit together in one airframe, and with `upper` an A8-3 upper stage
// lit 0.5 s after the later burnout.
SimRecord burns_1_and_2_at_liftoff(bool upper) {
  SimRecord s = testing::single_c6();
  s.burn_mode = 2;
  s.motor_file[1] = "MASTER";
  s.motor_name[1] = "B6-4";
  s.recnum[1] = 2;
  s.num_motor[1] = 1;
  if (upper) {
    s.motor_file[2] = "MASTER";
    s.motor_name[2] = "A8-3";
    s.recnum[2] = 3;
    s.num_motor[2] = 1;
    s.stage_delay[2] = 0.5f;
    s.stage_dia[2] = 18.0f;
    s.stage_weight[2] = 15.0f;
    s.stage_cd[2] = 0.7f;
  }
  return s;
}

TEST(FitCdBurnModes, Burns1And2AtLiftoffFitTheirAirframesCd) {
  const struct {
    const char* what;
    bool upper;
    int16_t stage_sep;
    const char* burn;     // --burn, "" for the default
    int cd_box;           // 0-based burn whose Cd box makes the apogee measured
    int fitted_burn;      // 1-based burn whose Cd the fit reports
    const char* message;  // part of a message, "" for none
  } cases[] = {
      {"two burns, separation at ignition", false, 1, "", 0, 1, ""},
      {"two burns, separation at burnout", false, 2, "", 0, 1, ""},
      {"two burns, burn 2 asked for", false, 1, "2", 0, 1, "burn 1's airframe"},
      {"three burns, the upper stage by default", true, 1, "", 2, 3, ""},
      {"three burns, burn 2 asked for", true, 1, "2", 0, 1, "ill-conditioned"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    SimRecord s = burns_1_and_2_at_liftoff(c.upper);
    s.stage_sep = c.stage_sep;
    const std::string file = dir.file("CLUSTER2.ZNL");
    testing::write_bytes(file, encode_sim_record(s));

    const std::string box = "stage_cd(" + std::to_string(c.cd_box) + ")=0.62";
    const CliRun flown = call(run_command, {file, "--set", box});
    ASSERT_EQ(flown.status, 0) << flown.text;
    const double measured = flown.json["max_alt_m"].number;
    ASSERT_GT(measured, 20.0) << flown.text;

    std::ostringstream apogee;
    apogee.precision(9);
    apogee << measured;
    std::vector<std::string> args{file, "--apogee", apogee.str(), "--unit", "m"};
    if (*c.burn) args.insert(args.end(), {"--burn", c.burn});
    const CliRun fit = call(fit_cd_command, args);
    EXPECT_EQ(fit.status, 0) << fit.text;
    EXPECT_EQ(fit.json["burn"].number, c.fitted_burn) << fit.text;
    // A booster's Cd barely moves an upper stage's apogee: only the fit's own promise.
    if (!c.upper || c.fitted_burn == 3) {
      EXPECT_NEAR(fit.json["cd"].number, 0.62, 0.002) << fit.text;
    }
    EXPECT_NEAR(fit.json["apogee_m"].number, measured, std::max(0.1, 0.0005 * measured));
    bool said = !*c.message;
    for (const Json& m : fit.json["messages"].items) {
      EXPECT_EQ(m["text"].text.find("Division by zero"), std::string::npos) << m["text"].text;
      said = said || m["text"].text.find(c.message) != std::string::npos;
    }
    EXPECT_TRUE(said) << fit.text;
    if (!*c.message) {
      EXPECT_EQ(fit.json["messages"].size(), 0u) << fit.text;
    }
  }
}

}  // namespace
}  // namespace zeniloft
