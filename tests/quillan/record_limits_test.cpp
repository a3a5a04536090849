// SPDX-License-Identifier: GPL-3.0-or-later
// The editing rules at their limits: text fields of exactly the length a record holds
// and one character more, delays at the largest and one past, numbers at the largest
// 32-bit real, the figures of burns shorter and longer than a second, and the class
// letters up to the last one. Every refusal is checked as the user reads it, whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quillan/figures.h"
#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using test::three_motors;

// The refusals of the C6-5 record after one edit of its form, as the user reads them.
std::string refusals_after(const std::function<void(RecordForm&)>& edit) {
  const MotorRecord c = three_motors()[1];
  const RecordForm shown = form_from_record(c);
  RecordForm f = shown;
  edit(f);
  return refusal_text(build_record(c, shown, f).refusals);
}

TEST(RecordLimits, FieldsAtTheirLimitAndOnePast) {
  const struct {
    const char* name;
    std::function<void(RecordForm&)> edit;
    const char* refusals;  // "" when the record may be saved
  } cases[] = {
      {"designation of 10", [](RecordForm& f) { f.designation = "G40-10WXYZ"; }, ""},
      {"designation of 11", [](RecordForm& f) { f.designation = "G40-10WXYZ1"; },
       "Designation: at most 10 characters fit (11 given)"},
      {"designation of 10 between blanks", [](RecordForm& f) { f.designation = "  G40-10WXYZ  "; },
       ""},
      {"manufacturer of 15", [](RecordForm& f) { f.manufacturer = std::string(15, 'm'); }, ""},
      {"manufacturer of 16", [](RecordForm& f) { f.manufacturer = std::string(16, 'm'); },
       "Manufacturer: at most 15 characters fit (16 given)"},
      {"manufacturer of 20", [](RecordForm& f) { f.manufacturer = std::string(20, 'm'); },
       "Manufacturer: at most 15 characters fit (20 given)"},
      {"description of 80", [](RecordForm& f) { f.description = std::string(80, 'd'); }, ""},
      {"description of 81", [](RecordForm& f) { f.description = std::string(81, 'd'); },
       "Description: at most 80 characters fit (81 given)"},
      {"the longest delay", [](RecordForm& f) { f.delays = "32767"; }, ""},
      {"one second longer", [](RecordForm& f) { f.delays = "3-32768"; },
       "Delays: \"32768\" is not a delay in whole seconds (0 to 32767)"},
      {"five delays", [](RecordForm& f) { f.delays = "1-2-3-4-5"; }, ""},
      {"six delays", [](RecordForm& f) { f.delays = "1,2,3,4,5,6"; },
       "Delays: at most 5 delays fit a record (6 given)"},
      {"the largest real", [](RecordForm& f) { f.length = "3.4028234e38"; }, ""},
      {"past the largest real", [](RecordForm& f) { f.length = "3.41e38"; },
       "Length: 3.41e38 is too large"},
      {"propellant equal to the loaded mass", [](RecordForm& f) { f.prop_mass = "0.02"; }, ""},
      {"propellant past the loaded mass", [](RecordForm& f) { f.prop_mass = "0.021"; },
       "Propellant mass: 0.021 kg is more than the loaded mass 0.02 kg"},
      {"diameter 0 (unknown)", [](RecordForm& f) { f.diameter = "0"; }, ""},
      {"a time not after the one before", [](RecordForm& f) { f.rows[1].time = "0.1"; },
       "Time at sample 2: must be later than sample 1 (0.1 s)"},
      {"twenty samples ending at zero",
       [](RecordForm& f) {
         for (int i = 0; i < kCurveRows; ++i)
           f.rows[static_cast<std::size_t>(i)] = {std::to_string(i + 1),
                                                  i + 1 < kCurveRows ? "5" : "0"};
       },
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusals_after(c.edit), c.refusals) << c.name;
  }
}

// Average thrust is the total impulse over the burn time: equal to it only for a burn
// of one second, twice it for half a second, a third of it for three.
TEST(RecordLimits, FiguresOfBurnsShorterAndLongerThanASecond) {
  const struct {
    const char* name;
    std::array<CurveRow, 3> rows;
    float burn, peak, total, average;
    const char* klass;
  } cases[] = {
      {"one second", {{{"0.5", "10"}, {"0.75", "4"}, {"1", "0"}}}, 1.0f, 10.0f, 4.75f, 4.75f, "B"},
      {"half a second",
       {{{"0.1", "20"}, {"0.4", "20"}, {"0.5", "0"}}},
       0.5f,
       20.0f,
       8.0f,
       16.0f,
       "C"},
      {"three seconds",
       {{{"0.05", "60"}, {"2", "40"}, {"3", "0"}}},
       3.0f,
       60.0f,
       119.0f,
       119.0f / 3,
       "G"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordForm form;
    for (std::size_t k = 0; k < c.rows.size(); ++k) form.rows[k] = c.rows[k];
    std::string why = "stale";
    const std::optional<Figures> f = form_figures(form, &why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(why, "");
    EXPECT_FLOAT_EQ(f->burn_time_s, c.burn);
    EXPECT_FLOAT_EQ(f->peak_thrust_n, c.peak);
    EXPECT_FLOAT_EQ(f->total_impulse_ns, c.total);
    EXPECT_FLOAT_EQ(f->average_thrust_n, c.average);
    EXPECT_EQ(f->klass, c.klass);
  }
}

// Each letter's upper limit is twice the one before, up to Z at 2.5 x 2^25 N s.
TEST(RecordLimits, ClassLettersUpToTheLast) {
  const struct {
    double impulse;
    const char* klass;
  } cases[] = {
      {1e-9, "1/8A"},    {2.5, "A"},        {2.5000001, "B"},         {10.0, "C"},
      {10.0000001, "D"}, {20480.0, "N"},    {20480.5, "O"},           {41943040.0, "Y"},
      {41943040.5, "Z"}, {83886080.0, "Z"}, {83886080.5, "beyond Z"}, {-1.0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(impulse_class(c.impulse), c.klass) << c.impulse;
}

}  // namespace
}  // namespace quillan
