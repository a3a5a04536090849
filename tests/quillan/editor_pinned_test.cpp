// SPDX-License-Identifier: GPL-3.0-or-later
// Edges of quillan's commands: a class range includes its last letter, the time to peak
// of a curve whose peak is a plateau, a record renamed to a designation another record
// has, and the record shown after Delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "quillan/curve_edit.h"
#include "quillan/figures.h"
#include "quillan/record_filter.h"
#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using test::Session;

// One motor of each class from A to G: a constant thrust for one second, the impulse
// three quarters of the way up its class (A up to 2.5 Ns, each next letter twice that).
std::vector<MotorRecord> one_of_each_class() {
  std::vector<MotorRecord> out;
  double upper = 2.5;
  for (char letter = 'A'; letter <= 'G'; ++letter, upper *= 2) {
    const float thrust = static_cast<float>(0.875 * upper);
    out.push_back(test::make_motor(std::string(1, letter) + "1-0", "Test",
                                   {{0.01f, thrust}, {0.99f, thrust}, {1.0f, 0.0f}}));
  }
  return out;
}

TEST(RecordFilterClasses, ARangeHoldsBothItsEndsAndNothingBeyond) {
  const std::vector<MotorRecord> motors = one_of_each_class();
  for (std::size_t i = 0; i < motors.size(); ++i)
    ASSERT_EQ(record_class(motors[i]), std::string(1, static_cast<char>('A' + i)));
  const struct {
    const char* classes;
    const char* shown;  // the letters of the records the filter lets through
  } cases[] = {
      {"D-F", "DEF"},     {"d-f", "DEF"},   {"A-A", "A"},     {"F-G", "FG"},
      {"A-G", "ABCDEFG"}, {"A-B F", "ABF"}, {"C-D,G", "CDG"}, {"B-C E-F", "BCEF"},
      {"G-G", "G"},       {"F-D", ""},      {"D-", ""},       {"-D", ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (std::size_t i = 0; i < motors.size(); ++i)
      if (filter_matches({c.classes, "", "", ""}, motors[i])) shown += static_cast<char>('A' + i);
    EXPECT_EQ(shown, c.shown) << c.classes;
  }
}

// The time to peak is the first sample of the highest thrust, whether the peak is one
// sample or a plateau, and wherever the plateau lies.
TEST(FiguresPeak, TheTimeToAPlateauPeakIsItsFirstSample) {
  const struct {
    const char* what;
    std::vector<CurveRow> rows;
    float peak_n, time_to_peak_s;
  } cases[] = {
      {"a single peak", {{"0.1", "10"}, {"0.3", "20"}, {"0.6", "5"}, {"1", "0"}}, 20, 0.3f},
      {"a plateau in the middle",
       {{"0.1", "10"}, {"0.3", "20"}, {"0.6", "20"}, {"0.9", "20"}, {"1", "0"}},
       20,
       0.3f},
      {"a plateau from the first sample", {{"0.05", "20"}, {"0.5", "20"}, {"0.6", "0"}}, 20, 0.05f},
      {"the peak again later",
       {{"0.1", "20"}, {"0.2", "15"}, {"0.5", "20"}, {"0.6", "0"}},
       20,
       0.1f},
      {"a plateau at the end", {{"0.1", "5"}, {"0.4", "8"}, {"0.8", "8"}, {"0.81", "0"}}, 8, 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordForm form = form_from_record(test::make_motor("P1-0", "Test"));
    for (auto& row : form.rows) row = CurveRow{};
    for (std::size_t i = 0; i < c.rows.size(); ++i) form.rows[i] = c.rows[i];
    std::string why;
    const std::optional<Figures> f = form_figures(form, &why);
    ASSERT_TRUE(f) << why;
    EXPECT_FLOAT_EQ(f->peak_thrust_n, c.peak_n);
    EXPECT_FLOAT_EQ(f->time_to_peak_s, c.time_to_peak_s);
  }
}

// A record renamed to another record's designation: zeniloft would find the first of
// the two, so Save asks first; cancelled, nothing is written.
TEST(EditorRename, ToADesignationAnotherRecordHasAsksBeforeSaving) {
  for (const int answer : {common::kAnswerCancel, common::kAnswerOk}) {
    Session s;
    ASSERT_TRUE(s.editor.open_file("TEST", 1));  // A8-3, C6-5, G40-10W
    const std::vector<unsigned char> before = s.file();
    s.editor.form().designation = "G40-10W";
    s.platform.message_answers = {answer};
    EXPECT_EQ(s.editor.save(), answer == common::kAnswerOk);
    ASSERT_FALSE(s.platform.messages.empty());
    EXPECT_EQ(s.last_message().title, "Save");
    EXPECT_EQ(s.last_message().text.rfind("G40-10W is also the designation of record 3. ", 0), 0u)
        << s.last_message().text;
    if (answer == common::kAnswerCancel) {
      EXPECT_EQ(s.file(), before);
      EXPECT_TRUE(s.editor.modified());
    } else {
      EXPECT_EQ(common::trim(s.record(1).name), "G40-10W");
      EXPECT_EQ(common::trim(s.record(3).name), "G40-10W");
      EXPECT_FALSE(s.editor.modified());
    }
  }
  // Another field changed, or the name given back as it was: nothing to ask.
  Session s;
  ASSERT_TRUE(s.editor.open_file("TEST", 2));
  s.editor.form().designation = "C6-5 ";
  s.editor.form().rows[1].thrust = "7";
  EXPECT_TRUE(s.editor.save());
  EXPECT_TRUE(s.platform.messages.empty()) << s.last_message().text;
  EXPECT_EQ(common::trim(s.record(2).name), "C6-5");
}

// After Delete the record shown is the one that took the deleted one's place, or the
// new last one, exactly as the file holds it, with nothing to save.
TEST(EditorDelete, ShowsTheRecordThatTookThePlaceOrTheNewLast) {
  const struct {
    int deleted;
    int shown;
    const char* designation;
  } cases[] = {{1, 1, "C6-5"}, {2, 2, "G40-10W"}, {3, 2, "C6-5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    Session s;
    ASSERT_TRUE(s.editor.open_file("TEST", c.deleted));
    s.platform.message_answers = {common::kAnswerOk};
    s.editor.delete_record();
    ASSERT_EQ(s.editor.record_count(), 2);
    EXPECT_EQ(s.editor.current(), c.shown);
    EXPECT_EQ(s.editor.form().designation, c.designation);
    EXPECT_EQ(s.editor.form(), form_from_record(s.record(c.shown)));
    EXPECT_FALSE(s.editor.modified());
    EXPECT_EQ(s.editor.caption(),
              "quillan - TEST.MOT - record " + std::to_string(c.shown) + " of 2");
  }
}

// A thrust typed in pounds-force is kept in newtons (seven digits) and shown in pounds
// again as it was typed; what the newtons alone give is shown to seven digits.
TEST(ThrustUnits, PoundsTypedAreShownAsTyped) {
  for (const char* typed : {"2.5", "1", "3", "0.3", "12.25", "1000", "0.001", "7.123456", "0"}) {
    const std::string kept = thrust_from_display(typed, ThrustUnit::pound_force);
    EXPECT_EQ(thrust_for_display(kept, ThrustUnit::pound_force), typed) << kept;
  }
  EXPECT_EQ(thrust_for_display("9.7", ThrustUnit::pound_force), "2.180647");
  EXPECT_EQ(thrust_for_display("9.7", ThrustUnit::newton), "9.7");
  EXPECT_EQ(thrust_for_display("9.70", ThrustUnit::pound_force), "2.180647");
  EXPECT_EQ(thrust_for_display("abc", ThrustUnit::pound_force), "abc");
}

}  // namespace
}  // namespace quillan
