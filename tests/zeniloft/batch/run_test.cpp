// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/format.h"
#include "tests/zeniloft/batch/batch_fixture.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_report.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft {
namespace {

using testing::BatchTest;
namespace dispatch = common::dispatch;

// Runs whole batches and checks the report, the chart values and the state left behind. Go reads
// the mode, burn and range from the panel, puts each value or motor into the simulation inputs in
// turn, flies it, writes a row to List1 and batch_result, and then restores the input. Several
// tests repeat one row with a plain Calc to show that both give the same text. Others stop, refuse
// or interrupt a batch, to check that inputs, Go button and flags come back and that Calc and a
// batch never run inside each other.
class RunTest : public BatchTest {
 protected:
  MainForm& f = program.main;
  BatchPanel& p = program.main.batch;

  // The report row a plain Calc writes for the window as it stands.
  std::string calc_row(const std::string& label) {
    // The captions read below are only this flight's if Calc completed.
    EXPECT_EQ(setup_calc(program), RunOutcome::completed);
    return report_row(label, f.max_vel.caption, f.max_acc.caption, f.max_alt.caption,
                      f.rec_delay.caption);
  }
  // The batch table holds altitudes rounded to one decimal, so Calc's altitude goes through the
  // same format and back before the two are compared for equality.
  float calc_altitude() {
    return static_cast<float>(
        common::text_to_number(common::format_number(program.state.max_alt_m, "#.#")));
  }
};

TEST_F(RunTest, WeightBatchStepsTheStageWeightByAQuarter) {
  dispatch::choose_menu(f.menuweightmode);
  dispatch::click(f, p.button_go);
  EXPECT_TRUE(platform.messages.empty());

  // A quarter either way of 100 is 75 to 125, and the range used is written into the boxes.
  EXPECT_EQ(p.owgt_low.text, "75.00");
  EXPECT_EQ(p.owgt_high.text, "125.00");
  // Each simulation puts its own weight here, so the input has to be back once the batch ends.
  EXPECT_EQ(program.state.sim.stage_weight[0], 100.0f);
  // Seven head lines, then one row for each of the 11 simulations in steps of (125 - 75) / 10 = 5.
  ASSERT_EQ(p.List1.list_count(), 7 + 11);
  // A pattern, because the title carries the current date. The rocket has no file name, which
  // leaves the place between the dashes empty.
  EXPECT_TRUE(std::regex_match(
      p.List1.items[0], std::regex(R"(ZENILOFT v4\.00 - Weight Batch Sim -  - \d\d-\d\d-\d{4})")));
  EXPECT_EQ(p.List1.items[2], "Burn: 1         Coefficient of Drag: 0.75       Motor: C6-5");
  EXPECT_EQ(p.List1.list_index, -1);
  const std::vector<std::string> report = rows();
  for (int k = 0; k <= 10; ++k) {
    const std::string label = common::format_number(75 + 5 * k, "0.00") + " gm";
    // The report pads the label to 13 columns, while the chart table keeps it unpadded.
    EXPECT_EQ(report[k].substr(0, 13), label + std::string(13 - label.size(), ' '));
    EXPECT_EQ(program.state.batch_result[k].label, label);
  }
  // Heavier is lower, and the chart holds every row.
  for (int k = 1; k <= 10; ++k)
    EXPECT_LT(program.state.batch_result[k].value, program.state.batch_result[k - 1].value);
  EXPECT_TRUE(f.Picture5.visible);
  EXPECT_TRUE(p.button_go.enabled);
  EXPECT_TRUE(f.menuprintbatch.enabled);
  EXPECT_EQ(p.owlbl[0].caption, "");
  EXPECT_EQ(program.state.graph_drawn, 0);  // a batch is not a completed run of Calc
  // A batch leaves no output file in the directory.
  EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));

  // Row 1 is what Calc gives with 80 g.
  const std::string row1 = report[1];
  const float alt1 = program.state.batch_result[1].value;
  // The weight is set in the box and in the record alike, so that both agree when Calc runs.
  f.stage_weight[0].text = "80";
  program.state.sim.stage_weight[0] = 80.0f;
  EXPECT_EQ(calc_row("80.00 gm"), row1);
  // Exact equality is meant: both altitudes went through the same rounding.
  EXPECT_EQ(calc_altitude(), alt1);
}

TEST_F(RunTest, CdBatchOverAGivenRangeLabelsTheChartRowsCd) {
  dispatch::choose_menu(f.menucdmode);
  p.owgt_low.text = "0.4";
  p.owgt_high.text = "1.4";
  // The boxes were filled without typing, so the choice of the given range has to be set by hand
  // as well.
  p.Opt_vary3.value = true;
  p.opt_vary1.value = false;
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_EQ(p.owgt_low.text, "0.40");
  EXPECT_EQ(p.owgt_high.text, "1.40");
  EXPECT_EQ(program.state.sim.stage_cd[0], 0.75f);
  const std::vector<std::string> report = rows();
  ASSERT_EQ(report.size(), 11u);
  EXPECT_EQ(p.List1.items[5].substr(0, 6), "  Cd  ");
  EXPECT_EQ(p.List1.items[2].substr(0, 27), "Burn: 1       Total weight:");
  // The report row shows the bare number, since the head names the column. The chart label below
  // adds "Cd" because a bar has no heading.
  EXPECT_EQ(report[0].substr(0, 13), "0.40         ");
  EXPECT_EQ(report[10].substr(0, 13), "1.40         ");
  EXPECT_EQ(program.state.batch_result[0].label, "Cd 0.40");
  // The step is (1.4 - 0.4) / 10 = 0.1, so row 3 flies 0.4 + 0.3.
  EXPECT_EQ(program.state.batch_result[3].label, "Cd 0.70");
  EXPECT_EQ(program.state.batch_result[10].label, "Cd 1.40");

  // Simulation 5 is Cd 0.9.
  const std::string row5 = report[5];
  f.stage_cd[0].text = "0.9";
  program.state.sim.stage_cd[0] = 0.9f;
  EXPECT_EQ(calc_row("0.90"), row5);
}

TEST_F(RunTest, HalfAgainEitherWayAndTheThirdBurn) {
  give_burn(1, "B6-4", 2, "20", "0.5");
  give_burn(2, "A8-3", 3, "10", "0.6");
  dispatch::choose_menu(f.menuweightmode);
  dispatch::click(f, p.Opt_vary2);
  dispatch::click(f, p.Opt_burn3);
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // Half either way of burn 3's weight of 10 gives 5 to 15, in steps of 1.
  EXPECT_EQ(p.owgt_low.text, "5.00");
  EXPECT_EQ(p.owgt_high.text, "15.00");
  EXPECT_EQ(p.List1.items[2], "Burn: 3         Coefficient of Drag: 0.75       Motor: A8-3");
  EXPECT_EQ(program.state.batch_result[0].label, "5.00 gm");
  EXPECT_EQ(program.state.batch_result[5].label, "10.00 gm");
  EXPECT_EQ(program.state.batch_result[10].label, "15.00 gm");
  EXPECT_EQ(program.state.sim.stage_weight[2], 10.0f);
  // Burn 1 was not the chosen burn, so its weight must not have moved.
  EXPECT_EQ(program.state.sim.stage_weight[0], 100.0f);

  // Burn 3's drag coefficient, the same way.
  dispatch::choose_menu(f.menucdmode);
  dispatch::click(f, p.Opt_burn3);
  EXPECT_EQ(p.oweight.caption, "The current Cd is .6");
  dispatch::click(f, p.Opt_vary2);
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // 0.6 * 0.5 = 0.3 and 0.6 * 1.5 = 0.9.
  EXPECT_EQ(p.owgt_low.text, "0.30");
  EXPECT_EQ(p.owgt_high.text, "0.90");
  EXPECT_EQ(program.state.batch_result[0].label, "Cd 0.30");
  EXPECT_EQ(program.state.sim.stage_cd[2], 0.6f);
}

TEST_F(RunTest, WeightRowsTakeTheUnitOfTheBatchPanel) {
  dispatch::choose_menu(f.menuweightmode);
  // Set after the mode is chosen, because choosing Weight mode copies the unit into this label.
  f.wgt_label[4].caption = "oz";
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // Only the word changes; the number 75.00 is not converted.
  EXPECT_EQ(rows()[0].substr(0, 13), "75.00 oz     ");
  EXPECT_EQ(program.state.batch_result[10].label, "125.00 oz");
}

TEST_F(RunTest, AFailedDisplayPassIsReportedAndTheBatchGoesOn) {
  // A time step of 0 cannot be flown; only the display pass uses it.
  program.state.resolution = 0.0f;
  dispatch::choose_menu(f.menucdmode);
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // One message for each simulation, as the failure does not end the batch.
  ASSERT_EQ(platform.messages.size(), 11u);
  for (const auto& m : platform.messages) {
    EXPECT_EQ(m.title, "Maincalc");
    EXPECT_EQ(m.text, "# 5 - Invalid procedure call or argument");
  }
  EXPECT_EQ(rows().size(), 11u);
  // The values are the first passes' altitudes, which still fall as the drag rises.
  EXPECT_GT(program.state.batch_result[0].value, program.state.batch_result[10].value);
  EXPECT_TRUE(f.Picture5.visible);
  // The flag must be cleared even though the pass it stands for failed, or the next flight would
  // start with it set.
  EXPECT_EQ(program.state.final_pass, 0);
}

TEST_F(RunTest, ProgressCountsEverySimulation) {
  dispatch::choose_menu(f.menuweightmode);
  // The progress label as the window shows it while the flights run.
  std::vector<std::string> seen;
  // Notes the caption only when it changes, as events are processed many times during one flight.
  platform.on_events = [&] {
    if (seen.empty() || seen.back() != p.owlbl[0].caption) seen.push_back(p.owlbl[0].caption);
  };
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // Events run once before the first simulation has set its label, so the empty caption comes
  // first.
  std::vector<std::string> expected = {""};
  for (int k = 1; k <= 11; ++k)
    expected.push_back("Working sim " + std::to_string(k) + " of 11...");
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.owlbl[0].caption, "");
}

TEST_F(RunTest, NoCalcDuringABatchAndNoBatchDuringCalc) {
  dispatch::choose_menu(f.menucdmode);
  RunOutcome calc = RunOutcome::completed;
  float cd_meanwhile = 0.0f;
  platform.on_events = [&] {
    // Waits for the third simulation, so that the batch is well under way with a changed input.
    if (p.owlbl[0].caption != "Working sim 3 of 11...") return;
    // Unhooked before Calc is called, so that the action happens once even if that call processes
    // events itself.
    platform.on_events = nullptr;
    cd_meanwhile = program.state.sim.stage_cd[0];
    calc = setup_calc(program);
  };
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  // Calc gives up without a message, and the batch still writes all its rows.
  EXPECT_EQ(calc, RunOutcome::stopped);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(rows().size(), 11u);
  // The range is 0.5625 to 0.9375 in steps of 0.0375, so the third simulation flies 0.5625 + 2 *
  // 0.0375.
  EXPECT_FLOAT_EQ(cd_meanwhile, 0.6375f);  // the batch's own value was not disturbed
  EXPECT_EQ(program.state.sim.stage_cd[0], 0.75f);

  BatchOutcome go = BatchOutcome::completed;
  platform.on_events = [&] {
    platform.on_events = nullptr;
    go = button_go_click(program);
  };
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_EQ(go, BatchOutcome::refused);
  EXPECT_FALSE(program.calc_running);
  // The refusal leaves nothing locked: once Calc has ended, the same command runs.
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
}

TEST_F(RunTest, EnglishUnitsChartFeet) {
  program.state.units =
      MeasureSystem::big_english;  // the stage values are then pounds: make the rocket light
  f.stage_weight[0].text = "0.2";
  program.state.sim.stage_weight[0] = 0.2f;
  dispatch::choose_menu(f.menucdmode);
  button_go_click(program);
  const float first = program.state.batch_result[0].value;
  // Row 0 flew 0.75 * 0.75 = 0.5625, so Calc repeats it with that value.
  f.stage_cd[0].text = "0.5625";
  program.state.sim.stage_cd[0] = 0.5625f;
  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  // Calc keeps its altitude in meters, while the chart has already turned the batch table into
  // feet.
  EXPECT_FLOAT_EQ(first, calc_altitude() * 3.28084f);
}

TEST_F(RunTest, EmptyRangeEndsAtOnce) {
  // A quarter of 0 either way is still 0, so both ends of the range are equal and there is no step
  // to take.
  f.stage_cd[0].text = "0";
  program.state.sim.stage_cd[0] = 0.0f;
  dispatch::choose_menu(f.menucdmode);
  // Tells what is cleared before the range is tested: the report line survives, while the value in
  // row 4 is set to 0.
  p.List1.add_item("kept");
  program.state.batch_result[4].value = 9.0f;
  EXPECT_EQ(button_go_click(program), BatchOutcome::empty_range);
  EXPECT_TRUE(p.button_go.enabled);
  // The computed range is not written into the boxes when it is empty.
  EXPECT_EQ(p.owgt_low.text, "");
  EXPECT_EQ(p.List1.items, std::vector<std::string>{"kept"});
  EXPECT_EQ(program.state.batch_result[4].value, 0.0f);
  EXPECT_FALSE(f.menuprintbatch.enabled);
  EXPECT_TRUE(platform.messages.empty());

  // A typed range whose ends are equal is empty too.
  dispatch::choose_menu(f.menuweightmode);
  // Typing also selects the given range, so no option button has to be clicked.
  dispatch::type_text(f, p.owgt_low, "5");
  dispatch::type_text(f, p.owgt_high, "5");
  EXPECT_EQ(button_go_click(program), BatchOutcome::empty_range);
  EXPECT_EQ(program.state.sim.stage_weight[0], 100.0f);
}

TEST_F(RunTest, MotorBatchOverThreeListedMotors) {
  give_burn(1, "B6-4", 2, "20", "0.5");
  dispatch::choose_menu(f.menumotormode);
  p.bmotor.selected.assign(9, false);
  p.bmotor.selected[1] = p.bmotor.selected[4] = p.bmotor.selected[8] = true;  // records 2, 5, 9
  dispatch::click(f, p.button_add);
  dispatch::click(f, p.Opt_burn2);
  // The three motors are flown in burn 2, while burn 1 keeps its own.
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_TRUE(platform.messages.empty());

  EXPECT_EQ(p.List1.items[2], "Burn: 2         Coefficient of Drag: 0.75       Total weight: " +
                                  f.total_weight.caption + " gm");
  const std::vector<std::string> report = rows();
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[0].substr(0, 13), "EST B6-4     ");
  EXPECT_EQ(report[1].substr(0, 13), "EST A10-3T   ");
  EXPECT_EQ(report[2].substr(0, 13), "AT  F52-8T   ");
  EXPECT_EQ(program.state.batch_result[2].label, "AT  F52-8T");
  // The table ends after the three motors, as row 3 has no label.
  EXPECT_EQ(program.state.batch_result[3].label, "");
  EXPECT_EQ(p.testlist.list_index, -1);
  EXPECT_EQ(std::count(p.testlist.selected.begin(), p.testlist.selected.end(), true), 0);
  // Burn 2's own motor is back.
  EXPECT_EQ(program.state.sim.motor_name[1], "B6-4");
  EXPECT_EQ(program.state.sim.recnum[1], 2);

  // The F52 row is a Calc with the F52 in burn 2.
  const std::string row2 = report[2];
  // Name, record number and caption together make up the motor of a burn, so all three are set
  // before Calc repeats the row.
  program.state.sim.motor_name[1] = "F52-8T";
  program.state.sim.recnum[1] = 9;
  f.motor[1].caption = "F52-8T";
  EXPECT_EQ(calc_row("AT  F52-8T"), row2);
}

TEST_F(RunTest, SavedBatchListRunsAsAddedEntriesDo) {
  // lastbat.set as a user keeps it: one entry per line, one quoted.
  const std::string text =
      batch_entry("EST  A8-3", 3) + "\r\n\"" + batch_entry("EST  D12-5", 6) + "\"\r\n";
  testing::write_bytes(dir.file("lastbat.set"),
                       std::vector<unsigned char>(text.begin(), text.end()));
  load_start_up_batch_list(program);
  // The quotes are removed and the padding inside the entry is kept, so a saved line equals one
  // that Add would build.
  ASSERT_EQ(p.testlist.items,
            (std::vector<std::string>{batch_entry("EST  A8-3", 3), batch_entry("EST  D12-5", 6)}));
  dispatch::choose_menu(f.menumotormode);
  // Go is usable because the list already had lines when the mode was entered.
  EXPECT_TRUE(p.button_go.enabled);
  dispatch::click(f, p.button_go);
  const std::vector<std::string> report = rows();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].substr(0, 9), "EST A8-3 ");
  EXPECT_EQ(report[1].substr(0, 9), "EST D12-5");
  // The D12 must fly higher than the A8, which shows that each row really flew its own motor.
  EXPECT_GT(program.state.batch_result[1].value, program.state.batch_result[0].value);
}

TEST_F(RunTest, TheMotorFileInUseAtGoServesTheWholeBatch) {
  // Burn 2 flies a motor of another file: loading it switches the motor list to that
  // file, whose record 2 is not the B6-4 of the batch list.
  std::vector<MotorRecord> other = {
      testing::make_motor("E9-6", {{0.1f, 20.0f}, {2.8f, 8.0f}, {3.0f, 0.0f}}, 0.057f, 0.0358f),
      testing::make_motor("E9-8", {{0.1f, 20.0f}, {2.8f, 8.0f}, {3.0f, 0.0f}}, 0.058f, 0.0358f)};
  testing::write_motor_file(dir.file("OTHER.MOT"), other);
  give_burn(1, "E9-6", 1, "20", "0.5");
  program.state.sim.motor_file[1] = "OTHER";
  dispatch::choose_menu(f.menumotormode);
  // Clicked in reverse: the entries are added in the order of the list, so B6-4 still comes before
  // A8-3.
  dispatch::select_item(f, p.bmotor, 2);
  dispatch::select_item(f, p.bmotor, 1, common::ClickKeys::ctrl);
  dispatch::click(f, p.button_add);
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_TRUE(platform.messages.empty());
  const std::vector<std::string> report = rows();
  ASSERT_EQ(report.size(), 2u);
  // Had record 2 been looked up in the other file, this row would not be the B6-4.
  EXPECT_EQ(report[0].substr(0, 9), "EST B6-4 ");
  EXPECT_EQ(report[1].substr(0, 9), "EST A8-3 ");
  EXPECT_EQ(program.state.sim.motor_file[0], "MASTER");
}

TEST_F(RunTest, GoTakesTheOldScaleStripAwayEvenWhenTheBatchStops) {
  dispatch::choose_menu(f.menucdmode);
  ASSERT_EQ(button_go_click(program), BatchOutcome::completed);
  // The strip must be showing first, or the last check would prove nothing.
  ASSERT_TRUE(f.Picture5.visible);
  f.num_motor[0].text = "0";  // the next batch cannot fly its first simulation
  program.state.sim.num_motor[0] = 0;
  f.stage_weight[0].text = "0";
  // With no motor and no stage weight the rocket has no mass, so even the first simulation fails.
  program.state.sim.stage_weight[0] = 0.0f;
  dispatch::type_text(f, p.owgt_low, "0");
  dispatch::type_text(f, p.owgt_high, "1");
  EXPECT_EQ(button_go_click(program), BatchOutcome::stopped);
  // The strip belonged to the earlier batch, so it is hidden when Go starts and not only when a
  // new chart is drawn.
  EXPECT_FALSE(f.Picture5.visible);
}

TEST_F(RunTest, AMotorBatchOfAnEmptyListWritesTheHeadAndAnEmptyChart) {
  dispatch::choose_menu(f.menumotormode);
  EXPECT_FALSE(p.button_go.enabled);
  // Called directly because the button is disabled for an empty list. The handler copes with it
  // anyway: no motors means no rows, not an error.
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_EQ(p.List1.list_count(), 7);
  EXPECT_TRUE(f.Picture5.visible);
  EXPECT_EQ(canvas(f.Picture3).ops.back().substr(0, 3), "cls");
  EXPECT_TRUE(p.button_go.enabled);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RunTest, MotorMissingFromTheFileEndsTheBatchEarly) {
  dispatch::choose_menu(f.menumotormode);
  p.testlist.add_item(batch_entry("EST  B6-4", 2));
  p.testlist.add_item(batch_entry("EST  Z9-9", 4));  // record 4 is C6-3: looked up by name
  p.testlist.add_item(batch_entry("EST  A8-3", 3));
  p.button_go.enabled = true;
  // The second motor cannot be found, so the batch stops there and A8-3 is never flown.
  EXPECT_EQ(button_go_click(program), BatchOutcome::stopped);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Find Combo");
  EXPECT_EQ(rows().size(), 1u);  // the report keeps the rows written so far
  EXPECT_TRUE(p.button_go.enabled);
  EXPECT_FALSE(f.menuprintbatch.enabled);
  EXPECT_FALSE(f.Picture5.visible);  // no chart
  // The first simulation had already put the B6-4 in burn 1, so its own motor has to come back on
  // this early end too.
  EXPECT_EQ(program.state.sim.motor_name[0], "C6-5");
  EXPECT_EQ(program.state.sim.recnum[0], 1);
}

TEST_F(RunTest, FailedFirstPassEndsTheBatchAndPutsTheInputBack) {
  // Without a motor's mass a weightless stage cannot be flown.
  f.num_motor[0].text = "0";
  program.state.sim.num_motor[0] = 0;
  dispatch::choose_menu(f.menuweightmode);
  // The range starts at 0, so the very first simulation has a stage without weight.
  dispatch::type_text(f, p.owgt_low, "0");
  dispatch::type_text(f, p.owgt_high, "10");
  EXPECT_EQ(button_go_click(program), BatchOutcome::stopped);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Maincalc");
  EXPECT_EQ(platform.messages[0].text, "# 11 - Division by zero");
  // The head was written before the first flight, and no row follows it.
  EXPECT_EQ(p.List1.list_count(), 7);
  EXPECT_EQ(program.state.sim.stage_weight[0], 100.0f);
  EXPECT_EQ(p.owlbl[0].caption, "Working sim 1 of 11...");  // left as the batch left it
  EXPECT_TRUE(p.button_go.enabled);
  EXPECT_EQ(program.state.final_pass, 0);
}

TEST_F(RunTest, RangeBeyondARealIsReportedAsOverflow) {
  dispatch::choose_menu(f.menuweightmode);
  dispatch::type_text(f, p.owgt_low, "1");
  // Sixty nines are far above the largest float, about 3.4e38.
  dispatch::type_text(f, p.owgt_high, std::string(60, '9'));
  EXPECT_EQ(button_go_click(program), BatchOutcome::stopped);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Batch Sim");
  EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(p.owgt_high.text, std::string(60, '9'));
  // The range is read before the report starts, so not even the head is written, and the typed
  // text stays in its box.
  EXPECT_EQ(p.List1.list_count(), 0);
  EXPECT_EQ(program.state.sim.stage_weight[0], 100.0f);
  EXPECT_TRUE(p.button_go.enabled);
}

TEST_F(RunTest, MoreMotorsThanABatchKeepsIsRefused) {
  dispatch::choose_menu(f.menumotormode);
  // One entry too many, added directly because the Add button stops at the limit.
  for (int i = 0; i < kMaxBatchMotors + 1; ++i) p.testlist.add_item(batch_entry("EST  C6-5", 1));
  p.button_go.enabled = true;
  EXPECT_EQ(button_go_click(program), BatchOutcome::refused);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::exclamation);
  EXPECT_TRUE(p.button_go.enabled);
  // The refusal comes before anything is written.
  EXPECT_EQ(p.List1.list_count(), 0);
}

TEST_F(RunTest, FifteenMotorsReportFifteenRowsAndChartEleven) {
  dispatch::choose_menu(f.menumotormode);
  // Goes round the first three motors; the record number is the index plus 1.
  for (int i = 0; i < 15; ++i) p.testlist.add_item(batch_entry(f.motordes.items[i % 3], i % 3 + 1));
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_EQ(rows().size(), 15u);
  // Rows beyond the charted ones still get their value in the table.
  EXPECT_GT(program.state.batch_result[14].value, 0.0f);
  int bars = 0;
  for (const std::string& op : canvas(f.Picture3).ops) bars += op.rfind("box", 0) == 0;
  // Ten bars on the plot plus row 0 on its own strip make the eleven charted rows.
  EXPECT_EQ(bars, 10);
}

// A platform that lets a user act once while the window processes events.
class ActingPlatform : public common::ScriptedPlatform {
 public:
  std::function<void()> act;
  // The action is moved out and cleared before it is called, because it may process events itself
  // and would otherwise start again from within. The explicit nullptr is needed since a moved-from
  // std::function need not be empty.
  void do_events() override {
    ScriptedPlatform::do_events();
    if (!act) return;
    auto once = std::move(act);
    act = nullptr;
    once();
  }
};

TEST(BatchRun, AModeChosenDuringABatchDoesNotStartASecondOne) {
  testing::TempDir dir;
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::nine_motors());
  ActingPlatform platform;
  Program program(platform);
  // The directory is given only here, so this has to come before the motor file is loaded from it.
  apply_start_up_defaults(program, dir.str());
  load_start_up_motor_file(program);
  MainForm& f = program.main;
  f.motor[0].caption = "C6-5";
  program.state.sim.motor_file[0] = "MASTER";
  program.state.sim.motor_name[0] = "C6-5";
  program.state.sim.recnum[0] = 1;
  f.num_motor[0].text = "1";
  f.stage_weight[0].text = "100";
  f.stage_cd[0].text = "0.75";
  f.stage_dia[0].text = "24.8";
  // The mode menus are enabled by hand, as the test fills in the rocket without the window's own
  // commands.
  f.menuweightmode.enabled = f.menucdmode.enabled = true;
  dispatch::choose_menu(f.menuweightmode);

  bool go_usable_meanwhile = true;
  BatchOutcome nested = BatchOutcome::completed;
  platform.act = [&] {
    // Outside a batch, choosing Cd mode makes Go usable, so this is the way a second batch could
    // slip in. Go has to stay disabled, and a direct call has to be refused as well.
    dispatch::choose_menu(f.menucdmode);
    go_usable_meanwhile = f.batch.button_go.enabled;
    nested = button_go_click(program);
  };
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  EXPECT_FALSE(go_usable_meanwhile);
  EXPECT_EQ(nested, BatchOutcome::refused);
  EXPECT_TRUE(f.batch.button_go.enabled);
  // The flag that marks a batch in progress has to be cleared at the end, or later batches would
  // be refused.
  EXPECT_FALSE(f.batch.running);
}

}  // namespace
}  // namespace zeniloft
