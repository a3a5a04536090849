// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli run with a recovery device: the options and their refusals, the
// "descent" object, the recovery kept beside the file, and the window's figures.
#include <gtest/gtest.h>

#include <sstream>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/json.h"
#include "common/scripted_platform.h"
#include "tests/support/json_value.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/flight/recovery_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/recovery_dialog.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {

// Runs the command in-process with a recovery device, given as options or kept in a file beside
// the simulation, and reads back the JSON it prints. The fixture puts a one-motor rocket and its
// catalogue into a directory before the test body starts. Refused options are judged by status and
// by what reaches each stream. Accepted ones are judged by relations between the printed figures,
// such as drift being wind times descent time. The last test enters the same recovery through the
// window's dialog and compares what Calc leaves in the program.
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using test_support::Json;
using testing::TempDir;

class CliDescent : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, and `dir` is constructed before this body runs. A
  // recovery file written by one test is therefore not beside the rocket of the next.
  CliDescent() {
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  }
  // Runs with `options` after the file; the JSON read back.
  Json run(const std::vector<std::string>& options, int expected_status = 0) {
    std::vector<std::string> args = {dir.file("rocket.znl")};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    EXPECT_EQ(run_command(args, out, err), expected_status) << err.str();
    std::string problem;
    const std::optional<Json> json = test_support::parse_json(out.str(), &problem);
    EXPECT_TRUE(json) << problem << out.str();
    // A function that returns a value cannot use the ASSERT macros, so unreadable output is
    // recorded as a failure and the caller goes on with an empty Json.
    return json.value_or(Json{});
  }
  TempDir dir;
};

TEST_F(CliDescent, BadRecoveryOptionsAreRefusedWith2) {
  // The first rows hold one bad value each: missing, not a number, an unknown unit, negative or
  // zero. The others hold values that are fine alone but do not go together, such as two devices,
  // a main without its height, a height without its main, or a Cd or wind with no device to act
  // on.
  const std::vector<std::vector<std::string>> cases = {
      {"--chute"},
      {"--chute", "big"},
      {"--chute", "0.45yd"},
      {"--chute", "-1m"},
      {"--chute", "0m"},
      {"--chute", "0.45m", "--chute-cd", "x"},
      {"--chute", "0.45m", "--chute-cd", "0"},
      {"--streamer", "1.2m"},
      {"--streamer", "1.2m,0"},
      {"--chute", "0.45m", "--streamer", "1.2m,8cm"},
      {"--chute-cd", "1.5"},
      {"--streamer", "1.2m,8cm", "--chute-cd", "1.5"},
      {"--wind", "5m/s"},
      {"--chute", "0.45m", "--wind", "fast"},
      {"--chute", "0.45m", "--main", "0.9m"},
      {"--chute", "0.45m", "--main-at", "150m"},
      {"--chute", "0.45m", "--delay", "5", "--at-apogee"},
      {"--chute", "0.45m", "--delay", "-5"},
  };
  for (const auto& options : cases) {
    std::vector<std::string> args = {dir.file("rocket.znl")};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    EXPECT_EQ(run_command(args, out, err), 2) << options.back();
    // A refusal leaves standard output empty, so a reader of the JSON never gets half an answer.
    EXPECT_EQ(out.str(), "");
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(err.str().rfind("zeniloft-cli run: ", 0), 0u) << err.str();
  }
}

TEST_F(CliDescent, DescentObjectOnlyWithARecovery) {
  EXPECT_FALSE(run({}).has("descent"));
  const Json j = run({"--chute", "30cm", "--chute-cd", "1.2", "--wind", "10kn"});
  const Json& d = j["descent"];
  ASSERT_EQ(d.kind, Json::Kind::object);
  for (const char* key :
       {"mass_kg", "deploy_alt_m", "deploy_speed_mps", "descent_rate_mps", "landing_speed_mps",
        "landing_energy_j", "descent_time_s", "total_time_s", "drift_m"})
    EXPECT_EQ(d[key].kind, Json::Kind::number) << key;
  // 50 g airframe + 24 g motor - 12.3 g propellant.
  EXPECT_NEAR(d["mass_kg"].number, 0.0617, 1e-4);
  // With neither --delay nor --at-apogee given, the device opens at the top of the flight.
  EXPECT_NEAR(d["deploy_alt_m"].number, j["max_alt_m"].number, 1e-3);
  const double area = 3.14159265358979 * 0.3 * 0.3 / 4.0;
  // Steady descent is where drag equals weight: v = sqrt(2 m g / (rho Cd A)). With 0.0617 kg, Cd
  // 1.2 and an area of 0.0707 m2 that is about 3.44 m/s. The mass is the printed one, so both
  // sides start from the same figure.
  EXPECT_NEAR(d["descent_rate_mps"].number,
              std::sqrt(2.0 * d["mass_kg"].number * 9.80621 / (1.205 * 1.2 * area)), 1e-5);
  // 10 knots are 10 * 1852 / 3600 = 5.14 m/s, and the wind counts from the opening of the device
  // to the ground, not during the climb.
  EXPECT_NEAR(d["drift_m"].number, 10.0 * 1852.0 / 3600.0 * d["descent_time_s"].number, 1e-4);
  EXPECT_NEAR(d["total_time_s"].number, d["deploy_time_s"].number + d["descent_time_s"].number,
              1e-6);
}

TEST_F(CliDescent, TheFileBesideIsUsedAndEachOptionReplacesItsValue) {
  Recovery kept;
  kept.device = Device{DeviceKind::parachute, 0.3, 0.0, 0.0, 1.2};
  kept.wind = 4.0;
  common::write_file_atomic(dir.file("rocket.znr"), encode_recovery(kept));
  // Held by value: the Json that run returns is gone at the end of the statement, and a reference
  // into it would dangle.
  const Json beside = run({})["descent"];
  ASSERT_EQ(beside.kind, Json::Kind::object);
  EXPECT_NEAR(beside["drift_m"].number, 4.0 * beside["descent_time_s"].number, 1e-4);

  // A new diameter keeps the kept Cd and wind: the rate goes as 1 / diameter.
  const Json wider = run({"--chute", "0.6m"})["descent"];
  // Twice the diameter is four times the area, and the rate goes as the root of 1/4, hence the
  // half.
  EXPECT_NEAR(wider["descent_rate_mps"].number, beside["descent_rate_mps"].number / 2.0, 1e-6);
  EXPECT_NEAR(wider["drift_m"].number, 4.0 * wider["descent_time_s"].number, 1e-4);
  // A streamer replaces the parachute with its own Cd.
  const Json ribbon = run({"--streamer", "1.2m,8cm"})["descent"];
  // 0.4 is the streamer's Cd, and 1.2 * 0.08 its length and width in metres. The 1.2 here is not
  // the Cd of the kept parachute, which must play no part.
  EXPECT_NEAR(ribbon["descent_rate_mps"].number,
              std::sqrt(2.0 * ribbon["mass_kg"].number * 9.80621 / (1.205 * 0.4 * 1.2 * 0.08)),
              1e-5);
}

TEST_F(CliDescent, SaveAsKeepsTheRecoveryBesideTheNewFile) {
  const Json j = run({"--chute", "30cm", "--wind", "3", "--save-as", dir.file("out.znl")});
  EXPECT_TRUE(j["saved"].boolean);
  const Recovery kept = read_recovery_file(dir.file("out.znr"));
  EXPECT_EQ(kept.device.kind, DeviceKind::parachute);
  // 30cm goes through a conversion to metres, so the last bits may differ from the literal 0.3.
  EXPECT_DOUBLE_EQ(kept.device.diameter, 0.3);
  // A wind without a unit is taken as metres per second.
  EXPECT_EQ(kept.wind, 3.0);
  EXPECT_FALSE(common::file_exists(dir.file("rocket.znr"))) << "FILE's own stays as it was";
}

// The same rocket and parachute through the window's dialog and Calc, and through the
// command line: the same figures.
TEST_F(CliDescent, TheWindowAndTheCommandLineAgree) {
  const Json cli = run({"--chute", "30cm", "--delay", "3", "--main", "0.6m", "--main-at", "100m",
                        "--wind", "5m/s"})["descent"];

  common::ScriptedPlatform platform;
  Program program(platform);
  apply_start_up_defaults(program, dir.str());
  // The answers for the file dialog and, below, the script for the recovery dialog are queued
  // before the clicks that bring those dialogs up.
  platform.file_answers.push_back(
      common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
  ASSERT_TRUE(menuopen_click(program));
  platform.modal_scripts.push_back([&program](common::Form&) {
    RecoveryForm& d = program.recovery_form;
    using common::dispatch::click;
    using common::dispatch::type_text;
    click(d, d.radio_chute);
    type_text(d, d.chute_dia, "30cm");
    click(d, d.radio_ejection);
    type_text(d, d.delay, "3");
    click(d, d.check_main);
    type_text(d, d.main_dia, "0.6m");
    type_text(d, d.main_at, "100m");
    // Set without typing events, so the figures agree only if the dialog reads the field's own
    // text.
    d.wind.text = "5m/s";
    click(d, d.button_ok);
  });
  common::dispatch::choose_menu(program.main.menurecovery);
  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  const DescentResults& w = program.descent;
  // Without an opened main, the comparison of main_alt below would say nothing about the second
  // device.
  ASSERT_TRUE(w.main_opened);
  // The command's figure was rounded when it was printed, while the window's is still a full
  // double. Passing both through json_real compares them at the printed precision.
  EXPECT_EQ(common::json_real(w.mass), common::json_real(cli["mass_kg"].number));
  const std::pair<double, const char*> figures[] = {{w.deploy_alt, "deploy_alt_m"},
                                                    {w.deploy_speed, "deploy_speed_mps"},
                                                    {w.main_alt, "main_alt_m"},
                                                    {w.descent_rate, "descent_rate_mps"},
                                                    {w.landing_speed, "landing_speed_mps"},
                                                    {w.landing_energy, "landing_energy_j"},
                                                    {w.descent_time, "descent_time_s"},
                                                    {w.total_time, "total_time_s"},
                                                    {w.drift, "drift_m"}};
  for (const auto& [value, key] : figures)
    EXPECT_EQ(common::json_real(value), common::json_real(cli[key].number)) << key;
}

}  // namespace
}  // namespace zeniloft
