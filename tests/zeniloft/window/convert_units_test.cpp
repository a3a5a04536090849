// SPDX-License-Identifier: GPL-3.0-or-later
// The Measure In commands: converting the burn rows, unit labels, results, elevation.
#include "zeniloft/window/convert_units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/dispatch.h"
#include "common/format.h"
#include "tests/zeniloft/window/session.h"

namespace zeniloft::selection_test {
namespace {

// Goes through the menu's dispatch, as a user's choice would, so the command's own handling is
// under test.
void choose_system(Session& s, int system) { common::dispatch::choose_menu(s.f.menumes_n[system]); }

// Puts values into the burn rows as if typed and stored in system `units`.
void enter_rows(Session& s, int units, std::array<float, 3> dia, std::array<float, 3> weight) {
  // Sets the system directly, which converts nothing. State and text boxes are filled side by side
  // because a conversion has to update both; a zero is shown as an empty box.
  s.st.units = measure_system_of(units);
  for (int b = 0; b < 3; ++b) {
    s.st.sim.stage_dia[b] = dia[b];
    s.st.sim.stage_weight[b] = weight[b];
    s.f.stage_dia[b].text = dia[b] == 0 ? "" : common::float_to_text(dia[b]);
    s.f.stage_weight[b].text = weight[b] == 0 ? "" : common::float_to_text(weight[b]);
  }
}

// 24.8 mm x 0.03937 = 0.976376 in, shown as "0.98"; 50 gm x 0.0352739211 = 1.763696 oz, shown as
// "1.76". The state keeps the unrounded value, so the way back does not start from the two shown
// decimals.
TEST(MeasureIn, SmallMetricToEnglish) {
  Session s;
  enter_rows(s, 3, {24.8f, 0, 0}, {50, 0, 0});
  choose_system(s, 0);
  EXPECT_EQ(stored_number(s.st.units), 0);
  EXPECT_NEAR(s.st.sim.stage_dia[0], 0.976376, 1e-6);
  EXPECT_NEAR(s.st.sim.stage_weight[0], 1.763696, 1e-6);
  EXPECT_EQ(s.f.stage_dia[0].text, "0.98");
  EXPECT_EQ(s.f.stage_weight[0].text, "1.76");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.f.menumes_n[i].checked, i == 0);
  for (const common::Label& l : s.f.in_label) EXPECT_EQ(l.caption, "in");
  for (const common::Label& l : s.f.wgt_label) EXPECT_EQ(l.caption, "oz");
  // Back again: close to, not exactly at, the values entered first.
  choose_system(s, 3);
  EXPECT_NEAR(s.st.sim.stage_dia[0], 24.8, 1e-3);
  // The two factors are not exact inverses: 0.976376 x 25.4 = 24.79995. The box still rounds that
  // to "24.8".
  EXPECT_NE(s.st.sim.stage_dia[0], 24.8f);
  EXPECT_EQ(s.f.stage_dia[0].text, "24.8");
  EXPECT_EQ(s.f.stage_weight[0].text, "50.0");
  for (const common::Label& l : s.f.wgt_label) EXPECT_EQ(l.caption, "gm");
  for (const common::Label& l : s.f.in_label) EXPECT_EQ(l.caption, "mm");
}

struct LegCase {
  int from, to;
  double dia_factor, weight_factor;  // the table's factors, written out
  const char* weight_label;
  const char* length_label;
};

// All twelve ordered pairs of different systems. Systems 0 and 1 both measure length in inches,
// hence a diameter factor of 1, and 0.0625 is 1/16 pound per ounce. Opposite factors are rounded
// separately, so a round trip drifts slightly: 2.54 x 0.3937 = 0.999998.
const LegCase kLegs[] = {
    {0, 1, 1, 0.0625, "lb", "in"},
    {0, 2, 2.54, 0.028349523, "kg", "cm"},
    {0, 3, 25.4, 28.349523, "gm", "mm"},
    {1, 0, 1, 16, "oz", "in"},
    {1, 2, 2.54, 0.453592388, "kg", "cm"},
    {1, 3, 25.4, 453.592388, "gm", "mm"},
    {2, 0, 0.3937, 35.27396211, "oz", "in"},
    {2, 1, 0.3937, 2.204622534, "lb", "in"},
    {2, 3, 10, 1000, "gm", "mm"},
    {3, 0, 0.03937, 0.0352739211, "oz", "in"},
    {3, 1, 0.03937, 0.00220462, "lb", "in"},
    {3, 2, 0.1, 0.001, "kg", "cm"},
};

class Leg : public ::testing::TestWithParam<LegCase> {};

// The middle row is zero and lies between two filled ones, so the conversion has to treat each row
// by itself and go on past an empty one.
TEST_P(Leg, ConvertsEveryRowAndComesBackClose) {
  const LegCase& c = GetParam();
  Session s;
  const std::array<float, 3> dia{2.5f, 0, 41.3f}, weight{12.0f, 0, 0.75f};
  enter_rows(s, c.from, dia, weight);
  choose_system(s, c.to);
  EXPECT_EQ(stored_number(s.st.units), c.to);
  for (int b = 0; b < 3; ++b) {
    // Compared exactly. The product is formed in double and rounded to float once; a factor first
    // cut down to float could give a different last bit.
    EXPECT_EQ(s.st.sim.stage_dia[b], static_cast<float>(dia[b] * c.dia_factor)) << b;
    EXPECT_EQ(s.st.sim.stage_weight[b], static_cast<float>(weight[b] * c.weight_factor)) << b;
  }
  // A zero stays zero and shows an empty box.
  EXPECT_EQ(s.f.stage_dia[1].text, "");
  EXPECT_EQ(s.f.stage_weight[1].text, "");
  EXPECT_EQ(s.f.wgt_label[0].caption, c.weight_label);
  EXPECT_EQ(s.f.in_label[0].caption, c.length_label);

  choose_system(s, c.from);
  for (int b = 0; b < 3; ++b) {
    // The allowance is relative to the value, so for the zero row it is 0 and the result must be
    // exactly zero again.
    EXPECT_NEAR(s.st.sim.stage_dia[b], dia[b], dia[b] * 1e-4) << b;
    EXPECT_NEAR(s.st.sim.stage_weight[b], weight[b], weight[b] * 1e-4) << b;
  }
}

// Names each case after its pair, such as from0to3, so a failure tells which conversion broke. The
// pairs are distinct, which keeps the test names unique as gtest requires.
INSTANTIATE_TEST_SUITE_P(AllPairs, Leg, ::testing::ValuesIn(kLegs), [](const auto& info) {
  return "from" + std::to_string(info.param.from) + "to" + std::to_string(info.param.to);
});

// Choosing the system already in use must not multiply anything, so the values are compared for
// exact equality with a copy taken beforehand.
TEST(MeasureIn, TheCheckedSystemChangesNoValue) {
  for (int system = 0; system < 4; ++system) {
    Session s;
    enter_rows(s, system, {24.8f, 1.3f, 0}, {50.5f, 0, 7});
    const SimRecord before = s.st.sim;
    choose_system(s, system);
    EXPECT_EQ(s.st.sim.stage_dia, before.stage_dia);
    EXPECT_EQ(s.st.sim.stage_weight, before.stage_weight);
    EXPECT_EQ(s.f.stage_dia[0].text, "24.8");
  }
}

TEST(MeasureIn, TheTotalWeightFollowsTheSystem) {
  Session s;
  enter_rows(s, 3, {0, 0, 0}, {50, 30, 0});
  // The old total, 50 + 30 in grams, is placed by hand; the command has to replace it along with
  // the rows.
  s.f.total_weight.caption = "80.0";
  choose_system(s, 0);
  EXPECT_EQ(s.f.total_weight.caption, "2.8");  // 1.76 + 1.06 as shown
}

// The state holds results in meters and seconds, and each caption is made from it anew. Walking
// through four systems in a row therefore adds no rounding: 100 m gives 328.1 feet twice and then
// 100.0 meters again.
TEST(MeasureIn, ResultPanelsShowTheSystemsUnits) {
  Session s;
  s.st.max_alt_m = 100;
  s.st.max_acc_mps2 = 80;
  s.st.max_vel_mps = 50;
  s.st.burnout_alt = 20;
  s.st.lrod_vel_mps = 10;
  // Any text marks a panel as showing a result, which makes the command rewrite it.
  for (common::Label* l : {&s.f.max_alt, &s.f.max_acc, &s.f.max_vel, &s.f.burnout})
    l->caption = "x";
  s.f.lrod_vel.caption = "";  // a panel showing nothing stays empty

  struct Expected {
    int system;
    const char *alt, *acc, *vel, *burnout;
  };
  const Expected table[] = {
      {0, "328.1 feet", "262.5 fps^2", "164.0 ft/sec", "65.6 feet"},
      {1, "328.1 feet", "262.5 fps^2", "111.7  MPH", "65.6 feet"},
      {2, "100.0 meters", "80.0 Mps^2", "50.0 M/sec", "20.0 meters"},
      {3, "100.0 meters", "80.0 Mps^2", "50.0 M/sec", "20.0 meters"},
  };
  for (const Expected& e : table) {
    choose_system(s, e.system);
    EXPECT_EQ(s.f.max_alt.caption, e.alt);
    EXPECT_EQ(s.f.max_acc.caption, e.acc);
    EXPECT_EQ(s.f.max_vel.caption, e.vel);
    EXPECT_EQ(s.f.burnout.caption, e.burnout);
    EXPECT_EQ(s.f.lrod_vel.caption, "");
  }
  // The launch rod speed does have a text in this system; its panel stayed empty above because it
  // was empty before, not for want of a value.
  EXPECT_EQ(result_text(s.st, ResultPanel::lrod_vel, measure_system_of(1)), "22.3  MPH");
}

// The state keeps 100 m throughout. In feet that is 328.08, shown without decimals as "328"; in
// meters the box shows one decimal. The dialog's box and label are updated although the dialog was
// never opened here.
TEST(MeasureIn, ElevationShowsInWholeFeetOrMeters) {
  Session s;
  s.st.sim.elevation = 100;
  choose_system(s, 1);
  EXPECT_EQ(s.program.props.elevlbl.caption, "feet");
  EXPECT_EQ(s.program.props.elevation.text, "328");
  choose_system(s, 2);
  EXPECT_EQ(s.program.props.elevlbl.caption, "meters");
  EXPECT_EQ(s.program.props.elevation.text, "100.0");
}

TEST(MeasureIn, TheMotorDescriptionFollowsTheSystem) {
  Session s;
  choose_system(s, 0);
  // rfind with position 0 tests for a prefix, so the rest of the description may be anything. 18
  // mm x 0.03937 = 0.71 in and 70 mm gives 2.76 in.
  EXPECT_EQ(s.f.motorcomments.caption.rfind("0.71x2.76\"", 0), 0u) << s.f.motorcomments.caption;
  choose_system(s, 2);
  EXPECT_EQ(s.f.motorcomments.caption.rfind("18x70mm", 0), 0u) << s.f.motorcomments.caption;
}

// The typed 50 is in the box but not yet in the state. The command has to make the box store it
// before converting, then write "1.76" and leave the focus where it was; converting first would
// miss the typed weight.
TEST(MeasureIn, AValueBeingTypedIsConvertedToo) {
  Session s;
  // The weight box stores what it holds when it loses the focus.
  s.f.stage_weight[0].on_lost_focus = [&s] {
    s.st.sim.stage_weight[0] = static_cast<float>(common::text_to_number(s.f.stage_weight[0].text));
  };
  s.f.set_focus(s.f.stage_weight[0]);
  s.f.stage_weight[0].text = "50";
  choose_system(s, 0);
  EXPECT_NEAR(s.st.sim.stage_weight[0], 1.763696, 1e-6);
  EXPECT_EQ(s.f.stage_weight[0].text, "1.76");
  EXPECT_EQ(s.f.focused(), &s.f.stage_weight[0]);
}

// The record as loaded and the window's current choices differ on purpose here. Changing units
// must convert the rows without reloading the rest from the record, which would bring back the
// 0.02 resolution, drop the typed comment and move the motor list.
TEST(MeasureIn, WithASimulationFileOpenTheWindowKeepsItsOwnChoices) {
  Session s;
  s.st.sim_path = "ROCKET.ZNL";
  s.st.sim.units = 3;
  s.st.sim.resolution = 0.02f;  // as the file had it
  s.st.sim.motor_file[0] = "MASTER";
  s.st.sim.motor_name[0] = "C6-5";
  s.st.sim.recnum[0] = 3;
  s.st.sim.num_motor[0] = 2;
  enter_rows(s, 3, {24.8f, 0, 0}, {50, 0, 0});
  s.st.resolution = 0.001f;  // chosen in the menu since
  s.f.comments.text = "typed, not yet stored";
  // The answer has to be queued before the motor file command below asks for it.
  s.platform.file_answers.push_back(
      common::FileChoice{s.dir.file("THRUST.MOT"), s.dir.str(), "THRUST.MOT"});
  common::dispatch::choose_menu(s.f.menumotor);
  // Counts from 0, so this is the second motor and the record label reads "2".
  s.select(1);

  choose_system(s, 1);
  EXPECT_EQ(stored_number(s.st.units), 1);
  EXPECT_EQ(s.f.stage_dia[0].text, "0.98");
  // 50 gm x 0.00220462 = 0.1102 lb.
  EXPECT_EQ(s.f.stage_weight[0].text, "0.11");
  EXPECT_EQ(s.f.num_motor[0].text, "2");
  EXPECT_EQ(s.f.motor[0].caption, "C6-5");
  EXPECT_EQ(s.st.resolution, 0.001f);
  EXPECT_TRUE(s.f.menures_n[3].checked);
  EXPECT_EQ(s.f.comments.text, "typed, not yet stored");
  // The list still shows THRUST and its second motor.
  EXPECT_EQ(s.st.motor_file, "THRUST");
  EXPECT_EQ(s.f.motorfile.caption, "THRUST");
  EXPECT_EQ(s.f.recnum.caption, "2");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.f.menumes_n[i].checked, i == 1);
}

// 1e36 lb x 453.592388 is about 4.5e38, above the largest float of about 3.4e38. The diameter
// alone would convert without trouble, yet it stays at 3 too: either all values and the system
// change, or none do.
TEST(MeasureIn, AValueTooLargeForTheNewSystemChangesNothing) {
  Session s;
  enter_rows(s, 1, {3, 0, 0}, {1e36f, 0, 0});
  choose_system(s, 3);
  // Stops the test here if the count is wrong, since the next lines index the first message.
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Convert Units");
  EXPECT_EQ(s.platform.messages[0].text, "# 6 - Overflow");
  EXPECT_EQ(stored_number(s.st.units), 1);
  EXPECT_EQ(s.st.sim.stage_weight[0], 1e36f);
  EXPECT_EQ(s.st.sim.stage_dia[0], 3.0f);
}

}  // namespace
}  // namespace zeniloft::selection_test
