// SPDX-License-Identifier: GPL-3.0-or-later
// refresh_inputs and gather_inputs: what a file shows in the window and what a run
// reads back from it, in each measurement system.
#include <gtest/gtest.h>

#include "common/scripted_platform.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

class InputsTest : public ::testing::Test {
 protected:
  InputsTest() : program(platform) {
    apply_start_up_defaults(program, ".");
    program.state.sim_path = "rocket.znl";  // as after an Open
  }
  // The platform is declared before the program because members are built in this order and the
  // program is constructed from it.
  common::ScriptedPlatform platform;
  Program program;
};

TEST_F(InputsTest, RefreshDoesNothingBeforeAFileIsOpened) {
  // An empty path means that no file is open. The refresh must then leave the boxes blank and the
  // units at the start-up value 3, although the record holds other values.
  program.state.sim_path.clear();
  program.state.sim.stage_cd[0] = 0.5f;
  program.state.sim.units = 1;
  refresh_inputs(program);
  EXPECT_EQ(program.main.stage_cd[0].text, "");
  EXPECT_EQ(stored_number(program.state.units), 3);
}

TEST_F(InputsTest, ElevationRoundTripPerMeasurementSystem) {
  struct Case {
    int units;
    float elevation_m;
    const char* shown;
    float gathered_m;
  };
  // In systems 0 and 1 the box holds whole feet, so the round trip can lose a little. The float
  // 304.8f lies just below 304.8, giving 999.99... feet, shown as 999 and read back as about 304.5
  // m. 457.2f lies just above its decimal value and gives 1500. Metric systems keep the value as
  // it is.
  const Case cases[] = {
      {0, 304.8f, "999", static_cast<float>(999 * 0.3048)},  // whole feet, rounded down
      {1, 457.2f, "1500", static_cast<float>(1500 * 0.3048)},
      {1, 100.0f, "328", static_cast<float>(328 * 0.3048)},
      {2, 304.8f, "304.8", 304.8f},
      {3, 457.2f, "457.2", 457.2f},
      {3, 0.0f, "0", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    SCOPED_TRACE(c.elevation_m);
    program.state.sim.units = static_cast<int16_t>(c.units);
    program.state.sim.elevation = c.elevation_m;
    refresh_inputs(program);
    EXPECT_EQ(stored_number(program.state.units), c.units);
    EXPECT_EQ(program.props.elevation.text, c.shown);
    // Gathering overwrites the record's elevation with whatever the box says, so the rounding done
    // for display reaches the record.
    gather_inputs(program);
    EXPECT_FLOAT_EQ(program.state.sim.elevation, c.gathered_m);
    EXPECT_EQ(program.state.sim.units, c.units);
  }
}

TEST_F(InputsTest, StageBoxesShowTwoDecimalsAndBlankZeros) {
  SimRecord& s = program.state.sim;
  // Burns 1 and 3 have a motor and burns 2 and 4 do not, which separates a zero that must be shown
  // from one that must leave its box blank.
  s.motor_name = {"C6-5", "", "A8-3", ""};
  s.num_motor = {3, 0, 1, 0};
  s.stage_delay = {0.0f, 0.0f, -0.5f, 0.0f};
  s.stage_cd = {0.75f, 0.0f, 0.6f, 0.0f};
  s.stage_dia = {24.8f, 0.0f, 0.976376f, 0.0f};
  s.stage_weight = {50.0f, 0.0f, 1.763696f, 0.0f};
  s.recnum[0] = 12;
  s.motor_file[0] = "MASTER";
  s.comments = "hello";
  s.base_drag = 0.85f;
  refresh_inputs(program);
  const MainForm& f = program.main;
  EXPECT_EQ(f.motor[0].caption, "C6-5");
  EXPECT_EQ(f.motor[1].caption, "");
  EXPECT_EQ(f.num_motor[0].text, "3");
  EXPECT_EQ(f.num_motor[1].text, "");
  EXPECT_EQ(f.stage_delay[0].text, "0");  // a burn with a motor keeps its 0
  EXPECT_EQ(f.stage_delay[1].text, "");
  EXPECT_EQ(f.stage_delay[2].text, "-0.5");
  EXPECT_EQ(f.stage_cd[0].text, "0.75");
  EXPECT_EQ(f.stage_dia[0].text, "24.8");
  EXPECT_EQ(f.stage_dia[2].text, "0.98");
  EXPECT_EQ(f.stage_weight[2].text, "1.76");
  EXPECT_EQ(f.stage_weight[1].text, "");
  // The total adds the unrounded weights, 50 + 1.763696, and is shown with one decimal.
  EXPECT_EQ(f.total_weight.caption, "51.8");
  EXPECT_EQ(f.comments.text, "hello");
  EXPECT_EQ(program.props.base_drag.text, "0.85");
  // The motor file and record shown stay those of the motor list: Open sets them when
  // it loads burn 1's file.
  EXPECT_EQ(f.recnum.caption, "");
  EXPECT_EQ(program.state.motor_file, "MASTER");
}

TEST_F(InputsTest, MenusCheckOnlyExactSteps) {
  struct Case {
    float resolution, rod;
    int res_checked, rod_checked;  // -1: none
  };
  // A resolution of 0 marks entry 1, the 0.01 step. The values 0.003 and 2.0 match no entry, so
  // their menus end up without a mark; -1 never equals an index.
  const Case cases[] = {
      {0.02f, 0.9f, 0, 0}, {0.001f, 3.0f, 3, 4}, {0.003f, 2.0f, -1, -1}, {0.0f, 2.4f, 1, 3}};
  for (const Case& c : cases) {
    program.state.sim.resolution = c.resolution;
    program.state.sim.lrod_length = c.rod;
    refresh_inputs(program);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(program.main.menures_n[i].checked, i == c.res_checked) << c.resolution;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(program.main.menulr_n[i].checked, i == c.rod_checked) << c.rod;
    // The rod length is taken from the record even when no menu entry stands for it.
    EXPECT_EQ(program.state.lrod_length, c.rod);
  }
}

TEST_F(InputsTest, ArrangementOutsideTheOptionsKeepsTheDialogChoice) {
  program.state.sim.burn_mode = 3;
  program.state.sim.stage_sep = 2;
  refresh_inputs(program);
  EXPECT_TRUE(program.props.radio_b3.value);
  EXPECT_TRUE(program.main.Shape2.visible);
  // No option button stands for mode 0 or separation 7, so the refresh leaves the earlier choices
  // of 3 and 2 selected. Gathering then writes these over the record's values.
  program.state.sim.burn_mode = 0;  // as a short file reads
  program.state.sim.stage_sep = 7;
  refresh_inputs(program);
  gather_inputs(program);
  EXPECT_EQ(program.state.sim.burn_mode, 3);
  EXPECT_EQ(program.state.sim.stage_sep, 2);
}

TEST_F(InputsTest, GatherFillsZeroFieldsFromTheBoxesForSeparateStages) {
  MainForm& f = program.main;
  f.motor[0].caption = "C6-5";
  f.num_motor[0].text = "2.5";  // nearest integer, half to even
  f.stage_cd[0].text = "0.6";
  f.stage_dia[0].text = "24.8";
  f.stage_weight[0].text = "40";
  program.state.sim.stage_cd[0] = 0.7f;  // not 0: kept
  gather_inputs(program);
  const SimRecord& s = program.state.sim;
  EXPECT_EQ(s.num_motor[0], 2);
  EXPECT_EQ(s.stage_cd[0], 0.7f);
  EXPECT_EQ(s.stage_dia[0], 24.8f);
  EXPECT_EQ(s.stage_weight[0], 40.0f);

  // In a cluster the boxes are not read, only the empty ones clear their field.
  program.state.sim = SimRecord{};
  program.props.select_burn_mode(3);
  f.stage_cd[0].text = "";
  gather_inputs(program);
  EXPECT_EQ(program.state.sim.stage_dia[0], 0.0f);
  EXPECT_EQ(program.state.sim.stage_cd[0], 0.0f);
  EXPECT_EQ(program.state.sim.burn_mode, 3);
}

TEST_F(InputsTest, SharedAirframesEmptyTheirBoxes) {
  struct Case {
    int mode;
    bool row1_cleared, row2_cleared;
  };
  // Mode 1 keeps both rows, mode 2 empties the row of the second burn, and mode 3 empties those of
  // the second and third.
  const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MainForm& f = program.main;
    // Boxes and record fields are filled again for each case, since gathering in the case before
    // may have emptied them.
    for (int b = 1; b < 3; ++b) {
      f.stage_weight[b].text = "10";
      f.stage_cd[b].text = "0.5";
      f.stage_dia[b].text = "18";
      program.state.sim.stage_weight[b] = 10.0f;
      program.state.sim.stage_cd[b] = 0.5f;
      program.state.sim.stage_dia[b] = 18.0f;
    }
    program.props.select_burn_mode(c.mode);
    gather_inputs(program);
    // Index 0 is only a placeholder that lets burn numbers index the array; the loop starts at the
    // second burn.
    const bool cleared[3] = {false, c.row1_cleared, c.row2_cleared};
    for (int b = 1; b < 3; ++b) {
      EXPECT_EQ(f.stage_weight[b].text.empty(), cleared[b]) << b;
      EXPECT_EQ(f.stage_cd[b].text.empty(), cleared[b]) << b;
      EXPECT_EQ(f.stage_dia[b].text.empty(), cleared[b]) << b;
      EXPECT_EQ(program.state.sim.stage_weight[b] == 0.0f, cleared[b]) << b;
      EXPECT_EQ(program.state.sim.stage_dia[b] == 0.0f, cleared[b]) << b;
    }
  }
}

TEST_F(InputsTest, GatherTakesTheDialogAsItStands) {
  PropertiesForm& d = program.props;
  d.check_mach.value = 0;
  d.check_dens.value = 1;
  d.base_drag.text = "1.5";  // no limits outside the Enter key
  d.select_stage_sep(2);
  program.main.comments.text = std::string(90, 'c');
  gather_inputs(program);
  const SimRecord& s = program.state.sim;
  EXPECT_EQ(s.check_mach, 0);
  // A ticked box has the value 1 but is stored in the record as -1, so code that reads the field
  // must not test for 1.
  EXPECT_EQ(s.check_dens, -1);
  EXPECT_EQ(s.base_drag, 1.5f);
  EXPECT_EQ(s.stage_sep, 2);
  // Comments are cut to 80 characters; the 90 typed here lose their last ten.
  EXPECT_EQ(s.comments, std::string(80, 'c'));
  EXPECT_EQ(s.resolution, program.state.resolution);
  EXPECT_EQ(s.lrod_length, 2.0f);
}

TEST_F(InputsTest, CountTooLargeForItsFieldIsReportedBySetupCalc) {
  program.main.motor[0].caption = "C6-5";
  program.main.num_motor[0].text = "99999";
  // The overflow met while reading the count must not escape: setup_calc turns it into one message
  // and a stopped run.
  EXPECT_EQ(setup_calc(program), RunOutcome::stopped);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Setup Calc");
  EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
}

TEST_F(InputsTest, DialogCloseTakesConstantsOnlyAfterAKey) {
  PropertiesForm& d = program.props;
  State& st = program.state;
  propform_activate(d, st);
  EXPECT_EQ(d.const_mach.text, "331.46");
  EXPECT_EQ(d.elevation.text, "0.0");
  d.const_mach.text = "340";
  // With the modified flag at 0, closing ignores the typed 340 and the state keeps 331.46. The
  // same text is taken once the flag is 1.
  st.modified = 0;
  EXPECT_EQ(propform_close(d, st), 0);
  EXPECT_EQ(st.const_mach, 331.46f);
  st.modified = 1;
  EXPECT_EQ(propform_close(d, st), 0);
  EXPECT_EQ(st.const_mach, 340.0f);
  // The two Mach limits follow the speed of sound: 340 * 0.8 = 272 and 340 * 3 = 1020.
  EXPECT_EQ(st.mach_lo, 272.0f);
  EXPECT_EQ(st.mach_hi, 1020.0f);
  st.units = MeasureSystem::big_english;
  // The dialog reads the box in the current units: 1500 feet become 457.2 m in the record, and
  // opening it again converts them back to 1500.
  d.elevation.text = "1500";
  EXPECT_EQ(propform_close(d, st), 0);
  EXPECT_FLOAT_EQ(st.sim.elevation, 457.2f);
  propform_activate(d, st);
  EXPECT_EQ(d.elevation.text, "1500");
  EXPECT_EQ(d.elevlbl.caption, "feet");
}

TEST(Units, LabelsAndFactors) {
  EXPECT_EQ(weight_unit_label(measure_system_of(0)), "oz");
  EXPECT_EQ(weight_unit_label(measure_system_of(1)), "lb");
  EXPECT_EQ(weight_unit_label(measure_system_of(2)), "kg");
  EXPECT_EQ(weight_unit_label(measure_system_of(3)), "gm");
  EXPECT_EQ(length_unit_label(measure_system_of(1)), "in");
  EXPECT_EQ(length_unit_label(measure_system_of(2)), "cm");
  EXPECT_EQ(length_unit_label(measure_system_of(3)), "mm");
  // A number outside 0 to 3 gives an empty label instead of failing.
  EXPECT_EQ(weight_unit_label(measure_system_of(9)), "");
  // A factor multiplies a value of the first system to give one of the second. The two directions
  // are separate constants: 0.03937 one way and 25.4 the other, which are not exact reciprocals.
  EXPECT_EQ(conversion_factors(measure_system_of(3), measure_system_of(0)).diameter, 0.03937);
  EXPECT_EQ(conversion_factors(measure_system_of(3), measure_system_of(0)).weight, 0.0352739211);
  EXPECT_EQ(conversion_factors(measure_system_of(0), measure_system_of(3)).diameter, 25.4);
  EXPECT_EQ(conversion_factors(measure_system_of(2), measure_system_of(2)).weight, 1.0);
  // The product is formed in double and narrowed only at the end: 24.8 * 0.03937 = 0.976376.
  EXPECT_EQ(static_cast<float>(
                24.8f * conversion_factors(measure_system_of(3), measure_system_of(0)).diameter),
            0.976376f);
}

}  // namespace
}  // namespace zeniloft
