// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of the curve table as a whole: rows inserted and deleted, blocks pasted from a
// spreadsheet or a text, scaling to a total impulse, and thrust in pounds-force.
#include "quillan/curve_edit.h"

#include <gtest/gtest.h>

#include "quillan/figures.h"
#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using test::three_motors;

// Checks the edits that act on a motor's curve as a table of 20 rows of text, using the second
// sample motor as the usual starting point. Row edits, pastes and scaling change the form in
// place, or return false and can give the reason through an optional string. Parsing pasted text
// is a separate step that yields rows or an error, and unit conversion works on single thrust
// texts. This helper gathers the rows that are not empty, in order, so a comparison made with it
// does not show where gaps were.
std::vector<CurveRow> filled(const RecordForm& f) {
  std::vector<CurveRow> out;
  for (const CurveRow& r : f.rows)
    if (!r.empty()) out.push_back(r);
  return out;
}

TEST(CurveRows, InsertAndDeleteMoveTheRowsBelow) {
  RecordForm f = form_from_record(three_motors()[1]);  // 0.1/12, 0.5/6, 1/0
  ASSERT_TRUE(insert_row(f, 1));
  EXPECT_EQ(f.rows[0], (CurveRow{"0.1", "12"}));
  EXPECT_TRUE(f.rows[1].empty());
  EXPECT_EQ(f.rows[2], (CurveRow{"0.5", "6"}));
  EXPECT_EQ(f.rows[3], (CurveRow{"1", "0"}));
  // Deleting row 0 moves the blank row inserted above into its place: blank rows shift like filled
  // ones and are not closed up. The last row becomes blank again.
  ASSERT_TRUE(delete_row(f, 0));
  EXPECT_TRUE(f.rows[0].empty());
  EXPECT_EQ(f.rows[1], (CurveRow{"0.5", "6"}));
  EXPECT_TRUE(f.rows[19].empty());
  // Valid rows run from 0 to kCurveRows - 1, so kCurveRows itself is already out of range.
  EXPECT_FALSE(insert_row(f, -1));
  EXPECT_FALSE(insert_row(f, kCurveRows));
  EXPECT_FALSE(delete_row(f, kCurveRows));

  // A full table has no room: the last row would be lost.
  RecordForm full;
  for (int i = 0; i < kCurveRows; ++i) full.rows[static_cast<std::size_t>(i)] = {"1", "1"};
  std::string why;
  EXPECT_FALSE(insert_row(full, 3, &why));
  EXPECT_EQ(why, "All 20 rows are filled: delete one first.");
  EXPECT_EQ(full.rows[19], (CurveRow{"1", "1"}));
}

TEST(PastedPairs, ReadsTabsCommasAndBlanksAndSkipsAHeader) {
  // An empty error means the text was accepted; with an error, no rows are returned, even those
  // read before the bad line. The header flag stays set when an error follows. In "0.1 inf" the
  // thrust is not accepted as a number, so the only line counts as a header and no pairs remain.
  struct Case {
    const char* text;
    std::vector<CurveRow> rows;
    bool header;
    const char* error;
  };
  const Case cases[] = {
      {"0.1\t12\n0.5\t6\n1\t0\n", {{"0.1", "12"}, {"0.5", "6"}, {"1", "0"}}, false, ""},
      {"Time (s)\tThrust (N)\r\n0.1\t12\r\n1\t0\r\n", {{"0.1", "12"}, {"1", "0"}}, true, ""},
      {"time,thrust\n0.1,12\n1,0", {{"0.1", "12"}, {"1", "0"}}, true, ""},
      {"  0.1   12 \n\n   1  0  \n", {{"0.1", "12"}, {"1", "0"}}, false, ""},
      {"0.1;12\n1;0", {{"0.1", "12"}, {"1", "0"}}, false, ""},
      // spreadsheet rows carrying more columns give their first two
      {"0.1\t12\tnote\n1\t0\t", {{"0.1", "12"}, {"1", "0"}}, false, ""},
      {"1e-1\t1.2E1", {{"1e-1", "1.2E1"}}, false, ""},
      // a second line that is not a pair is an error, not another header
      {"t f\nx y\n0.1 12", {}, true, "Line 2 is not a time and a thrust: \"x y\""},
      {"0.1 12\n0.5\n1 0", {}, false, "Line 2 is not a time and a thrust: \"0.5\""},
      {"0.1 12\n0.5 six", {}, false, "Line 2 is not a time and a thrust: \"0.5 six\""},
      {"", {}, false, "The pasted text holds no time and thrust pairs."},
      {"header only\n", {}, true, "The pasted text holds no time and thrust pairs."},
      {"0.1 inf", {}, true, "The pasted text holds no time and thrust pairs."},
  };
  for (const Case& c : cases) {
    const PastedPairs p = parse_pasted_pairs(c.text);
    EXPECT_EQ(p.rows, c.rows) << c.text;
    EXPECT_EQ(p.header_skipped, c.header) << c.text;
    EXPECT_EQ(p.error, c.error) << c.text;
  }
}

TEST(PastedPairs, GoIntoTheTableFromTheCurrentRowWhenTheyFit) {
  RecordForm f = form_from_record(three_motors()[1]);
  // Pasting overwrites and does not insert: the three pairs take rows 1 to 3, replacing 0.5/6 and
  // 1/0, while row 0 stays.
  ASSERT_TRUE(paste_rows(f, 1, {{"0.4", "8"}, {"0.9", "3"}, {"1.2", "0"}}));
  EXPECT_EQ(filled(f),
            (std::vector<CurveRow>{{"0.1", "12"}, {"0.4", "8"}, {"0.9", "3"}, {"1.2", "0"}}));
  std::string why;
  // Index 18 plus 3 pairs would need 21 rows, so nothing is written, not even the pairs that would
  // fit. The message counts rows from 1 and so says 19. Two pairs end exactly at row 20 and are
  // taken.
  EXPECT_FALSE(paste_rows(f, 18, {{"1", "1"}, {"2", "1"}, {"3", "0"}}, &why));
  EXPECT_EQ(why, "3 pairs do not fit from row 19: the table has 20 rows.");
  EXPECT_TRUE(f.rows[18].empty());
  EXPECT_TRUE(paste_rows(f, 18, {{"1", "1"}, {"2", "1"}}));
}

TEST(ScaleToImpulse, MultipliesEveryThrustAndKeepsTheRest) {
  const RecordForm before = form_from_record(three_motors()[1]);  // 5.7 Ns
  RecordForm f = before;
  // The factor is 11.4 / 5.7 = 2, so 12 becomes 24, 6 becomes 12 and the closing 0 stays 0. Times
  // and masses are not scaled.
  ASSERT_TRUE(scale_to_impulse(f, 11.4));
  EXPECT_EQ(filled(f), (std::vector<CurveRow>{{"0.1", "24"}, {"0.5", "12"}, {"1", "0"}}));
  EXPECT_EQ(f.prop_mass, before.prop_mass);
  EXPECT_EQ(f.loaded_mass, before.loaded_mass);
  const std::optional<Figures> fig = form_figures(f);
  ASSERT_TRUE(fig);
  EXPECT_NEAR(fig->total_impulse_ns, 11.4, 1e-4);

  // NaN needs its own case because it compares false with everything, so a plain test for "0 or
  // less" would let it through. Each refusal must leave the whole form as it was.
  const std::pair<double, const char*> refused[] = {
      {0.0, "The total impulse must be a number above 0 Ns."},
      {-2.0, "The total impulse must be a number above 0 Ns."},
      {NAN, "The total impulse must be a number above 0 Ns."},
      {1e40, "A scaled thrust would be too large for a record."},
  };
  for (const auto& [target, text] : refused) {
    RecordForm g = before;
    std::string why;
    EXPECT_FALSE(scale_to_impulse(g, target, &why)) << target;
    EXPECT_EQ(why, text);
    EXPECT_EQ(g, before);
  }
  RecordForm bad = before;
  // Index 1 is reported as sample 2, since messages count from 1.
  bad.rows[1].thrust = "x";
  std::string why;
  EXPECT_FALSE(scale_to_impulse(bad, 10.0, &why));
  EXPECT_EQ(why, "The curve cannot be scaled: Thrust at sample 2: \"x\" is not a number");
}

// The form holds newtons, so only pounds-force is converted, at 4.4482216 N each. Converted text
// is rounded to seven significant digits: 10 lbf is 44.482216 N and is kept as "44.48222".
TEST(ThrustUnits, ShowAndTakePoundsForceAndKeepNewtons) {
  EXPECT_EQ(thrust_for_display("12", ThrustUnit::newton), "12");
  EXPECT_EQ(thrust_for_display("4.4482216", ThrustUnit::pound_force), "1");
  EXPECT_EQ(thrust_from_display("1", ThrustUnit::pound_force), "4.448222");
  EXPECT_EQ(thrust_from_display("10", ThrustUnit::pound_force), "44.48222");
  // Text that is not (yet) a number passes unchanged both ways.
  for (const char* t : {"", "x", "-", "1,5"}) {
    EXPECT_EQ(thrust_for_display(t, ThrustUnit::pound_force), t);
  }
  EXPECT_EQ(thrust_from_display("abc", ThrustUnit::pound_force), "abc");
  EXPECT_EQ(thrust_from_display("1e38", ThrustUnit::pound_force), "1e38");  // too large in N
  EXPECT_STREQ(unit_symbol(ThrustUnit::pound_force), "lbf");
}

}  // namespace
}  // namespace quillan
