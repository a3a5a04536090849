// SPDX-License-Identifier: GPL-3.0-or-later
// calc_Click as the window runs it: typing, Calc, the comments line, beeps, message
// boxes and where the focus goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dispatch.h"
#include "session.h"

namespace pivara {
namespace {

using testing::Session;

// Covers the whole path from typed text to captions. A run that succeeds leaves the comments line
// empty, makes no sound and keeps the focus on the clicked button.
TEST(CalcWindow, ReferenceRocketTypedAndCalculated) {
  Session s;
  s.type_reference_rocket();
  s.calc();
  EXPECT_EQ(s.form.cp_nose.caption, "1.4");
  EXPECT_EQ(s.form.force_nose.caption, "2.");
  EXPECT_EQ(s.form.length.caption, "1.58");
  EXPECT_EQ(s.form.cp_fins.caption, ".83");
  EXPECT_EQ(s.form.force_fins.caption, "18.35");
  EXPECT_EQ(s.form.cp_model.caption, "9.91");
  EXPECT_EQ(s.form.cp_last.caption, "9.91");
  EXPECT_EQ(s.form.force_last.caption, "20.35");
  EXPECT_EQ(s.form.comments.caption, "");
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.platform.beeps, 0);
  EXPECT_EQ(s.focus_name(), "calc");
}

// The menu entry must lead to the same calculation; one caption that depends on all the parts is
// enough to show it.
TEST(CalcWindow, CalculateMenuIsTheSameAsTheButton) {
  Session s;
  s.type_reference_rocket();
  common::dispatch::choose_menu(s.form.menu_calc);
  EXPECT_EQ(s.form.cp_model.caption, "9.91");
}

TEST(CalcWindow, MissingValueWritesCommentsBeepsAndFocusesTheField) {
  Session s;
  s.type_reference_rocket();
  s.type(s.form.root, "");
  s.calc();
  EXPECT_EQ(s.form.comments.caption, "Fin root size required!");
  EXPECT_EQ(s.platform.beeps, 1);
  EXPECT_EQ(s.focus_name(), "root");
  // The highlight goes with the focus: the field to fill in is yellow, and the clicked button is
  // back to its normal face.
  EXPECT_EQ(s.form.root.back_color, common::kYellow);
  EXPECT_EQ(s.form.calc.back_color, common::kSysButtonFace);
  // The nose result was written before the stop.
  EXPECT_EQ(s.form.cp_nose.caption, "1.4");
  EXPECT_EQ(s.form.cp_model.caption, "");
}

// Records beeps and boxes in one timeline to check their order.
struct OrderedPlatform : common::ScriptedPlatform {
  // The base class keeps beeps and messages separately, which loses their order. Both overrides
  // note the event first and then call the base, so its counts and its scripted answers still
  // work.
  std::vector<std::string> timeline;
  void beep() override {
    timeline.push_back("beep");
    ScriptedPlatform::beep();
  }
  int message_box(const std::string& text, common::MsgButtons buttons, common::MsgIcon icon,
                  const std::string& title) override {
    timeline.push_back("box");
    return ScriptedPlatform::message_box(text, buttons, icon, title);
  }
};

TEST(CalcWindow, UnsupportedFinCountBeepsThenShowsTheBoxAndLeavesComments) {
  OrderedPlatform platform;
  // The platform is declared before the program that uses it, so it is also destroyed after it.
  Program program(platform);
  MainForm& f = program.mainform;
  f.on_load();
  // These three fields are enough: the fin count is refused before the other fin sizes are asked
  // for.
  for (auto [box, text] : {std::pair{&f.dia_nose, "1"}, {&f.len_nose, "3"}, {&f.num_fins, "5"}})
    common::dispatch::type_text(f, *box, text);
  // A marker text, to show that this stop leaves the comments line as it was, unlike a missing
  // value.
  f.comments.caption = "earlier note";
  common::dispatch::click(f, f.calc);
  EXPECT_EQ(platform.timeline, (std::vector<std::string>{"beep", "box"}));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "The Barrowman equations support 3, 4, or 6 fins.");
  EXPECT_EQ(platform.messages[0].title, "PIVARA");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::none);
  EXPECT_EQ(platform.messages[0].buttons, common::MsgButtons::ok);
  EXPECT_EQ(f.comments.caption, "earlier note");
  EXPECT_EQ(f.focused(), &f.num_fins);
}

// A fault gives a critical box and no beep, under a title of its own. The nose caption written
// before the fault stays, and the conic one remains empty.
TEST(CalcWindow, ArithmeticFaultIsReportedInPivaraError) {
  Session s;
  s.type_reference_rocket();
  common::dispatch::choose_menu(s.form.menu_expanding);
  s.type(s.form.top_conic, "1.5");
  s.type(s.form.bot_conic, "1.5");
  s.type(s.form.len_conic, "2");
  s.type(s.form.dist_conic, "5");
  s.calc();
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Pivara Error");
  EXPECT_EQ(s.platform.messages[0].text, "# 11 - Division by zero");
  EXPECT_EQ(s.platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(s.form.cp_nose.caption, "1.4");
  EXPECT_EQ(s.form.cp_conic.caption, "");
  EXPECT_EQ(s.platform.beeps, 0);
}

// Each Calc adds the displayed force to the fresh 20.345: 20.35 + 20.345 shows as 40.7, and 40.7 +
// 20.345 as 61.05. Summing unrounded values would end at 61.04.
TEST(CalcWindow, IncludeLastFoldsThePreviousResultIn) {
  Session s;
  s.type_reference_rocket();
  s.calc();
  common::dispatch::click(s.form, s.form.last);
  // Without the tick the later sums mean nothing, so the test stops here.
  ASSERT_EQ(s.form.last.value, 1);
  s.calc();
  EXPECT_EQ(s.form.force_last.caption, "40.7");
  s.calc();  // folds in again
  EXPECT_EQ(s.form.force_last.caption, "61.05");
}

TEST(CalcWindow, EnterOnCalcPressesIt) {
  Session s;
  s.type_reference_rocket();
  common::dispatch::focus(s.form, s.form.calc);
  s.press_enter(s.form.calc);
  EXPECT_EQ(s.form.cp_model.caption, "9.91");
}

}  // namespace
}  // namespace pivara
