// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "tests/zeniloft/batch/batch_fixture.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace zeniloft {
namespace {

using testing::BatchTest;
namespace dispatch = common::dispatch;

// Drives the batch panel the way a user does, through menus, clicks and keys, and checks the state
// the window is left in. Choosing a mode sets the menu checks, shows or hides the motor list,
// resets the range choice and the report, and decides whether Go can be used. The tests then
// follow what depends on the current mode: the text about the current value, the unit label, the
// moves between the two motor lists and the keys of the range boxes. Several tests go from one
// mode to another, because leftovers of the earlier mode must not show.
class ModesTest : public BatchTest {
 protected:
  // References into the base class's program, which is constructed before these members are bound.
  MainForm& f = program.main;
  BatchPanel& p = program.main.batch;

  bool motor_list_shown() const {
    bool all = p.bmotor.visible && p.testlist.visible && p.button_add.visible &&
               p.button_del.visible && p.olbl.visible;
    for (const auto& l : p.oline) all = all && l.visible;
    return all;
  }
  // Not the opposite of motor_list_shown: a list with only some of its controls visible fails
  // both, so a half-done change of mode is caught.
  bool motor_list_hidden() const {
    bool none = !p.bmotor.visible && !p.testlist.visible && !p.button_add.visible &&
                !p.button_del.visible && !p.olbl.visible;
    for (const auto& l : p.oline) none = none && !l.visible;
    return none;
  }
  // The order is normal, Cd, Motor, Weight, and the expected lists in the tests depend on it.
  std::vector<bool> mode_checks() const {
    return {f.menunormal.checked, f.menucdmode.checked, f.menumotormode.checked,
            f.menuweightmode.checked};
  }
};

TEST_F(ModesTest, CdModeShowsTheRangePanel) {
  // Burns are counted from 0 here, so this fills burn 2: motor, record number, weight and drag
  // coefficient.
  give_burn(1, "B6-4", 2, "20", "0.5");
  p.List1.add_item("old report");
  // The report line and the range choice are set wrong on purpose, so that the checks below prove
  // the mode resets them.
  p.Opt_vary3.value = true;
  p.opt_vary1.value = false;
  dispatch::choose_menu(f.menucdmode);

  EXPECT_EQ(mode_checks(), (std::vector<bool>{false, true, false, false}));
  EXPECT_FALSE(f.menumotor.enabled);
  EXPECT_FALSE(f.menuprintdata.enabled);
  EXPECT_TRUE(motor_list_hidden());
  EXPECT_TRUE(p.optowgt.visible);
  EXPECT_FALSE(f.wgt_label[4].visible);
  EXPECT_TRUE(p.opt_vary1.value);
  EXPECT_FALSE(p.Opt_vary3.value);
  EXPECT_TRUE(p.optomot.visible);
  EXPECT_EQ(p.optomot.rect.left, 50);
  EXPECT_EQ(p.optomot.rect.top, 0);
  EXPECT_TRUE(p.List1.visible);
  EXPECT_EQ(p.List1.rect.left, 120);
  EXPECT_EQ(p.List1.rect.top, 4800);
  EXPECT_EQ(p.List1.list_count(), 0);
  // The number is shown without its leading zero.
  EXPECT_EQ(p.oweight.caption, "The current Cd is .75");
  EXPECT_EQ(p.owlbl[0].caption, "");
  EXPECT_TRUE(p.button_go.enabled);
  // Burn 2 has a motor, burn 3 has none.
  EXPECT_TRUE(p.Opt_burn1.value);
  EXPECT_TRUE(p.Opt_burn2.enabled);
  EXPECT_FALSE(p.Opt_burn3.enabled);

  // Choosing a burn shows its drag coefficient, in Cd mode only.
  dispatch::click(f, p.Opt_burn2);
  // The 0.5 given to burn 2 above.
  EXPECT_EQ(p.oweight.caption, "The current Cd is .5");
  dispatch::choose_menu(f.menuweightmode);
  dispatch::click(f, p.Opt_burn2);
  // Only the fixed words are compared, which is enough to show that the click did not bring the Cd
  // text back.
  EXPECT_EQ(p.oweight.caption.substr(0, 28), "The current total weight is ");
}

TEST_F(ModesTest, WeightModeShowsTheTotalWeightWithItsUnit) {
  f.total_weight.caption = "100.0";
  f.wgt_label[3].caption = "gm";
  // The panel's own unit label starts empty, so the "gm" expected below can only come from the
  // label beside the total weight.
  f.wgt_label[4].caption = "";
  dispatch::choose_menu(f.menuweightmode);
  EXPECT_EQ(mode_checks(), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(f.wgt_label[4].visible);
  EXPECT_EQ(f.wgt_label[4].caption, "gm");
  EXPECT_EQ(p.oweight.caption, "The current total weight is 100.0 gm");
  // Only burn 1 has a motor here, and a burn without one offers no weight to vary.
  EXPECT_FALSE(p.Opt_burn2.enabled);

  // A change of the unit labels rebuilds the text, in Weight mode only.
  f.total_weight.caption = "3.5";
  f.wgt_label[4].caption = "oz";
  // The test calls the change handler itself after setting the new caption.
  f.wgt_label[4].on_change();
  EXPECT_EQ(p.oweight.caption, "The current total weight is 3.5 oz");
  dispatch::choose_menu(f.menucdmode);
  // The same handler runs in Cd mode and must leave the Cd text as it is.
  f.wgt_label[0].on_change();
  EXPECT_EQ(p.oweight.caption, "The current Cd is .75");
}

TEST_F(ModesTest, OpeningAnEnglishFileInWeightModeBringsThePanelUnitAlong) {
  SimRecord s = testing::single_c6();
  s.units = 0;  // inch/ounce
  s.stage_weight[0] = 1.75f;
  testing::write_bytes(dir.file("light.znl"), encode_sim_record(s));
  dispatch::choose_menu(f.menuweightmode);
  EXPECT_EQ(f.wgt_label[4].caption, "gm");
  // The answer has to be queued before the menu is chosen, because the dialog takes it while the
  // command runs.
  platform.file_answers.push_back(
      common::FileChoice{dir.file("light.znl"), dir.str(), "light.znl"});
  dispatch::choose_menu(f.menuopen);
  // A message here would mean that the file did not open, and the checks below would then look at
  // the old rocket.
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_EQ(f.wgt_label[4].caption, "oz");
  // The stored 1.75 is shown with one decimal, rounded up.
  EXPECT_EQ(p.oweight.caption, "The current total weight is 1.8 oz");

  // In another mode Open leaves the panel alone.
  dispatch::choose_menu(f.menucdmode);
  // Put back by hand to differ from the file's unit, so that an unwanted update by Open would
  // show.
  f.wgt_label[4].caption = "gm";
  platform.file_answers.push_back(
      common::FileChoice{dir.file("light.znl"), dir.str(), "light.znl"});
  dispatch::choose_menu(f.menuopen);
  EXPECT_EQ(f.wgt_label[4].caption, "gm");
}

TEST_F(ModesTest, MeasurementSystemChangeRebuildsTheWeightText) {
  dispatch::choose_menu(f.menuweightmode);
  dispatch::choose_menu(f.menumes_n[0]);  // inch/ounce
  EXPECT_EQ(f.wgt_label[4].caption, f.wgt_label[3].caption);
  EXPECT_EQ(p.oweight.caption,
            "The current total weight is " + f.total_weight.caption + " " + f.wgt_label[3].caption);
  // Without this the two comparisons above would also pass if nothing had changed.
  EXPECT_NE(f.wgt_label[3].caption, "gm");
}

TEST_F(ModesTest, MotorModeFillsTheMotorListAndNormalModeHidesThePanel) {
  give_burn(2, "A8-3", 3, "10", "0.6");
  dispatch::choose_menu(f.menumotormode);
  EXPECT_EQ(mode_checks(), (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(motor_list_shown());
  EXPECT_FALSE(p.optowgt.visible);
  // The batch panel offers the same lines in the same order as the main motor list, so a line's
  // index plus one is its record number.
  EXPECT_EQ(p.bmotor.items, f.motordes.items);
  ASSERT_EQ(p.bmotor.list_count(), 9);
  EXPECT_EQ(p.bmotor.list_index, 0);  // the first line is current, none is chosen yet
  EXPECT_EQ(std::count(p.bmotor.selected.begin(), p.bmotor.selected.end(), true), 0);
  EXPECT_FALSE(p.button_go.enabled);  // the batch list is empty
  // Burn 2 has no motor, yet it can be chosen: in Motor mode the motor comes from the batch list,
  // not from the burn.
  EXPECT_TRUE(p.Opt_burn2.enabled);
  EXPECT_TRUE(p.Opt_burn3.enabled);
  EXPECT_FALSE(f.menuprintdata.enabled);

  // Cd mode after an empty Motor mode makes Go usable again.
  dispatch::choose_menu(f.menucdmode);
  EXPECT_TRUE(p.button_go.enabled);

  f.Picture5.visible = true;
  // Emptied so that the last operation checked below comes from the change to Normal mode.
  canvas(f.Picture3).ops.clear();
  dispatch::choose_menu(f.menunormal);
  EXPECT_EQ(mode_checks(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(p.optomot.visible);
  EXPECT_FALSE(p.List1.visible);
  EXPECT_FALSE(f.Picture5.visible);
  EXPECT_TRUE(f.menuprintdata.enabled);
  EXPECT_TRUE(f.menumotor.enabled);  // the motor file can be chosen again
  EXPECT_EQ(canvas(f.Picture3).ops.back().substr(0, 3), "cls");
}

TEST_F(ModesTest, AddAndDelKeepTheGoButtonInStep) {
  dispatch::choose_menu(f.menumotormode);
  // Sizes the marks to the nine motors, so that single ones can be set by index.
  p.bmotor.selected.assign(9, false);
  // Records 2, 5 and 9.
  p.bmotor.selected[1] = p.bmotor.selected[4] = p.bmotor.selected[8] = true;
  p.button_go.enabled = false;
  dispatch::click(f, p.button_add);
  ASSERT_EQ(p.testlist.list_count(), 3);
  // The entry is the list line plus its record number: index 1 gives record 2.
  EXPECT_EQ(p.testlist.items[0], batch_entry(p.bmotor.items[1], 2));
  EXPECT_EQ(p.testlist.items[0], "EST  B6-4             2");
  EXPECT_EQ(entry_record_number(p.testlist.items[1]), 5);
  EXPECT_EQ(p.testlist.items[2], "AT   F52-8T           9");
  // The last line added becomes the current one.
  EXPECT_EQ(p.testlist.list_index, 2);
  // The marks are taken off after Add, so a second click does not add the same motors again.
  EXPECT_EQ(std::count(p.bmotor.selected.begin(), p.bmotor.selected.end(), true), 0);
  EXPECT_TRUE(p.button_go.enabled);

  // Delete the first and last: one line is left and Go is disabled.
  p.testlist.selected.assign(3, false);
  p.testlist.selected[0] = p.testlist.selected[2] = true;
  dispatch::click(f, p.button_del);
  EXPECT_EQ(p.testlist.items, (std::vector<std::string>{"EST  A10-3T           5"}));
  // Del wants at least two lines left for Go, although a single line is enough when Motor mode is
  // entered, as the end of this test shows.
  EXPECT_FALSE(p.button_go.enabled);

  // Adding a second line enables it; with a single line Add leaves it as it was.
  p.bmotor.selected[0] = true;
  // The list grows from one line to two, which is where Add enables Go.
  dispatch::click(f, p.button_add);
  EXPECT_TRUE(p.button_go.enabled);
  p.testlist.selected.assign(2, false);
  p.testlist.selected[1] = true;
  dispatch::click(f, p.button_del);
  EXPECT_FALSE(p.button_go.enabled);
  p.testlist.clear();
  p.bmotor.selected[3] = true;
  // The next two rounds add a single line to an empty list, once with Go enabled and once
  // disabled, and Go must stay as it was both times.
  p.button_go.enabled = true;
  dispatch::click(f, p.button_add);
  EXPECT_EQ(p.testlist.list_count(), 1);
  EXPECT_TRUE(p.button_go.enabled);
  p.button_go.enabled = false;
  p.bmotor.selected[3] = true;
  p.testlist.clear();
  dispatch::click(f, p.button_add);
  EXPECT_FALSE(p.button_go.enabled);

  // Entering Motor mode with one line enables Go.
  dispatch::choose_menu(f.menumotormode);
  EXPECT_TRUE(p.button_go.enabled);
}

TEST_F(ModesTest, TheBatchListTakesNoMoreThanABatchKeepsAndSaysWhy) {
  dispatch::choose_menu(f.menumotormode);
  // Filled directly to 99, so that only two of the nine marked motors still fit.
  for (int i = 0; i < 99; ++i) p.testlist.add_item("x");
  p.bmotor.selected.assign(9, true);
  dispatch::click(f, p.button_add);
  EXPECT_EQ(p.testlist.list_count(), kMaxBatchMotors);
  // Records 1 and 2 were taken in order and the other seven were left out, with one message for
  // all of them.
  EXPECT_EQ(p.testlist.items.back(), batch_entry(p.bmotor.items[1], 2));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Batch");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::exclamation);
  EXPECT_EQ(platform.messages[0].text,
            "A batch can simulate at most 101 motors; the batch list takes no more.");
}

TEST_F(ModesTest, MotorListsSelectTheUsualWay) {
  dispatch::choose_menu(f.menumotormode);
  using common::ClickKeys;
  // Nothing is added before the user picks; a click picks one motor alone.
  dispatch::click(f, p.button_add);
  EXPECT_EQ(p.testlist.list_count(), 0);
  dispatch::select_item(f, p.bmotor, 3);
  dispatch::click(f, p.button_add);
  // Index 3 of the motor list is record 4.
  EXPECT_EQ(p.testlist.items, std::vector<std::string>{batch_entry(p.bmotor.items[3], 4)});

  // Three Ctrl-clicks pick three; Shift-click a range.
  dispatch::select_item(f, p.bmotor, 1, ClickKeys::ctrl);
  dispatch::select_item(f, p.bmotor, 4, ClickKeys::ctrl);
  dispatch::select_item(f, p.bmotor, 8, ClickKeys::ctrl);
  dispatch::click(f, p.button_add);
  ASSERT_EQ(p.testlist.list_count(), 4);
  EXPECT_EQ(entry_record_number(p.testlist.items[1]), 2);
  EXPECT_EQ(entry_record_number(p.testlist.items[2]), 5);
  EXPECT_EQ(entry_record_number(p.testlist.items[3]), 9);
  dispatch::select_item(f, p.bmotor, 5);
  dispatch::select_item(f, p.bmotor, 7, ClickKeys::shift);
  dispatch::click(f, p.button_add);
  ASSERT_EQ(p.testlist.list_count(), 7);
  // The range from index 5 to 7 adds records 6, 7 and 8, so the list now reads 4, 2, 5, 9, 6, 7,
  // 8.
  EXPECT_EQ(entry_record_number(p.testlist.items[6]), 8);

  // In the batch list: pick two with Ctrl and delete them.
  dispatch::select_item(f, p.testlist, 0);
  dispatch::select_item(f, p.testlist, 6, ClickKeys::ctrl);
  dispatch::click(f, p.button_del);
  ASSERT_EQ(p.testlist.list_count(), 5);
  EXPECT_EQ(entry_record_number(p.testlist.items[0]), 2);
  // With both ends deleted the list is 2, 5, 9, 6, 7.
  EXPECT_EQ(entry_record_number(p.testlist.items[4]), 7);
}

TEST_F(ModesTest, RangeBoxKeys) {
  dispatch::choose_menu(f.menucdmode);
  EXPECT_TRUE(p.opt_vary1.value);
  dispatch::focus(f, p.owgt_low);
  // A point and a Backspace (8) leave the range choice alone, and together they leave the box
  // empty for the text typed below.
  dispatch::type_key(f, p.owgt_low, '.');
  dispatch::type_key(f, p.owgt_low, 8);
  EXPECT_TRUE(p.opt_vary1.value);
  EXPECT_EQ(p.owgt_low.back_color, common::kYellow);

  dispatch::type_text(f, p.owgt_low, "1.5");
  EXPECT_EQ(p.owgt_low.text, "1.5");
  EXPECT_TRUE(p.Opt_vary3.value);
  EXPECT_FALSE(p.opt_vary1.value);

  // A refused character still chooses the range.
  p.Opt_vary2.value = true;
  p.Opt_vary3.value = false;
  // The option buttons were set by hand above, so that the effect of this one key can be seen.
  dispatch::type_key(f, p.owgt_low, 'x');
  EXPECT_EQ(p.owgt_low.text, "1.5");
  EXPECT_TRUE(p.Opt_vary3.value);
  EXPECT_FALSE(p.Opt_vary2.value);

  // Enter moves to the other box and types nothing.
  dispatch::type_key(f, p.owgt_low, 13);
  EXPECT_EQ(f.focused(), &p.owgt_high);
  // The yellow background follows the focus: the box that loses it goes back to the window colour.
  EXPECT_EQ(p.owgt_low.back_color, common::kSysWindowBackground);
  EXPECT_EQ(p.owgt_high.back_color, common::kYellow);
  dispatch::type_key(f, p.owgt_high, 13);
  EXPECT_EQ(f.focused(), &p.owgt_low);
  // Typing a range is not a change of the rocket, so it must not count as an unsaved edit.
  EXPECT_EQ(program.state.modified, 0);
}

TEST_F(ModesTest, DescriptionLines) {
  give_burn(1, "B6-4", 2, "20", "0.5");
  f.total_weight.caption = "120.0";
  f.wgt_label[3].caption = "gm";
  // The line leaves out the quantity that the batch varies: the motor here, the total weight in
  // Weight mode and the drag coefficient in Cd mode. Burn index 0 is written as burn 1.
  EXPECT_EQ(desc_line(BatchMode::motor, 0, f),
            "Burn: 1         Coefficient of Drag: 0.75       Total weight: 120.0 gm");
  EXPECT_EQ(desc_line(BatchMode::weight, 1, f),
            "Burn: 2         Coefficient of Drag: 0.75       Motor: B6-4");
  EXPECT_EQ(desc_line(BatchMode::cd, 1, f),
            "Burn: 2       Total weight: 120.0 gm       Motor: B6-4");
}

}  // namespace
}  // namespace zeniloft
