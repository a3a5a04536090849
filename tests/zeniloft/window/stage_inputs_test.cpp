// SPDX-License-Identifier: GPL-3.0-or-later
// The burn rows' input boxes, driven key by key as a user types.
#include "zeniloft/window/stage_inputs.h"

#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/scripted_platform.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::TextBox;
using common::dispatch::focus;
using common::dispatch::type_key;
using common::dispatch::type_text;

// Each test gets its own window with the start-up defaults applied. The helpers act through focus
// changes because a box's value is stored when the box is left, so a test has to move on before it
// checks the record.
class StageInputsTest : public ::testing::Test {
 protected:
  StageInputsTest() : program(platform) { apply_start_up_defaults(program, "."); }
  // Types into a box as a user would: focus it, type, then move on to the comments.
  void enter(TextBox& box, const std::string& text) {
    focus(program.main, box);
    type_text(program.main, box, text);
    focus(program.main, program.main.comments);
  }
  // Empties the box directly, without sending keys, so only the handling of focus changes is
  // exercised. The box needs the focus first, or moving to the comments would not count as leaving
  // it.
  void clear(TextBox& box) {
    focus(program.main, box);
    box.text.clear();
    focus(program.main, program.main.comments);
  }
  // Declared before program, which is constructed from it and must not outlive it.
  common::ScriptedPlatform platform;
  Program program;
};

// The filter judges one key at a time and drops those a column refuses, while the rest close up:
// 2.5 typed into a motor count becomes 25. It does not judge the text as a whole, which is why
// 1.2.3 gets through.
TEST_F(StageInputsTest, KeysAreFilteredPerColumn) {
  MainForm& f = program.main;
  struct Case {
    const char* name;
    TextBox* box;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"drag box swallows a letter", &f.stage_cd[1], "12x", "12"},
      {"several points pass key by key", &f.stage_cd[0], "1.2.3", "1.2.3"},
      {"no point in a motor count", &f.num_motor[0], "2.5", "25"},
      {"no minus in a motor count", &f.num_motor[1], "-3", "3"},
      {"minus in a delay box", &f.stage_delay[1], "-0.5", "-0.5"},
      {"no minus in a weight box", &f.stage_weight[2], "-7", "7"},
      {"diameter takes a point", &f.stage_dia[0], "24.8", "24.8"},
      {"comments take anything", &f.comments, "Big -. x!", "Big -. x!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty box, so the expected text holds nothing but the typed keys.
    c.box->text.clear();
    type_text(f, *c.box, c.typed);
    EXPECT_EQ(c.box->text, c.shown);
  }
}

// Reading stops at the first character that cannot continue the number, so 1.2.3 is stored as 1.2.
// The count stores 25, since its point never reached the box, and an emptied count stores 0.
TEST_F(StageInputsTest, LeavingABoxStoresItsValue) {
  MainForm& f = program.main;
  SimRecord& sim = program.state.sim;
  enter(f.stage_cd[0], "1.2.3");
  EXPECT_FLOAT_EQ(sim.stage_cd[0], 1.2f);
  enter(f.stage_delay[1], "-0.5");
  EXPECT_FLOAT_EQ(sim.stage_delay[1], -0.5f);
  enter(f.num_motor[0], "2.5");
  EXPECT_EQ(sim.num_motor[0], 25);
  enter(f.stage_dia[2], "41.6");
  EXPECT_FLOAT_EQ(sim.stage_dia[2], 41.6f);
  clear(f.num_motor[1]);
  EXPECT_EQ(sim.num_motor[1], 0);
}

TEST_F(StageInputsTest, EmptyBoxesFollowTheirColumnsRules) {
  MainForm& f = program.main;
  SimRecord& sim = program.state.sim;
  // An empty drag or diameter box keeps the value stored before.
  enter(f.stage_cd[1], "0.6");
  clear(f.stage_cd[1]);
  EXPECT_FLOAT_EQ(sim.stage_cd[1], 0.6f);
  enter(f.stage_dia[1], "30");
  clear(f.stage_dia[1]);
  EXPECT_FLOAT_EQ(sim.stage_dia[1], 30.0f);
  // An empty delay box gets "0" back, and leaving any delay box resets burn 1's.
  f.stage_delay[0].text = "9";
  enter(f.stage_delay[2], "3");
  EXPECT_EQ(f.stage_delay[0].text, "0");
  // Unlike drag and diameter, an emptied delay does not keep the earlier 3: the box shows 0 and 0
  // is stored.
  clear(f.stage_delay[2]);
  EXPECT_EQ(f.stage_delay[2].text, "0");
  EXPECT_FLOAT_EQ(sim.stage_delay[2], 0.0f);
}

TEST_F(StageInputsTest, WeightsUpdateTheTotal) {
  MainForm& f = program.main;
  enter(f.stage_weight[0], "50");
  enter(f.stage_weight[1], "20.5");
  EXPECT_EQ(f.total_weight.caption, "70.5");
  clear(f.stage_weight[1]);
  EXPECT_FLOAT_EQ(program.state.sim.stage_weight[1], 0.0f);
  EXPECT_EQ(f.total_weight.caption, "50.0");
  // An empty first box is given "0" and the total stays as it was.
  f.stage_weight[0].text.clear();
  // Called directly, without a focus change, so the result comes from this function and not from
  // the handling of a box being left.
  show_total_weight(program);
  EXPECT_EQ(f.stage_weight[0].text, "0");
  EXPECT_EQ(f.total_weight.caption, "50.0");
}

// Key 13 is Enter. Within a burn it leads from count to delay, drag, diameter and weight, then to
// a button or the comments. Burn 1 goes from count straight to drag.
TEST_F(StageInputsTest, EnterMovesTheFocusOn) {
  MainForm& f = program.main;
  // Both buttons are targets in the table, and a disabled button does not take the focus, as the
  // next test shows.
  f.button_next.enabled = true;
  f.button_calc.enabled = true;
  struct Case {
    const char* name;
    TextBox* from;
    common::Control* to;
  };
  const Case cases[] = {
      {"count of burn 1 skips its fixed delay", &f.num_motor[0], &f.stage_cd[0]},
      {"count of burn 2", &f.num_motor[1], &f.stage_delay[1]},
      {"delay", &f.stage_delay[2], &f.stage_cd[2]},
      {"drag", &f.stage_cd[1], &f.stage_dia[1]},
      {"diameter", &f.stage_dia[0], &f.stage_weight[0]},
      {"weight of burn 1", &f.stage_weight[0], &f.button_next},
      {"weight of burn 2", &f.stage_weight[1], &f.button_next},
      {"weight of burn 3", &f.stage_weight[2], &f.comments},
      {"comments", &f.comments, &f.button_calc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known text lets the last check prove that Enter added nothing to the box.
    c.from->text = "1";
    focus(f, *c.from);
    type_key(f, *c.from, 13);
    EXPECT_EQ(f.focused(), c.to);
    EXPECT_EQ(c.from->text, "1");  // Enter is swallowed
  }
}

// Relies on button_next being disabled after start-up; the same key moves the focus there once the
// button is enabled.
TEST_F(StageInputsTest, EnterTowardsADisabledButtonKeepsTheFocus) {
  MainForm& f = program.main;
  focus(f, f.stage_weight[0]);
  type_key(f, f.stage_weight[0], 13);
  EXPECT_EQ(f.focused(), &f.stage_weight[0]);
}

// The loop takes one box from each column plus the comments. Burn 1's drag box serves as the place
// to move to, so it must stay out of the list. Burn 1's delay box keeps its light grey with and
// without the focus.
TEST_F(StageInputsTest, FocusTurnsABoxYellowExceptTheFixedDelay) {
  MainForm& f = program.main;
  for (TextBox* box : {&f.num_motor[0], &f.stage_delay[1], &f.stage_cd[2], &f.stage_dia[1],
                       &f.stage_weight[0], &f.comments}) {
    SCOPED_TRACE(box->name);
    focus(f, *box);
    EXPECT_EQ(box->back_color, common::kYellow);
    focus(f, f.stage_cd[0]);
    EXPECT_EQ(box->back_color, common::kSysWindowBackground);
  }
  focus(f, f.stage_delay[0]);
  EXPECT_EQ(f.stage_delay[0].back_color, common::kLightGrey);
  focus(f, f.stage_cd[0]);
  EXPECT_EQ(f.stage_delay[0].back_color, common::kLightGrey);
}

TEST_F(StageInputsTest, AnyKeyMarksTheInputsChanged) {
  MainForm& f = program.main;
  for (TextBox* box : {&f.num_motor[2], &f.stage_delay[0], &f.stage_weight[1], &f.comments}) {
    SCOPED_TRACE(box->name);
    // Reset for each box, so a flag set by an earlier one cannot hide a box that fails to set it.
    program.state.modified = 0;
    type_key(f, *box, 'x');  // swallowed in the grid, but still a change
    EXPECT_EQ(program.state.modified, 1);
  }
}

// The stored comment is 80 characters long whatever was typed: the 11 characters of the first text
// are padded with 69 blanks, and 100 letters are cut to 80.
TEST_F(StageInputsTest, EnterInCommentsStoresEightyCharacters) {
  MainForm& f = program.main;
  focus(f, f.comments);
  type_text(f, f.comments, "Club launch");
  type_key(f, f.comments, 13);
  EXPECT_EQ(program.state.sim.comments, "Club launch" + std::string(69, ' '));
  f.comments.text = std::string(100, 'a');
  focus(f, f.comments);
  type_key(f, f.comments, 13);
  EXPECT_EQ(program.state.sim.comments, std::string(80, 'a'));
}

// Each rejected value follows a good one, so the checks show that the old 3 and 0.5 survive.
// 1E+300 is far beyond a single-precision number, whose limit is near 3.4E+38.
TEST_F(StageInputsTest, ValueTooLargeForItsFieldIsReportedAndNotStored) {
  MainForm& f = program.main;
  enter(f.num_motor[0], "3");
  enter(f.num_motor[0], "99999");
  EXPECT_EQ(program.state.sim.num_motor[0], 3);
  enter(f.stage_cd[0], "0.5");
  f.stage_cd[0].text = "1E+300";  // pasted: the filter checks single keys only
  focus(f, f.stage_cd[0]);
  focus(f, f.comments);
  EXPECT_FLOAT_EQ(program.state.sim.stage_cd[0], 0.5f);
  // Two messages means one for each rejected value and none for the good ones. ASSERT stops the
  // test here on a mismatch, before messages[0] could be read from an empty list.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
}

}  // namespace
}  // namespace zeniloft
