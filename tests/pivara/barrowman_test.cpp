// SPDX-License-Identifier: GPL-3.0-or-later
// The Barrowman computation over field texts: a hand-checked reference rocket, each
// part, the validation order, the fin-count rule, faults and the Last column.
#include "pivara/barrowman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/format.h"

namespace pivara {
namespace {

// Reference rocket: ogive nose D = 1, L_N = 3; four straight fins X_F0 = 10, C_R = 2,
// C_T = 1, S = 1.5, X_R = 1, body diameter at the fins 1 (R = 0.5).
CalcInput reference_rocket() {
  // Fields hold text, as a user would type it. The conic, boat-tail and Last fields are left
  // alone, so a test that switches one of those parts on must fill its fields itself.
  CalcInput in;
  in.dia_nose = "1";
  in.len_nose = "3";
  in.num_fins = "4";
  in.dist_fins = "10";
  in.root = "2";
  in.tip = "1";
  in.span = "1.5";
  in.sweep = "1";
  in.dia_fins = "1";
  return in;
}

// caption() gives null for a label the calculation did not write. The placeholder keeps a skipped
// part apart from an empty caption and spares each check a null test.
std::string caption_or_unset(const CalcOutcome& out, const std::string& label) {
  const std::string* c = out.caption(label);
  return c ? *c : "<unset>";
}

// Checks the part functions on plain numbers, so a wrong formula shows here before the captions'
// rounding can hide it.
TEST(BarrowmanParts, ReferenceRocketByHand) {
  // Hand calculation, tolerance 1e-4.
  const double x_n = 0.466 * 3;                                             // 1.398
  const double l_f = std::sqrt(1.5 * 1.5 + (1 + 0.5 - 1) * (1 + 0.5 - 1));  // sqrt(2.5)
  // 4 * N * S^2 / D^2 is 36, and (2 * l_f / 3)^2 is 1.1111, so the force is 36 / (1 +
  // sqrt(2.1111)) = 14.676. It is the fins' force alone, before the body's interference factor.
  const double cn_f = 4 * 4 * 2.25 / (1 + std::sqrt(1 + std::pow(2 * l_f / 3, 2)));
  // Measured from the nose tip: 10 to the fins, 0.4444 from the sweep and 0.3889 from the chords,
  // 10.8333 in all.
  const double x_f = 10 + 1 * (2 + 2) / 9.0 + (3 - 2.0 / 3.0) / 6;
  EXPECT_NEAR(nose_cp(2, 3), x_n, 1e-12);
  EXPECT_NEAR(mid_chord_length(2, 1, 1.5, 1), 1.5811, 1e-4);
  const PartForce fins = straight_fins(4, 1, 10, 2, 1, 1.5, 1, l_f);
  EXPECT_NEAR(fins.cn, cn_f, 1e-9);
  EXPECT_NEAR(fins.cn, 14.676, 1e-3);
  EXPECT_NEAR(fins.x, x_f, 1e-6);  // the single-precision 1/6 moves it by ~1e-8
  EXPECT_NEAR(fins.x, 10.8333, 1e-4);
  // The factor is 1 + 0.5 / (1.5 + 0.5) = 1.25. The flag halves only the part above 1, which gives
  // 1.125.
  EXPECT_FLOAT_EQ(interference_factor(false, 0.5, 1.5), 1.25f);
  EXPECT_FLOAT_EQ(interference_factor(true, 0.5, 1.5), 1.125f);
}

// The same rocket as text. The fin force is 14.676 * 1.25 = 18.345, the nose adds 2 for a total of
// 20.345, and the CP is (2 * 1.398 + 18.345 * 10.8333) / 20.345 = 9.906. Captions keep two
// decimals at most and drop trailing zeros but not the point, hence "2.".
TEST(BarrowmanCalc, ReferenceRocketCaptions) {
  const CalcOutcome out = barrowman_calc(reference_rocket(), Configuration{});
  EXPECT_EQ(out.stop, CalcOutcome::Stop::none);
  EXPECT_EQ(caption_or_unset(out, "cp_nose"), "1.4");
  EXPECT_EQ(caption_or_unset(out, "force_nose"), "2.");
  EXPECT_EQ(caption_or_unset(out, "length"), "1.58");
  // Counted from the front of the fins, 10.8333 - 10, while cp_model counts from the nose tip. A
  // value below 1 has no leading zero.
  EXPECT_EQ(caption_or_unset(out, "cp_fins"), ".83");
  EXPECT_EQ(caption_or_unset(out, "force_fins"), "18.35");
  EXPECT_EQ(caption_or_unset(out, "cp_model"), "9.91");
  EXPECT_EQ(caption_or_unset(out, "cp_last"), "9.91");
  EXPECT_EQ(caption_or_unset(out, "force_last"), "20.35");
  // Parts that are switched off get no caption at all, not an empty one.
  EXPECT_EQ(out.caption("cp_conic"), nullptr);
  EXPECT_EQ(out.caption("cp_tail"), nullptr);
}

// The fins are the only part left, so the model's CP is their own 10.8333 and the total force
// lacks the nose's 2.
TEST(BarrowmanCalc, NoNoseGivesTheFinCpFromTheTip) {
  Configuration config;
  config.nose_type = 0;
  CalcInput in = reference_rocket();
  in.len_nose.clear();  // not read without a nose
  const CalcOutcome out = barrowman_calc(in, config);
  EXPECT_EQ(out.stop, CalcOutcome::Stop::none);
  EXPECT_EQ(out.caption("cp_nose"), nullptr);
  EXPECT_EQ(caption_or_unset(out, "cp_model"), "10.83");
  EXPECT_EQ(caption_or_unset(out, "force_last"), "18.35");
}

// The length caption is the mid-chord line of straight fins, so rounded fins must not write it.
// The force shown is 15.106 * 1.25 = 18.88 and the CP offset 10.576 - 10 = .58.
TEST(BarrowmanCalc, RoundedFinsLeaveLengthAlone) {
  Configuration config;
  config.fin_type = 1;
  CalcInput in = reference_rocket();
  in.tip.clear();  // not read for rounded fins
  in.sweep.clear();
  const PartForce fins = rounded_fins(4, 1, 10, 2, 1.5);
  EXPECT_NEAR(fins.cn, 15.106, 1e-3);
  EXPECT_NEAR(fins.x, 10.576, 1e-12);
  const CalcOutcome out = barrowman_calc(in, config);
  EXPECT_EQ(out.stop, CalcOutcome::Stop::none);
  EXPECT_EQ(out.caption("length"), nullptr);
  EXPECT_EQ(caption_or_unset(out, "cp_fins"), ".58");
  EXPECT_EQ(caption_or_unset(out, "force_fins"), "18.88");
}

// Two thirds in single precision lies slightly above the true value, so a length of 3 gives about
// 2.00000006. A change to double precision would break the EXPECT_NE, though the caption would
// still read "2.". Type 3 puts the CP at half the length, 1.5.
TEST(BarrowmanCalc, ConeNoseUsesSinglePrecisionTwoThirds) {
  const double x = nose_cp(1, 3);
  EXPECT_NE(x, 2.0);
  EXPECT_NEAR(x, 2.0000001, 1e-7);
  Configuration config;
  config.nose_type = 1;
  EXPECT_EQ(caption_or_unset(barrowman_calc(reference_rocket(), config), "cp_nose"), "2.");
  config.nose_type = 3;
  EXPECT_EQ(caption_or_unset(barrowman_calc(reference_rocket(), config), "cp_nose"), "1.5");
}

TEST(BarrowmanCalc, ConicSectionBothWays) {
  Configuration config;
  config.conic_type = 2;
  CalcInput in = reference_rocket();
  in.top_conic = "1";
  in.bot_conic = "1.5";
  in.len_conic = "2";
  in.dist_conic = "5";
  // The force is 2 * (1.5^2 - 1^2) = 2.5. With r = 1 / 1.5 the CP lies 2 / 3 * (1 + (1 - r) / (1 -
  // r^2)) = 0.6667 * 1.6 = 1.0667 behind the section's front.
  const PartForce conic = transition_part(1, 1, 1.5, 2, 5);
  EXPECT_NEAR(conic.cn, 2.5, 1e-12);
  EXPECT_NEAR(conic.x - 5, 1.0667, 1e-4);
  CalcOutcome out = barrowman_calc(in, config);
  EXPECT_EQ(caption_or_unset(out, "cp_conic"), "1.07");
  EXPECT_EQ(caption_or_unset(out, "force_conic"), "2.5");

  // The sign of the force comes from the diameters and not from the chosen type: narrowing from
  // 1.5 to 1 gives -2.5 even as an expanding section.
  std::swap(in.top_conic, in.bot_conic);
  config.conic_type = 1;  // expanding computes the same way
  out = barrowman_calc(in, config);
  EXPECT_EQ(caption_or_unset(out, "force_conic"), "-2.5");
}

// Every part switched on and every field filled; each row empties one field.
TEST(BarrowmanCalc, EachMissingValueHasItsMessageAndField) {
  // fin_type stays 0 because rounded fins do not read tip and sweep, and those two rows could then
  // never stop the calculation.
  Configuration config{1, 1, 0, 1};
  CalcInput full = reference_rocket();
  full.top_conic = "1";
  full.bot_conic = "1.5";
  full.len_conic = "2";
  full.dist_conic = "5";
  full.top_tail = "1";
  full.bot_tail = "0.8";
  full.len_tail = "1";
  full.dist_tail = "12";
  // If the full input already stopped, the rows below would say nothing about the field they
  // empty, so the test ends here.
  ASSERT_EQ(barrowman_calc(full, config).stop, CalcOutcome::Stop::none);

  // The member pointer lets one loop empty any field, while name is the text expected in focus.
  struct Row {
    std::string CalcInput::*field;
    const char* name;
    const char* message;
  };
  const Row rows[] = {
      {&CalcInput::dia_nose, "dia_nose", "Nose diameter required!"},
      {&CalcInput::len_nose, "len_nose", "Nose length required!"},
      {&CalcInput::top_conic, "top_conic", "CS top diameter required!"},
      {&CalcInput::bot_conic, "bot_conic", "CS bottom diameter required!"},
      {&CalcInput::len_conic, "len_conic", "CS length required!"},
      {&CalcInput::dist_conic, "dist_conic", "CS distance from nose required!"},
      {&CalcInput::num_fins, "num_fins", "Number of fins required!"},
      {&CalcInput::dist_fins, "dist_fins", "Fin distance from nose required!"},
      {&CalcInput::root, "root", "Fin root size required!"},
      {&CalcInput::span, "span", "Fin span size required!"},
      {&CalcInput::dia_fins, "dia_fins", "Diameter of body at fins required!"},
      {&CalcInput::tip, "tip", "Fin tip size required!"},
      {&CalcInput::sweep, "sweep", "Fin sweep amount required"},
      {&CalcInput::top_tail, "top_tail", "BT top diameter required!"},
      {&CalcInput::bot_tail, "bot_tail", "BT bottom diameter required!"},
      {&CalcInput::len_tail, "len_tail", "BT length required!"},
      {&CalcInput::dist_tail, "dist_tail", "BT distance from nose required!"},
  };
  // Anything that does not read as a number above zero counts as missing, so a typed zero or
  // negative size gives the same message as an empty field.
  for (const char* empty : {"", "0", ".", "0.00", "abc", "-3"}) {
    for (const Row& row : rows) {
      // A fresh copy for each row keeps a single field empty at a time; otherwise an earlier row's
      // field would be reported instead.
      CalcInput in = full;
      in.*row.field = empty;
      const CalcOutcome out = barrowman_calc(in, config);
      EXPECT_EQ(out.stop, CalcOutcome::Stop::missing_value) << row.name << " '" << empty << "'";
      EXPECT_EQ(out.focus, row.name);
      EXPECT_EQ(out.comment, row.message);
      EXPECT_EQ(out.caption("cp_model"), nullptr) << row.name;
    }
  }
}

TEST(BarrowmanCalc, TheFirstMissingValueWins) {
  // Everything empty: the reference diameter is asked for even without a nose.
  Configuration config{0, 1, 0, 1};
  // The forces are relative to the nose diameter, so it is needed by the other parts too.
  EXPECT_EQ(barrowman_calc(CalcInput{}, config).comment, "Nose diameter required!");
  CalcInput in;
  in.dia_nose = "1";
  EXPECT_EQ(barrowman_calc(in, config).comment, "CS top diameter required!");
  // With the conic section off as well, the fins come next; the nose length is passed over because
  // there is no nose.
  config.conic_type = 0;
  EXPECT_EQ(barrowman_calc(in, config).comment, "Number of fins required!");
}

// Captions are written part by part, and a stop does not take them back. The model and Last
// captions need the sum over the parts, so they stay unset.
TEST(BarrowmanCalc, ResultsOfEarlierPartsStayWhenALaterValueIsMissing) {
  Configuration config;
  config.boat_tail = 1;
  const CalcOutcome out = barrowman_calc(reference_rocket(), config);
  EXPECT_EQ(out.comment, "BT top diameter required!");
  EXPECT_EQ(caption_or_unset(out, "cp_nose"), "1.4");
  EXPECT_EQ(caption_or_unset(out, "length"), "1.58");
  EXPECT_EQ(caption_or_unset(out, "force_fins"), "18.35");
  EXPECT_EQ(out.caption("cp_model"), nullptr);
  EXPECT_EQ(out.caption("cp_last"), nullptr);
  EXPECT_EQ(out.caption("force_last"), nullptr);
}

TEST(BarrowmanCalc, FinCounts) {
  struct Row {
    const char* text;
    CalcOutcome::Stop stop;
  };
  // The text is judged as a whole number: "34" is refused though 3 and 4 are both supported, and
  // "04" passes. Zero counts as a missing value, not as a bad count.
  const Row rows[] = {{"5", CalcOutcome::Stop::fin_count},    {"2", CalcOutcome::Stop::fin_count},
                      {"7", CalcOutcome::Stop::fin_count},    {"34", CalcOutcome::Stop::fin_count},
                      {"1", CalcOutcome::Stop::fin_count},    {"3", CalcOutcome::Stop::none},
                      {"04", CalcOutcome::Stop::none},        {"6", CalcOutcome::Stop::none},
                      {"0", CalcOutcome::Stop::missing_value}};
  for (const Row& row : rows) {
    CalcInput in = reference_rocket();
    in.num_fins = row.text;
    const CalcOutcome out = barrowman_calc(in, Configuration{});
    EXPECT_EQ(out.stop, row.stop) << row.text;
    if (row.stop == CalcOutcome::Stop::fin_count) {
      EXPECT_EQ(out.focus, "num_fins");
      // The comment is left empty for this stop; the window reports it in a message box instead.
      EXPECT_TRUE(out.comment.empty());
    }
  }
  // "04" is four fins.
  CalcInput in = reference_rocket();
  in.num_fins = "04";
  EXPECT_EQ(caption_or_unset(barrowman_calc(in, Configuration{}), "force_fins"), "18.35");
}

// Six fins take 1.125 where three or four take 1.25. The force is 54 / 2.453 * 1.125 = 24.77,
// rounded to single precision before it is formatted.
TEST(BarrowmanCalc, SixFinsUseTheHalvedInterference) {
  CalcInput in = reference_rocket();
  in.num_fins = "6";
  const double l_f = std::sqrt(2.5);
  const double cn_f = 4 * 6 * 2.25 / (1 + std::sqrt(1 + std::pow(2 * l_f / 3, 2)));
  const float cn_fb = static_cast<float>(1.125 * cn_f);
  EXPECT_EQ(caption_or_unset(barrowman_calc(in, Configuration{}), "force_fins"),
            common::format_number(cn_fb, "##.##"));
}

TEST(BarrowmanCalc, ArithmeticFaultsAreReportedAfterEarlierResults) {
  // Equal conic diameters: (1 - r)/(1 - r^2) divides by zero.
  Configuration config;
  // The section has to be switched on, or the equal diameters would not be read and nothing would
  // fault.
  config.conic_type = 1;
  CalcInput in = reference_rocket();
  in.top_conic = "1.5";
  in.bot_conic = "1.5";
  in.len_conic = "2";
  in.dist_conic = "5";
  CalcOutcome out = barrowman_calc(in, config);
  EXPECT_EQ(out.stop, CalcOutcome::Stop::fault);
  // 11 is division by zero. The nose comes before the conic section, so its caption is already
  // written.
  EXPECT_EQ(out.error_number, 11);
  EXPECT_EQ(caption_or_unset(out, "cp_nose"), "1.4");
  EXPECT_EQ(out.caption("cp_conic"), nullptr);

  // Equal boat-tail diameters, after the fins.
  config = Configuration{};
  config.boat_tail = 1;
  in = reference_rocket();
  in.top_tail = in.bot_tail = "0.7";
  in.len_tail = "1";
  in.dist_tail = "12";
  out = barrowman_calc(in, config);
  EXPECT_EQ(out.error_number, 11);
  EXPECT_EQ(caption_or_unset(out, "force_fins"), "18.35");

  // A number too large for any real.
  in = reference_rocket();
  // 1 followed by 400 zeros is beyond the range of a double, so reading the field faults with 6
  // and not with a missing value.
  in.len_nose = "1" + std::string(400, '0');
  out = barrowman_calc(in, Configuration{});
  EXPECT_EQ(out.stop, CalcOutcome::Stop::fault);
  EXPECT_EQ(out.error_number, 6);
}

// The sum must be exactly zero, so the sizes are picked to give whole numbers: l_f^2 = 9 + 9 = 18,
// (2 * l_f / 3)^2 = 8, and 144 / (1 + sqrt(9)) = 36.
TEST(BarrowmanCalc, TotalForceOfZeroIsADivisionByZero) {
  // Straight fins chosen so that CN_F = 36 exactly, K = 1.25: CN_Fb = 45; with the
  // nose that is 47, which a Last force of -47 cancels.
  CalcInput in;
  in.dia_nose = "1";
  in.len_nose = "3";
  in.num_fins = "4";
  in.dist_fins = "10";
  in.root = "2";
  in.tip = "1";
  in.span = "3";
  in.sweep = "3.5";
  in.dia_fins = "2";
  in.include_last = true;
  in.cp_last = "5";
  in.force_last = "-47";
  const CalcOutcome out = barrowman_calc(in, Configuration{});
  EXPECT_EQ(caption_or_unset(out, "force_fins"), "45.");
  EXPECT_EQ(out.stop, CalcOutcome::Stop::fault);
  EXPECT_EQ(out.error_number, 11);
}

TEST(BarrowmanCalc, IncludeLast) {
  CalcInput in = reference_rocket();
  in.include_last = true;
  // Empty Last column: the same as not including it.
  EXPECT_EQ(caption_or_unset(barrowman_calc(in, Configuration{}), "cp_model"), "9.91");

  // The displayed (rounded) last pair is folded in.
  in.cp_last = "9.91";
  // The pair acts as one more part, with its force applied at its CP. Its rounded text is what
  // counts, so 20.35 goes in and not 20.345.
  in.force_last = "20.35";
  const CalcOutcome once = barrowman_calc(reference_rocket(), Configuration{});
  const CalcOutcome twice = barrowman_calc(in, Configuration{});
  EXPECT_EQ(caption_or_unset(twice, "force_last"), "40.7");  // 20.35 + 20.345
  // X = (20.35 * 9.91f + 20.345 * 9.906) / 40.695
  EXPECT_EQ(caption_or_unset(twice, "cp_model"), "9.91");
  EXPECT_EQ(caption_or_unset(once, "cp_model"), "9.91");

  // Unchecked, the captions are ignored.
  in.include_last = false;
  EXPECT_EQ(caption_or_unset(barrowman_calc(in, Configuration{}), "force_last"), "20.35");

  // A negative last force keeps its sign when read back.
  in.include_last = true;
  in.cp_last = "2.";
  in.force_last = "-.35";
  // 20.345 - 0.35 = 19.995, which rounds to "20."; with the sign lost it would be "20.7".
  EXPECT_EQ(caption_or_unset(barrowman_calc(in, Configuration{}), "force_last"), "20.");
}

}  // namespace
}  // namespace pivara
