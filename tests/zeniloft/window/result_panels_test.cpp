// SPDX-License-Identifier: GPL-3.0-or-later
// Clicking a result panel steps it through its units and remembers the choice.
#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/scripted_platform.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::dispatch::click;

// Clicks the result labels and checks both the new caption and the unit number kept in
// shown.panel_units. The figures come from the metric results in State, which each test sets
// directly instead of flying a rocket. A click moves to the next unit, going round after the last.
class ResultPanelsTest : public ::testing::Test {
 protected:
  ResultPanelsTest() : program(platform) { apply_start_up_defaults(program, "."); }
  common::ScriptedPlatform platform;
  Program program;
};

TEST_F(ResultPanelsTest, EachClickTakesOneStepAndAFullCycleComesBack) {
  State& st = program.state;
  MainForm& f = program.main;
  st.max_alt_m = 1000.0f;
  st.burnout_alt = 30.0f;
  st.max_vel_mps = 331.46f;
  st.lrod_vel_mps = 100.0f;
  st.max_acc_mps2 = 98.0621f;
  struct Case {
    const char* name;
    common::Label* panel;
    const int16_t* selector;
    const char* start;
    std::vector<std::pair<const char*, int>> steps;  // caption after each click, selector
  };
  // Lengths go 1 feet, 2 meters, 3 miles; speeds go 1 ft/sec, 2 M/sec, 3 MPH, 4 Mach;
  // accelerations go 1 fps^2, 2 Mps^2, 3 gravities. The burnout case passes through "0.0 miles"
  // and still returns to 98.4 feet, which works only if each caption is computed from the stored
  // metres and not from the text before it.
  const Case cases[] = {
      {"altitude from meters",
       &f.max_alt,
       &program.shown.panel_units.max_alt,
       "1000.0 meters",
       {{"0.6 miles", 3}, {"3280.8 feet", 1}, {"1000.0 meters", 2}}},
      {"burnout from feet",
       &f.burnout,
       &program.shown.panel_units.burnout,
       "98.4 feet",
       {{"30.0 meters", 2}, {"0.0 miles", 3}, {"98.4 feet", 1}}},
      {"velocity from M/sec",
       &f.max_vel,
       &program.shown.panel_units.max_vel,
       "331.5 M/sec",
       {{"740.6  MPH", 3}, {"1.0 Mach", 4}, {"1087.5 ft/sec", 1}, {"331.5 M/sec", 2}}},
      {"rod velocity from MPH",
       &f.lrod_vel,
       &program.shown.panel_units.lrod_vel,
       "223.4  MPH",
       {{"0.3 Mach", 4}, {"328.1 ft/sec", 1}, {"100.0 M/sec", 2}, {"223.4  MPH", 3}}},
      {"acceleration from Mps^2",
       &f.max_acc,
       &program.shown.panel_units.max_acc,
       "98.1 Mps^2",
       {{"10.0 gravities", 3}, {"321.7 fps^2", 1}, {"98.1 Mps^2", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the caption is set, not the selector, so the first click has to learn the current unit
    // from the caption's text.
    c.panel->caption = c.start;
    for (const auto& [caption, selector] : c.steps) {
      click(f, *c.panel);
      EXPECT_EQ(c.panel->caption, caption);
      EXPECT_EQ(*c.selector, selector);
    }
  }
}

TEST_F(ResultPanelsTest, EmptyPanelStaysEmpty) {
  for (common::Label* panel :
       {&program.main.max_alt, &program.main.max_vel, &program.main.max_acc}) {
    // With no result shown there is no unit to step from, so the selector stays 0 as well.
    click(program.main, *panel);
    EXPECT_EQ(panel->caption, "");
  }
  EXPECT_EQ(program.shown.panel_units.max_alt, 0);
  EXPECT_EQ(program.shown.panel_units.max_vel, 0);
  EXPECT_EQ(program.shown.panel_units.max_acc, 0);
}

TEST_F(ResultPanelsTest, ZeroSpeedOfSoundIsReportedAndThePanelKept) {
  // The step after MPH is Mach, which divides by the speed of sound. With 0 there, the click must
  // report the error before it changes the caption or the selector.
  program.state.const_mach = 0.0f;
  program.state.max_vel_mps = 50.0f;
  program.main.max_vel.caption = "111.7  MPH";
  program.shown.panel_units.max_vel = 3;
  click(program.main, program.main.max_vel);
  EXPECT_EQ(program.main.max_vel.caption, "111.7  MPH");
  EXPECT_EQ(program.shown.panel_units.max_vel, 3);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "# 11 - Division by zero");
}

}  // namespace
}  // namespace zeniloft
