// SPDX-License-Identifier: GPL-3.0-or-later
// Stepping through the motor list, giving motors to burns, showing and clearing a
// burn's motor, and starting the curve editor.
#include "zeniloft/window/motor_selection.h"

#include <gtest/gtest.h>

#include "common/record.h"
#include "tests/zeniloft/window/session.h"

namespace zeniloft::selection_test {
namespace {

using common::trim;

// --- Prev and Next -------------------------------------------------------------------

struct StepCase {
  int start_line;        // 0-based line selected first
  bool next;             // Next (true) or Prev (false)
  std::string expected;  // record number shown afterwards
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepping, MovesOneLineInsideTheListOnly) {
  Session s;
  s.select(GetParam().start_line);
  // The cast makes the conditional yield a reference to the shared base class, so the form's own
  // button is clicked and not a copy.
  s.click(GetParam().next ? static_cast<common::Control&>(s.f.button_next) : s.f.button_prev);
  EXPECT_EQ(s.f.recnum.caption, GetParam().expected);
  // The record number shown is always the selected line plus one; label and list have to move
  // together.
  EXPECT_EQ(s.f.motordes.list_index + 1, std::stoi(GetParam().expected));
  // The selection handler read and drew the motor of the line now selected.
  EXPECT_EQ(s.f.Picture1.tooltip, trim(s.selected_line_designation()));
}

INSTANTIATE_TEST_SUITE_P(Ends, Stepping,
                         ::testing::Values(StepCase{0, true, "2"}, StepCase{3, true, "5"},
                                           StepCase{4, true, "5"}, StepCase{4, false, "4"},
                                           StepCase{1, false, "1"}, StepCase{0, false, "1"}));

// TEST takes only the suite name and not the fixture class above. The parameterised tests are
// registered as Ends/Stepping, so the two do not mix.
TEST(Stepping, NothingHappensWhileNoRecordNumberIsShown) {
  Session s;
  s.select(2);
  s.f.recnum.caption = "";
  s.click(s.f.button_next);
  s.click(s.f.button_prev);
  EXPECT_EQ(s.f.motordes.list_index, 2);
  EXPECT_EQ(s.f.recnum.caption, "");
}

TEST(Stepping, ButtonsAreEnabledOnceTheMotorFileIsLoaded) {
  Session s;
  EXPECT_TRUE(s.f.button_next.enabled);
  EXPECT_TRUE(s.f.button_prev.enabled);
  EXPECT_EQ(s.f.recnum.caption, "1");
}

// --- ">" buttons ---------------------------------------------------------------------

struct AssignCase {
  const char* name;
  // Index from 0, while the case names count burns from 1: burn 1 in the test is "burn2" in a
  // name.
  int burn;
  // In the cases below, mode 2 puts the second burn in the first airframe and mode 3 the second
  // and third. Such a burn gets only a count and a delay; its Cd, diameter and weight stay blank.
  int burn_mode;  // arrangement chosen in the properties dialog
  // Row texts before: num_motor, stage_delay, stage_cd, stage_dia, stage_weight.
  std::array<const char*, 5> before;
  std::array<const char*, 5> after;
  // When true, the focus goes on to the count box of the row. For a burn inside the first airframe
  // it stays on the button pressed.
  bool focus_moves;
};

// Row 1 holds 3 motors, Cd 0.6, 24.8 mm and 50 gm in every case.
const AssignCase kAssignCases[] = {
    {"burn1_fills_count_cd_and_resets_delay",
     0,
     1,
     {"", "5", "", "", ""},
     {"1", "0", "0.75", "", ""},
     true},
    {"burn1_keeps_a_count_and_cd",
     0,
     1,
     {"3", "0", "0.5", "24.8", "50"},
     {"3", "0", "0.5", "24.8", "50"},
     true},
    {"burn2_zero_count_becomes_one",
     1,
     1,
     {"0", "", "", "", ""},
     {"1", "0", "0.6", "24.8", "50"},
     true},
    {"burn2_keeps_its_own_values",
     1,
     1,
     {"3", "2", "1.2", "30", "20"},
     {"3", "2", "1.2", "30", "20"},
     true},
    {"burn2_overwrites_values_below_one",
     1,
     1,
     {"2", "1", "0.5", " 0", "0.5"},
     {"2", "1", "0.6", "24.8", "50"},
     true},
    {"burn2_in_first_airframe_b2", 1, 2, {"", "", "", "", ""}, {"1", "0", "", "", ""}, false},
    {"burn2_in_first_airframe_b3", 1, 3, {"", "", "", "", ""}, {"1", "0", "", "", ""}, false},
    {"burn3_in_first_airframe_b3", 2, 3, {"", "", "", "", ""}, {"1", "0", "", "", ""}, false},
    {"burn3_own_airframe_b2", 2, 2, {"", "", "", "", ""}, {"1", "0", "0.7", "20", "10"}, true},
};

class Assign : public ::testing::TestWithParam<AssignCase> {};

TEST_P(Assign, FillsTheRowAsItsArrangementAllows) {
  const AssignCase& c = GetParam();
  Session s;
  auto rows = [&](int b) {
    return std::array<common::TextBox*, 5>{&s.f.num_motor[b], &s.f.stage_delay[b], &s.f.stage_cd[b],
                                           &s.f.stage_dia[b], &s.f.stage_weight[b]};
  };
  // A later burn with its own airframe takes Cd, diameter and weight from the row before it
  // wherever its own value is blank or below 1. So "0.5" becomes "0.6" from row1, "1.2" stays, and
  // the third burn in mode 2 gets 0.7, 20 and 10 from row2. The first burn has no row before it: a
  // blank Cd becomes 0.75, and a Cd of 0.5 is kept.
  const std::array<const char*, 5> row1{"3", "0", "0.6", "24.8", "50"};
  const std::array<const char*, 5> row2{"2", "1", "0.7", "20", "10"};
  for (int i = 0; i < 5; ++i) rows(0)[i]->text = row1[i];
  if (c.burn == 2)
    for (int i = 0; i < 5; ++i) rows(1)[i]->text = row2[i];
  // The texts of the case go in last, because for the first burn they have to replace row1.
  for (int i = 0; i < 5; ++i) rows(c.burn)[i]->text = c.before[i];
  s.program.props.select_burn_mode(c.burn_mode);
  s.select(2);  // C6-5, record 3
  // The focus starts on a third control, so wherever it ends up is the result of the click.
  s.f.set_focus(s.f.comments);
  s.st.resolution = 0.005f;  // the step chosen in the menu goes with the motor

  s.click(s.f.button_input[c.burn]);

  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows(c.burn)[i]->text, c.after[i]) << "box " << i;
  const SimRecord& sim = s.st.sim;
  EXPECT_EQ(s.f.motor[c.burn].caption, "C6-5");
  EXPECT_EQ(sim.motor_name[c.burn], "C6-5");
  EXPECT_EQ(sim.motor_file[c.burn], "MASTER");
  EXPECT_EQ(sim.recnum[c.burn], 3);
  EXPECT_EQ(sim.resolution, 0.005f);
  EXPECT_TRUE(s.f.button_calc.enabled);
  EXPECT_TRUE(s.f.menucdmode.enabled);
  EXPECT_TRUE(s.f.menumotormode.enabled);
  EXPECT_TRUE(s.f.menuweightmode.enabled);
  EXPECT_EQ(s.st.modified, 1);
  // The two pointers have different types, and the casts give the conditional one common type.
  EXPECT_EQ(s.f.focused(), c.focus_moves
                               ? static_cast<common::Control*>(&s.f.num_motor[c.burn])
                               : static_cast<common::Control*>(&s.f.button_input[c.burn]));
}

// GoogleTest makes each name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, Assign, ::testing::ValuesIn(kAssignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Assign, StoresTheValuesItFillsIn) {
  Session s;
  s.f.stage_cd[0].text = "0.6";
  s.f.stage_dia[0].text = "24.8";
  s.f.stage_weight[0].text = "50";
  // 0.5 is below 1, so the click has to replace it with the 50 of the first row.
  s.f.stage_weight[1].text = "0.5";
  // The third burn has no motor, yet its weight still counts in the total checked below.
  s.f.stage_weight[2].text = "7";
  s.st.sim.num_motor[1] = 0;
  s.select(1);
  s.click(s.f.button_input[1]);
  // This is a reference, so the checks after the second click see the new values too.
  const SimRecord& sim = s.st.sim;
  EXPECT_EQ(sim.num_motor[1], 1);
  EXPECT_EQ(sim.stage_delay[1], 0.0f);
  EXPECT_FLOAT_EQ(sim.stage_weight[1], 50.0f);
  EXPECT_FLOAT_EQ(sim.stage_dia[1], 24.8f);
  EXPECT_FLOAT_EQ(sim.stage_cd[1], 0.6f);
  EXPECT_EQ(sim.recnum[1], 2);
  EXPECT_EQ(s.f.total_weight.caption, "107.0");  // 50 + 50 + 7

  s.f.stage_delay[0].text = "4";
  // Box and record both hold 4 beforehand, so the 0 read back can come only from the click, which
  // resets the first burn's delay.
  s.st.sim.stage_delay[0] = 4;
  s.click(s.f.button_input[0]);
  EXPECT_EQ(sim.stage_delay[0], 0.0f);
  EXPECT_EQ(sim.num_motor[0], 1);
}

TEST(Assign, AHugeTextIsReportedNotStored) {
  Session s;
  // A 1 with 400 zeros is beyond the range of a double, which ends near 1.8e308. The text sits in
  // the first row but is read when the second burn is given a motor, because that row's blank
  // weight is filled from it.
  s.f.stage_weight[0].text = "1" + std::string(400, '0');
  s.click(s.f.button_input[1]);
  ASSERT_FALSE(s.platform.messages.empty());
  EXPECT_EQ(s.platform.messages.back().title, "Motor");
  EXPECT_EQ(s.platform.messages.back().text, "# 6 - Overflow");
}

// --- burn panels -----------------------------------------------------------------------

TEST(BurnPanel, ClickOnAnEmptyPanelDoesNothing) {
  Session s;
  s.select(3);
  s.click(s.f.motor[1]);
  EXPECT_EQ(s.f.recnum.caption, "4");
  EXPECT_TRUE(s.platform.messages.empty());
}

TEST(BurnPanel, ClickShowsTheBurnsMotor) {
  Session s;
  s.select(3);
  s.click(s.f.button_input[0]);  // D12-5
  // The list is moved away first, so the return to record 4 has to come from what the burn has
  // stored.
  s.select(0);
  s.click(s.f.motor[0]);
  EXPECT_EQ(s.f.recnum.caption, "4");
  EXPECT_EQ(s.f.motordes.list_index, 3);
  EXPECT_EQ(s.f.Picture1.tooltip, "D12-5");
  EXPECT_FLOAT_EQ(s.st.max_thrust_n, 30.0f);
}

TEST(BurnPanel, ABurnFromAnotherMotorFileReloadsTheList) {
  Session s;
  // The burn is filled in by hand with a file other than the one listed. The click has to load
  // that file first and select the record afterwards, since record numbers count within one file.
  s.st.sim.motor_file[2] = "THRUST";
  s.st.sim.motor_name[2] = "G40-10W";
  s.st.sim.recnum[2] = 1;
  s.f.motor[2].caption = "G40-10W";
  s.click(s.f.motor[2]);
  EXPECT_EQ(s.st.motor_file, "THRUST");
  EXPECT_EQ(s.f.motorfile.caption, "THRUST");
  ASSERT_EQ(s.f.motordes.list_count(), 2);
  EXPECT_EQ(s.f.recnum.caption, "1");
  EXPECT_EQ(s.f.Picture1.tooltip, "G40-10W");
  EXPECT_FLOAT_EQ(s.st.max_thrust_n, 60.0f);
}

TEST(BurnPanel, ABurnWhoseMotorFileIsGoneKeepsTheListShown) {
  Session s;
  s.select(1);
  s.st.sim.motor_file[0] = "GONE";
  s.st.sim.motor_name[0] = "C6-5";
  // Record 1 differs from record 2 shown in the list. The "2" at the end proves that after the
  // failed load the click neither selects the burn's number in the wrong file nor leaves GONE as
  // the current file.
  s.st.sim.recnum[0] = 1;
  s.f.motor[0].caption = "C6-5";
  s.click(s.f.motor[0]);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Load Combo");
  EXPECT_EQ(s.platform.messages[0].text, "# 53 - File not found");
  EXPECT_EQ(s.st.motor_file, "MASTER");
  EXPECT_EQ(s.f.motorfile.caption, "MASTER");
  EXPECT_EQ(s.f.motordes.list_count(), 5);
  EXPECT_EQ(s.f.recnum.caption, "2");
}

TEST(BurnPanel, AStaleRecordNumberIsCorrectedThroughTheDesignation) {
  // D12-5 is record 4 of 5. The stale numbers cover a record of another motor (1), values below
  // the list (0 and -3) and one past its end (9). In each case the designation decides, and the
  // number found is written back to the burn.
  for (int16_t stale : {int16_t{1}, int16_t{0}, int16_t{9}, int16_t{-3}}) {
    Session s;
    s.st.sim.motor_file[1] = "MASTER";
    s.st.sim.motor_name[1] = "D12-5";
    s.st.sim.recnum[1] = stale;
    s.f.motor[1].caption = "D12-5";
    s.click(s.f.motor[1]);
    EXPECT_EQ(s.st.sim.recnum[1], 4) << stale;
    EXPECT_EQ(s.f.recnum.caption, "4");
    EXPECT_EQ(s.f.Picture1.tooltip, "D12-5");
  }
}

TEST(BurnPanel, AMotorMissingFromItsFileIsReportedAndKeepsItsRecordNumber) {
  Session s;
  s.st.sim.motor_file[0] = "MASTER";
  s.st.sim.motor_name[0] = "Z99-1";
  s.st.sim.recnum[0] = 2;
  s.f.motor[0].caption = "Z99-1";
  s.click(s.f.motor[0]);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Find Combo");
  EXPECT_EQ(s.platform.messages[0].text, "Z99-1 not found in MASTER.MOT");
  // find_combo hands back position 1 on a miss, so the old number survives only because the result
  // is not stored unless the motor was found.
  EXPECT_EQ(s.st.sim.recnum[0], 2);
}

TEST(BurnPanel, DoubleClickClearsTheBurn) {
  Session s;
  s.f.stage_weight[0].text = "50";
  s.f.stage_dia[0].text = "24";
  s.select(2);
  s.click(s.f.button_input[0]);
  s.click(s.f.button_input[1]);
  s.f.stage_delay[1].text = "2";
  // The delay is set in the box and in the record, so the checks below show that the double click
  // clears both.
  s.st.sim.stage_delay[1] = 2;
  // The second burn had no weight and took the 50 of the first, which makes 100. Clearing it has
  // to bring the total back to 50.
  EXPECT_EQ(s.f.total_weight.caption, "100.0");

  s.dbl_click(s.f.motor[1]);
  for (const common::TextBox* box : {&s.f.num_motor[1], &s.f.stage_weight[1], &s.f.stage_dia[1],
                                     &s.f.stage_cd[1], &s.f.stage_delay[1]})
    EXPECT_EQ(box->text, "") << box->name;
  const SimRecord& sim = s.st.sim;
  EXPECT_EQ(s.f.motor[1].caption, "");
  EXPECT_EQ(sim.motor_name[1], "");
  EXPECT_EQ(sim.motor_file[1], "");
  EXPECT_EQ(sim.recnum[1], 0);
  EXPECT_EQ(sim.num_motor[1], 0);
  EXPECT_EQ(sim.stage_delay[1], 0.0f);
  EXPECT_EQ(sim.stage_weight[1], 0.0f);
  EXPECT_EQ(sim.stage_dia[1], 0.0f);
  EXPECT_EQ(sim.stage_cd[1], 0.0f);
  EXPECT_EQ(s.f.total_weight.caption, "50.0");
  EXPECT_EQ(sim.motor_name[0], "C6-5");  // the other burns stay
}

TEST(MotorList, LosingTheFocusGivesTheWindowColour) {
  Session s;
  // A colour the list would not keep is set first, so the one found afterwards has to come from
  // losing the focus.
  s.f.motordes.back_color = common::kYellow;
  s.select(1);
  s.f.set_focus(s.f.comments);
  EXPECT_EQ(s.f.motordes.back_color, common::kSysWindowBackground);
}

// --- Edit -------------------------------------------------------------------------------

TEST(Edit, ArgumentVectorKeepsEachPartWhole) {
  EXPECT_EQ(quillan_arguments("MASTER", "12"),
            (std::vector<std::string>{"quillan.exe", "MASTER", "12"}));
  // Blanks around the file name are dropped, while the blank inside it stays and does not split
  // the name into two arguments.
  EXPECT_EQ(quillan_arguments(" MY MOTORS ", "3"),
            (std::vector<std::string>{"quillan.exe", "MY MOTORS", "3"}));
  // A semicolon and blanks are ordinary characters of the name here: the vector still has three
  // parts.
  EXPECT_EQ(quillan_arguments("A;rm -rf x", "1"),
            (std::vector<std::string>{"quillan.exe", "A;rm -rf x", "1"}));
}

TEST(Edit, AsksThenStartsTheEditorOnTheMotorShown) {
  Session s;
  s.select(2);
  s.click(s.f.button_edit);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Start Quillan");
  EXPECT_EQ(s.platform.messages[0].text, "You want to edit this motor?");
  EXPECT_EQ(s.platform.messages[0].buttons, common::MsgButtons::ok_cancel);
  EXPECT_EQ(s.platform.messages[0].icon, common::MsgIcon::information);
  ASSERT_EQ(s.platform.programs_started.size(), 1u);
  EXPECT_EQ(s.platform.programs_started[0],
            (std::vector<std::string>{"quillan.exe", "MASTER", "3"}));
  // The notice is hidden again by the end, but its caption remains and shows that it had been set.
  EXPECT_EQ(s.f.combox.caption, "Loading Quillan...");
  EXPECT_FALSE(s.f.combox.visible);
  EXPECT_EQ(s.platform.events_flushed, 1);  // the notice is painted before the start
}

TEST(Edit, CancelStartsNothing) {
  Session s;
  s.platform.message_answers.push_back(common::kAnswerCancel);
  s.click(s.f.button_edit);
  EXPECT_TRUE(s.platform.programs_started.empty());
  EXPECT_FALSE(s.f.combox.visible);
}

TEST(Edit, AnEditorThatCannotStartIsReportedAndTheNoticeGoes) {
  Session s;
  s.platform.programs_start = false;
  s.click(s.f.button_edit);
  // The first message is the question and the second the failure. The notice has to be hidden on
  // this path as well, or it would stay over the window.
  ASSERT_EQ(s.platform.messages.size(), 2u);
  EXPECT_EQ(s.platform.messages[1].title, "Start Quillan");
  EXPECT_EQ(s.platform.messages[1].text, "# 53 - File not found");
  EXPECT_FALSE(s.f.combox.visible);
}

}  // namespace
}  // namespace zeniloft::selection_test
