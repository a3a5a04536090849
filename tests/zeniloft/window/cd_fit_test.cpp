// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using testing::TempDir;

// Burns are numbered from 0. In {2, 2, 1, 0, 2} the second burn fires at liftoff together with the
// first, so it flies with the Cd of row 0, while the apogee belongs to row 2. In mode 3 both
// answers are 0 whatever the burn.
TEST(CdFitStages, TheCdThatFliesABurnAndTheApogeeStage) {
  struct Case {
    int mode, last_burn, burn, cd_burn, apogee_burn;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0},  // one motor
      {1, 1, 0, 0, 1},  // two stages: the booster flies its own Cd, the sustainer reaches apogee
      {1, 1, 1, 1, 1}, {1, 2, 1, 1, 2},                   // three stages
      {1, 2, 2, 2, 2}, {2, 2, 0, 0, 2},                   // burns 1 and 2 at liftoff, stage 3
      {2, 2, 1, 0, 2}, {2, 2, 2, 2, 2}, {3, 1, 1, 0, 0},  // a cluster flies in burn 1's airframe
      {3, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " last " << c.last_burn << " burn " << c.burn);
    EXPECT_EQ(cd_burn_of(burn_mode_of(c.mode), c.burn), c.cd_burn);
    EXPECT_EQ(apogee_burn_of(burn_mode_of(c.mode), c.last_burn), c.apogee_burn);
  }
}

// Gives each test a directory with a small motor catalogue and a program that uses it. Tests call
// open() first, to load a simulation through the Open command, and then fly or fit it.
class CdFitTest : public ::testing::Test {
 protected:
  CdFitTest() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  }
  // Writes the record to disk and queues the file dialog's answer before the command asks for it.
  // Returns what the command reports, so callers can stop if the file did not open.
  bool open(const SimRecord& sim) {
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(sim));
    platform.file_answers.push_back(
        common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
    return menuopen_click(program);
  }
  // The apogee Calc shows with `cd` in burn 1.
  double calc_with(float cd) {
    // The Cd is put back after the run, so a later fit starts from the file's own value and the
    // test can check that it was left alone.
    const float kept = program.state.sim.stage_cd[0];
    program.state.sim.stage_cd[0] = cd;
    EXPECT_EQ(setup_calc(program), RunOutcome::completed);
    program.state.sim.stage_cd[0] = kept;
    return program.state.max_alt_m;
  }

  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

// A round trip: Calc flies with a Cd of 0.5 and its apogee becomes the measurement. The fit, with
// 0.75 still in the inputs, must come back to 0.5.
TEST_F(CdFitTest, FindsTheCdCalcFliesTheApogeeWithAndLeavesTheInputsAlone) {
  ASSERT_TRUE(open(testing::single_c6()));
  const double measured = calc_with(0.5f);
  // Set after calc_with, so an output file found below could come from the fit alone.
  program.main.menuoutput.checked = true;  // Calc would write the data points and start the graph
  // With -1 the caller names no burn; for this one-motor flight the fit settles on burn 0.
  const CdFit fit = fit_cd(program, -1, measured);
  EXPECT_EQ(fit.outcome, CdFitOutcome::fitted);
  EXPECT_EQ(fit.burn, 0);
  EXPECT_EQ(fit.cd_burn, 0);
  EXPECT_FALSE(fit.lower_stage);
  EXPECT_NEAR(fit.cd, 0.5, 0.002);
  EXPECT_TRUE(fit.flew);
  // The larger allowance applies: the fixed distance for low flights, the fraction of the apogee
  // for high ones.
  EXPECT_NEAR(fit.apogee_m, measured, std::max(kFitMeters, kFitFraction * measured));
  EXPECT_LE(fit.runs, kMostFitRuns);
  // Nothing of the display but the apogee: no files, no graph program, no messages.
  EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
  EXPECT_FALSE(common::file_exists(dir.file("color.set")));
  EXPECT_TRUE(platform.programs_started.empty());
  EXPECT_TRUE(platform.messages.empty());
  // The record and the text box are checked separately, since trial values could leak into either
  // one.
  EXPECT_EQ(program.state.sim.stage_cd[0], 0.75f);
  EXPECT_EQ(program.main.stage_cd[0].text, "0.75");
  // The run flags and the button must be back at rest, or the next Calc could not start normally.
  EXPECT_EQ(program.state.final_pass, 0);
  EXPECT_FALSE(program.calc_running);
  EXPECT_TRUE(program.main.button_calc.enabled);
}

// Burn 1 is the second row, which this single-motor file leaves empty. The running flag is set by
// hand; the fit must then refuse before its first run, and neither refusal shows a message.
TEST_F(CdFitTest, NoFitWhileCalcRunsOrForABurnWithoutMotor) {
  ASSERT_TRUE(open(testing::single_c6()));
  EXPECT_EQ(fit_cd(program, 1, 100.0).outcome, CdFitOutcome::no_motor);
  program.calc_running = true;
  const CdFit busy = fit_cd(program, -1, 100.0);
  EXPECT_EQ(busy.outcome, CdFitOutcome::cannot_run);
  EXPECT_EQ(busy.runs, 0);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CdFitTest, AMotorThatCannotBeFoundStopsTheFitWithItsReport) {
  ASSERT_TRUE(open(testing::single_c6()));
  // Removed after the open, so the simulation loads normally and the missing file is met by the
  // fit.
  common::remove_file(dir.file("MASTER.MOT"));
  // The count is taken here so that a message from opening the file cannot pass for the fit's
  // report.
  const std::size_t before = platform.messages.size();
  const CdFit fit = fit_cd(program, -1, 100.0);
  EXPECT_EQ(fit.outcome, CdFitOutcome::cannot_run);
  EXPECT_EQ(fit.runs, 0);
  EXPECT_FALSE(fit.flew);
  EXPECT_GT(platform.messages.size(), before);
}

}  // namespace
}  // namespace zeniloft
