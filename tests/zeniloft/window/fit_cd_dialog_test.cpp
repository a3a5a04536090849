// SPDX-License-Identifier: GPL-3.0-or-later
// Options > "Fit Cd to a flight..." on the form model: the apogee typed or read from a
// log, fitted; the result shown before anything changes; "Use this Cd" types it into the
// burn's box; Cancel and an apogee no Cd reaches change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/number_text.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/fit_cd_form.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::dispatch::click;
using common::dispatch::type_text;
using testing::TempDir;

void write_text(const std::string& path, const std::string& text) {
  testing::write_bytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

class FitCdDialogTest : public ::testing::Test {
 protected:
  FitCdDialogTest() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
    platform.file_answers.push_back(
        common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
    EXPECT_TRUE(menuopen_click(program));
    EXPECT_EQ(program.state.modified, 0);
  }
  // The apogee Calc flies with `cd` in burn 1, the window left as it was.
  double apogee_with(float cd) {
    const float kept = program.state.sim.stage_cd[0];
    program.state.sim.stage_cd[0] = cd;
    EXPECT_EQ(setup_calc(program), RunOutcome::completed);
    program.state.sim.stage_cd[0] = kept;
    return program.state.max_alt_m;
  }
  // Opens the dialog and does `act` in it as the user.
  void in_dialog(const std::function<void(FitCdForm&)>& act) {
    platform.modal_scripts.push_back(
        [act](common::Form& form) { act(static_cast<FitCdForm&>(form)); });
    common::dispatch::choose_menu(program.main.menufitcd);
  }
  // What Save would write now.
  std::vector<unsigned char> record() {
    gather_inputs(program);
    return encode_sim_record(program.state.sim);
  }

  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

// Typed in metres and in feet: the Cd with which Calc reaches the apogee, shown with the
// prediction and nothing changed; "Use this Cd" then types it into the burn's box, marks
// the simulation modified and Calc flies the measured apogee.
TEST_F(FitCdDialogTest, TypedApogeeIsFittedShownAndUsed) {
  const double measured = apogee_with(0.6f);
  const std::string cd_before = program.main.stage_cd[0].text;
  const std::vector<unsigned char> before = record();
  struct Case {
    std::string typed;
    bool feet;
  };
  for (const Case& c : {Case{common::fixed_text(measured, 2), false},
                        Case{common::fixed_text(measured / kMetersPerFoot, 2), true}}) {
    SCOPED_TRACE(c.typed);
    std::string shown;
    in_dialog([&](FitCdForm& d) {
      EXPECT_EQ(d.burn.items, std::vector<std::string>{"Burn 1: C6-5"});
      EXPECT_EQ(chosen_burn(d), 0);
      click(d, c.feet ? d.unit_ft : d.unit_m);
      d.apogee.text.clear();
      type_text(d, d.apogee, c.typed);
      EXPECT_FALSE(d.button_use.enabled);
      click(d, d.button_fit);
      shown = d.result.caption;
      EXPECT_TRUE(d.button_use.enabled) << shown;
      ASSERT_TRUE(d.fit);
      EXPECT_NEAR(d.fit->cd, 0.6, 0.003);
      // Before Use, the window is as it was.
      EXPECT_EQ(program.main.stage_cd[0].text, cd_before);
      EXPECT_EQ(program.state.modified, 0);
      click(d, d.button_cancel);
    });
    EXPECT_EQ(shown.rfind("Cd 0.6", 0), 0u) << shown;
    EXPECT_NE(shown.find(c.feet ? " ft measured" : " m measured"), std::string::npos) << shown;
    EXPECT_EQ(program.main.stage_cd[0].text, cd_before);
    EXPECT_EQ(program.state.modified, 0);
    EXPECT_EQ(record(), before) << "Cancel changes nothing";
  }

  double cd = 0;
  in_dialog([&](FitCdForm& d) {
    // The box keeps the apogee typed last, in feet.
    EXPECT_TRUE(d.unit_ft.value);
    click(d, d.button_fit);
    ASSERT_TRUE(d.fit);
    cd = d.fit->cd;
    click(d, d.button_use);
    EXPECT_FALSE(d.visible);
  });
  EXPECT_EQ(program.main.stage_cd[0].text, common::fixed_text(cd, 5));
  EXPECT_EQ(program.state.modified, 1);
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_NEAR(program.state.max_alt_m, measured, std::max(kFitMeters, 0.002 * measured));
}

// The apogee of an altimeter log chosen in the dialog goes into the box and is fitted; a
// log that cannot be read says why and leaves the box alone.
TEST_F(FitCdDialogTest, ApogeeFromALog) {
  const double measured = apogee_with(0.8f);
  std::string log = "Time (s),Altitude (m)\n";
  for (int i = 0; i <= 200; ++i) {
    const double t = i * 0.05, u = (t - 4.0) / 4.0;
    log += common::fixed_text(t, 2) + "," + common::fixed_text(measured * (1 - u * u), 3) + "\n";
  }
  write_text(dir.file("flight.csv"), log);
  write_text(dir.file("junk.csv"), "nothing here\n");
  platform.file_answers.push_back(common::FileChoice{dir.file("junk.csv"), dir.str(), "junk.csv"});
  platform.file_answers.push_back(
      common::FileChoice{dir.file("flight.csv"), dir.str(), "flight.csv"});
  in_dialog([&](FitCdForm& d) {
    click(d, d.unit_m);
    type_text(d, d.apogee, "123");
    click(d, d.button_log);
    EXPECT_EQ(d.apogee.text, "123") << "a log that cannot be read leaves the box";
    EXPECT_EQ(d.log_name.caption.rfind("junk.csv: ", 0), 0u) << d.log_name.caption;
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.back().title, "Fit Cd");
    click(d, d.button_log);
    EXPECT_EQ(d.apogee.text, common::fixed_text(measured, 2));
    EXPECT_EQ(d.log_name.caption.rfind(
                  "flight.csv: apogee " + common::fixed_text(measured, 1) + " m at 4.00 s", 0),
              0u)
        << d.log_name.caption;
    click(d, d.button_fit);
    ASSERT_TRUE(d.fit) << d.result.caption;
    EXPECT_NEAR(d.fit->cd, 0.8, 0.005);
    click(d, d.button_cancel);
  });
  EXPECT_EQ(platform.messages.size(), 1u);
}

// An apogee no Cd reaches, and apogees that are no apogee: a clear sentence, no Use, and
// the window as it was.
TEST_F(FitCdDialogTest, RefusesWhatCannotBeFitted) {
  const double highest = apogee_with(static_cast<float>(kSmallestFitCd));
  const std::vector<unsigned char> before = record();
  const struct {
    std::string typed, says;
  } cases[] = {
      {common::fixed_text(highest * 3, 1),
       "No Cd reaches " + common::fixed_text(highest * 3, 1) +
           " m: even with Cd 0.001 the prediction reaches only"},
      {"", "Type the apogee measured in flight"},
      {"12a", "\"12a\" is not a number"},
      {"0", "The measured apogee must be above 0."},
      {"-5", "The measured apogee must be above 0."},
      {"2000000", "2000000 m is beyond any model rocket's reach"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    in_dialog([&](FitCdForm& d) {
      click(d, d.unit_m);
      d.apogee.text = c.typed;
      click(d, d.button_fit);
      EXPECT_EQ(d.result.caption.rfind(c.says, 0), 0u) << d.result.caption;
      EXPECT_FALSE(d.button_use.enabled);
      EXPECT_FALSE(d.fit);
      click(d, d.button_use);  // disabled: does nothing
      EXPECT_TRUE(d.visible);
    });
    EXPECT_EQ(program.state.modified, 0);
    EXPECT_EQ(record(), before);
  }
  EXPECT_TRUE(platform.messages.empty());
}

// A new apogee after a fit makes its result stale: Use is off until Fit runs again.
TEST_F(FitCdDialogTest, ChangingTheApogeeWithdrawsTheResult) {
  const double measured = apogee_with(0.6f);
  in_dialog([&](FitCdForm& d) {
    click(d, d.unit_m);
    type_text(d, d.apogee, common::fixed_text(measured, 1));
    click(d, d.button_fit);
    ASSERT_TRUE(d.button_use.enabled);
    type_text(d, d.apogee, "0");
    EXPECT_FALSE(d.button_use.enabled);
    EXPECT_TRUE(d.result.caption.empty());
    click(d, d.button_fit);
    click(d, d.unit_ft);
    EXPECT_FALSE(d.button_use.enabled);
  });
  EXPECT_EQ(program.state.modified, 0);
}

// Without a motor there is no Cd to fit: a sentence says so and no dialog opens.
TEST(FitCdDialogNoMotor, SaysToChooseAMotorFirst) {
  TempDir dir;
  common::ScriptedPlatform platform;
  Program program(platform);
  apply_start_up_defaults(program, dir.str());
  common::dispatch::choose_menu(program.main.menufitcd);
  EXPECT_TRUE(platform.modal_forms_shown.empty());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Fit Cd");
  EXPECT_EQ(platform.messages[0].text, "No burn has a motor: choose a motor, then fit its Cd.");
}

}  // namespace
}  // namespace zeniloft
