// SPDX-License-Identifier: GPL-3.0-or-later
// The editing rules: a record shown as a form, the form turned back into a record, and
// every refusal that keeps a record the simulator cannot fly out of the file.
#include "quillan/record_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "quillan/figures.h"
#include "tests/quillan/quillan_test_support.h"
#include "zeniloft/core/motors/eng_import.h"

namespace quillan {
namespace {

using test::three_motors;

// Form rows count from 0 and record samples from 1, so rows[0] shows curve sample 1.
TEST(RecordForm, ShowsTheFieldsAndTheCurveUpToItsEndSample) {
  MotorRecord g = three_motors()[2];
  g.curve_time[4] = 9.0f;  // after the end sample: the simulator never reads it
  g.curve_thrust[4] = 5.0f;
  // Encoding and decoding once gives the text fields the padding they have in a file, which the
  // form then has to strip.
  const RecordForm f =
      form_from_record(zeniloft::decode_motor_record(zeniloft::encode_motor_record(g)));
  EXPECT_EQ(f.designation, "G40-10W");  // padding removed
  EXPECT_EQ(f.manufacturer, "AeroTech");
  EXPECT_EQ(f.diameter, "29");
  EXPECT_EQ(f.length, "124");
  EXPECT_EQ(f.delays, "4-7-10");
  EXPECT_EQ(f.prop_mass, "0.0623");
  EXPECT_EQ(f.loaded_mass, "0.123");
  EXPECT_EQ(f.description, "White Lightning");
  EXPECT_EQ(f.rows[0], (CurveRow{"0.05", "60"}));
  EXPECT_EQ(f.rows[2], (CurveRow{"3", "0"}));
  // Sample 4 does hold values in the record, but it lies behind the end sample and so stays out of
  // the form.
  EXPECT_TRUE(f.rows[3].empty());

  g.plugged = "Plugged";
  g.delays = {};
  EXPECT_EQ(form_from_record(g).delays, "P");
  // A plugged motor that also has delays shows both, with the P last.
  g.delays = {6, 0, 0, 0, 0};
  EXPECT_EQ(form_from_record(g).delays, "6-P");
}

TEST(RecordForm, AnUntouchedFormGivesBackTheSameBytes) {
  // Bytes this program never interprets, samples after the end and padding all survive.
  MotorRecord r = three_motors()[1];
  r.unread_205[0] = 'x';
  r.unread_515[50] = 0x7f;
  // Slot 0 is not part of the curve, and slot 5 below lies behind the end at sample 3. The form
  // shows neither, so both can only survive by being carried over from the stored record.
  r.curve_time[0] = 123.0f;
  r.curve_time[5] = 4.0f;
  // The form shows this name without its leading blanks. Writing the shown text back would shift
  // the bytes, so an unedited field has to keep what was stored.
  r.name = "  C6-5";
  // The round trip through bytes comes first, so that the comparison is between two records as
  // they stand in a file.
  const MotorRecord stored = zeniloft::decode_motor_record(zeniloft::encode_motor_record(r));
  const RecordForm shown = form_from_record(stored);
  // The second argument is the form as first shown and the third the form as it is now. Passing
  // the same one twice means that nothing was edited.
  const BuiltRecord b = build_record(stored, shown, shown);
  ASSERT_TRUE(b.ok()) << refusal_text(b.refusals);
  EXPECT_EQ(zeniloft::encode_motor_record(b.rec), zeniloft::encode_motor_record(stored));
}

TEST(RecordForm, EveryCatalogueMotorPassesTheRulesUntouched) {
  std::vector<std::string> files;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/data/motors")) {
    if (e.path().extension() == ".eng") files.push_back(e.path().string());
  }
  // An empty directory would otherwise let the test pass without checking a motor.
  ASSERT_FALSE(files.empty());
  std::vector<unsigned char> bytes;
  zeniloft::append_eng_files(files, bytes);
  const std::size_t n = bytes.size() / zeniloft::kMotorRecordSize;
  // A file may hold several motors, so the count can exceed the number of files but must not fall
  // below it.
  ASSERT_GE(n, files.size());
  for (std::size_t i = 0; i < n; ++i) {
    const MotorRecord rec = zeniloft::decode_motor_record(
        bytes.data() + i * zeniloft::kMotorRecordSize, zeniloft::kMotorRecordSize);
    const RecordForm shown = form_from_record(rec);
    const BuiltRecord b = build_record(rec, shown, shown);
    EXPECT_TRUE(b.ok()) << rec.name << ": " << refusal_text(b.refusals);
  }
}

TEST(RecordForm, EditsReachTheRecord) {
  const MotorRecord c = three_motors()[1];
  const RecordForm shown = form_from_record(c);
  RecordForm f = shown;
  f.designation = " C6-7 ";
  f.manufacturer = "Quest";
  f.diameter = "18.5";
  // Commas, blanks and dashes all separate delays, and a closing P sets the plugged mark without
  // taking up one of the five places.
  f.delays = "3, 5 ,7-P";
  f.prop_mass = "0.0108";
  f.loaded_mass = "0.0243";
  f.description = "Black powder, long burn";
  f.rows[1] = {"0.2", "14.5"};  // the peak moves
  // This row was the end sample. Once it has thrust, the curve needs a new end, which the next row
  // supplies as sample 4.
  f.rows[2] = {"1.25", "2"};
  f.rows[3] = {"1.85", "0"};
  const BuiltRecord b = build_record(c, shown, f);
  ASSERT_TRUE(b.ok()) << refusal_text(b.refusals);
  EXPECT_EQ(b.rec.name, "C6-7");
  EXPECT_EQ(b.rec.mfg, "Quest");
  EXPECT_EQ(b.rec.dia_mm, 18.5f);
  // The length was not edited and keeps its value.
  EXPECT_EQ(b.rec.len_mm, 70.0f);
  EXPECT_EQ(b.rec.delays, (std::array<int16_t, 5>{3, 5, 7, 0, 0}));
  EXPECT_EQ(b.rec.plugged, "plugged");
  EXPECT_EQ(b.rec.prop_weight, 0.0108f);
  EXPECT_EQ(b.rec.total_weight, 0.0243f);
  EXPECT_EQ(b.rec.comments, "Black powder, long burn");
  EXPECT_EQ(b.rec.curve_thrust[2], 14.5f);
  EXPECT_EQ(b.rec.curve_time[4], 1.85f);
  EXPECT_EQ(b.rec.curve_thrust[4], 0.0f);
  // The slot behind the new end sample stays zero.
  EXPECT_EQ(b.rec.curve_time[5], 0.0f);

  // A curve may use all 20 rows: 19 samples with thrust and the end sample.
  RecordForm full = shown;
  // Times run from 0.1 to 2.0 s, and only the last row has zero thrust, so the curve fills the
  // form exactly.
  for (int i = 0; i < kCurveRows; ++i) {
    full.rows[static_cast<std::size_t>(i)] = {std::to_string(0.1 * (i + 1)),
                                              i + 1 < kCurveRows ? "5" : "0"};
  }
  const BuiltRecord b20 = build_record(c, shown, full);
  EXPECT_TRUE(b20.ok()) << refusal_text(b20.refusals);
  EXPECT_EQ(b20.rec.curve_thrust[20], 0.0f);
}

// Each row: what the user types, and the refusal that must name the field and why.
struct RefusalCase {
  const char* what;
  // Applied to a fresh copy of a valid form, so the edit is the only cause of a refusal.
  std::function<void(RecordForm&)> edit;
  const char* field;
  const char* reason;  // a part of the reason
};

// The edits start from the C6-5 form: samples at 0.1, 0.5 and 1 s, the last with zero thrust, and
// a loaded mass of 0.02 kg. That is why a propellant mass of 0.05 is too much, and why a time of
// 0.05 at sample 2 falls before sample 1.
TEST(RecordForm, RefusesWhatTheSimulatorCannotReadOrFly) {
  const RefusalCase cases[] = {
      {"empty designation", [](RecordForm& f) { f.designation = "  "; }, "Designation",
       "must not be empty"},
      {"long designation", [](RecordForm& f) { f.designation = "G40-10W-XYZ"; }, "Designation",
       "at most 10"},
      {"long manufacturer", [](RecordForm& f) { f.manufacturer = "Sixteen letters!"; },
       "Manufacturer", "at most 15"},
      {"long description", [](RecordForm& f) { f.description = std::string(81, 'x'); },
       "Description", "at most 80"},
      {"diameter not a number", [](RecordForm& f) { f.diameter = "18mm"; }, "Diameter",
       "not a number"},
      {"negative diameter", [](RecordForm& f) { f.diameter = "-18"; }, "Diameter",
       "0 (unknown) or more"},
      {"length beyond a real", [](RecordForm& f) { f.length = "1e40"; }, "Length", "too large"},
      {"empty length", [](RecordForm& f) { f.length = ""; }, "Length", "is empty"},
      {"delay not a number", [](RecordForm& f) { f.delays = "3-five"; }, "Delays",
       "\"five\" is not a delay"},
      {"six delays", [](RecordForm& f) { f.delays = "1-2-3-4-5-6"; }, "Delays", "at most 5"},
      {"zero propellant", [](RecordForm& f) { f.prop_mass = "0"; }, "Propellant mass",
       "more than 0 kg"},
      {"negative loaded mass", [](RecordForm& f) { f.loaded_mass = "-0.02"; }, "Loaded mass",
       "more than 0 kg"},
      {"propellant above loaded", [](RecordForm& f) { f.prop_mass = "0.05"; }, "Propellant mass",
       "more than the loaded mass 0.02 kg"},
      {"first sample at ignition", [](RecordForm& f) { f.rows[0].time = "0"; }, "Time at sample 1",
       "after ignition"},
      {"time going back", [](RecordForm& f) { f.rows[1].time = "0.05"; }, "Time at sample 2",
       "later than sample 1 (0.1 s)"},
      {"equal times", [](RecordForm& f) { f.rows[2].time = "0.5"; }, "Time at sample 3",
       "later than sample 2"},
      {"negative thrust", [](RecordForm& f) { f.rows[1].thrust = "-6"; }, "Thrust at sample 2",
       "must not be negative"},
      {"thrust not a number", [](RecordForm& f) { f.rows[0].thrust = "nan"; }, "Thrust at sample 1",
       "not a number"},
      {"time missing", [](RecordForm& f) { f.rows[1].time = ""; }, "Time at sample 2", "is empty"},
      {"zero inside the burn", [](RecordForm& f) { f.rows[1].thrust = "0"; }, "Thrust at sample 2",
       "would end the curve here"},
      {"no end sample", [](RecordForm& f) { f.rows[2].thrust = "1"; }, "Thrust at sample 3",
       "zero-thrust end sample"},
      {"row left empty",
       [](RecordForm& f) {
         // Sample 5 becomes the end and sample 3 is given thrust below, as its zero would
         // otherwise already end the curve. Sample 4 is then a gap between two filled rows.
         f.rows[4] = {"2", "0"};
         f.rows[2] = {"1.5", "1"};
       },
       "Sample 4", "empty row inside the curve"},
      {"no curve at all", [](RecordForm& f) { f.rows = {}; }, "Thrust curve",
       "no sample has thrust"},
      {"only the end sample",
       [](RecordForm& f) {
         f.rows = {};
         f.rows[0] = {"1", "0"};
       },
       "Thrust curve", "no sample has thrust"},
      {"impulse beyond a real",
       [](RecordForm& f) {
         // Each number fits a float on its own, but the impulse does not: 1.5e68 + 3e68 + 1.5e68 =
         // 6e68 Ns, far above the float limit of about 3.4e38. The refusal therefore names the
         // curve as a whole and not one sample.
         f.rows[0] = {"1e30", "3e38"};
         f.rows[1] = {"2e30", "3e38"};
         f.rows[2] = {"3e30", "0"};
       },
       "Thrust curve", "cannot be flown"},
      {"twenty samples with thrust",
       [](RecordForm& f) {
         // All 20 rows have thrust, so no row is left for the end sample and the refusal falls on
         // the last one.
         for (int i = 0; i < kCurveRows; ++i)
           f.rows[static_cast<std::size_t>(i)] = {std::to_string(i + 1), "5"};
       },
       "Thrust at sample 20", "zero-thrust end sample"},
  };
  const MotorRecord c = three_motors()[1];
  const RecordForm shown = form_from_record(c);
  for (const RefusalCase& k : cases) {
    RecordForm f = shown;
    k.edit(f);
    const BuiltRecord b = build_record(c, shown, f);
    bool found = false;
    // One edit may raise more than one refusal, so it is enough that one of them names the
    // expected field and contains the expected part of the reason.
    for (const Refusal& r : b.refusals) {
      found = found || (r.field == k.field && r.reason.find(k.reason) != std::string::npos);
    }
    EXPECT_TRUE(found) << k.what << ": got \"" << refusal_text(b.refusals) << "\"";
    EXPECT_FALSE(b.ok()) << k.what;
  }
}

// Here the record is checked directly, without a form, as happens with one that is already in a
// file.
TEST(RecordForm, ARecordWithoutEndSampleIsRefusedAsItIs) {
  MotorRecord r = three_motors()[0];
  for (int j = 1; j <= 20; ++j) {
    // The times rise steadily, so the missing end sample is the only thing to refuse and the list
    // holds exactly one entry.
    r.curve_time[j] = 0.1f * static_cast<float>(j);
    r.curve_thrust[j] = 4.0f;
  }
  const std::vector<Refusal> refusals = check_record(r);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].text(), "Thrust curve: needs a zero-thrust end sample within 20 samples");
}

TEST(Figures, AsZeniloftComputesThemWithTheClassLetter) {
  MotorRecord c = three_motors()[1];  // (0.1, 12), (0.5, 6), (1.0, 0): 5.7 Ns
  // Starts with some text in it, to show that a success empties the reason.
  std::string why = "stale";
  const std::optional<Figures> f = form_figures(form_from_record(c), &why);
  ASSERT_TRUE(f);
  EXPECT_FLOAT_EQ(f->burn_time_s, 1.0f);
  EXPECT_FLOAT_EQ(f->peak_thrust_n, 12.0f);
  // From ignition at zero thrust the trapezoids give 0.6 + 3.6 + 1.5 = 5.7 Ns. The burn lasts 1 s,
  // so the average thrust is the same number, and 5.7 lies in class C, which runs from above 5 to
  // 10.
  EXPECT_FLOAT_EQ(f->total_impulse_ns, 5.7f);
  EXPECT_FLOAT_EQ(f->average_thrust_n, 5.7f);
  EXPECT_EQ(f->klass, "C");
  EXPECT_EQ(why, "");

  RecordForm bad = form_from_record(c);
  bad.rows[1].time = "x";
  // One unreadable row is enough to withhold all the figures, and the reason names the sample,
  // counted from 1.
  EXPECT_FALSE(form_figures(bad, &why));
  EXPECT_EQ(why, "Time at sample 2: \"x\" is not a number");
  // The plot keeps the rows it can read.
  std::vector<int> rows;
  const std::vector<CurveSample> pts = plot_points(bad, &rows);
  ASSERT_EQ(pts.size(), 3u);
  // The list runs parallel to the points and gives the form row each one came from. The first
  // point belongs to no row and is marked -1, and row 1 is missing because its time cannot be
  // read.
  EXPECT_EQ(rows, (std::vector<int>{-1, 0, 2}));
}

// An upper limit still belongs to its class: 2.5 Ns is an A and 2.51 a B. From A on the limit
// doubles with each letter, so O, 14 letters after A, ends at 2.5 x 2^14 = 40960 Ns. Zero impulse
// has no class.
TEST(Figures, ClassLetterLimitsBelongToTheLowerClass) {
  const std::pair<double, const char*> cases[] = {
      {0.0, ""},      {0.2, "1/8A"},      {0.3125, "1/8A"}, {0.5, "1/4A"}, {0.625, "1/4A"},
      {1.0, "1/2A"},  {1.25, "1/2A"},     {2.5, "A"},       {2.51, "B"},   {5.0, "B"},
      {9.9, "C"},     {20.0, "D"},        {80.0, "F"},      {160.0, "G"},  {160.1, "H"},
      {40960.0, "O"}, {1e12, "beyond Z"},
  };
  for (const auto& [impulse, klass] : cases) EXPECT_EQ(impulse_class(impulse), klass) << impulse;
}

}  // namespace
}  // namespace quillan
