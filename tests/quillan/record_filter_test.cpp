// SPDX-License-Identifier: GPL-3.0-or-later
// The filter above the record list, and Prev, Next, Find and the export of several
// records going by it.
#include "quillan/record_filter.h"

#include <gtest/gtest.h>

#include "tests/quillan/quillan_test_support.h"
#include "zeniloft/core/motors/eng_parser.h"

namespace quillan {
namespace {

using test::Session;
using test::three_motors;

// The four parts of a filter are classes, diameter, manufacturer and text, in that order. An empty
// part lets every record through, and the filled ones are joined by "and": C with 29 mm finds
// nothing, although each part alone matches a motor.
TEST(RecordFilter, EachFilledPartMustMatch) {
  const std::vector<MotorRecord> m = three_motors();  // A8-3 (A), C6-5 (C), G40-10W (G)
  struct Case {
    RecordFilter filter;
    // One expected answer for each motor, in the order three_motors() returns them.
    std::vector<bool> matches;
  };
  // Class letters may be listed with or without blanks, in either case, or as a range: B-D takes
  // in the C motor. 1/2A is a class of its own and does not match A8-3, whose 2.01 Ns make it an
  // A. For the diameter, 29.4 still finds the 29 mm motor, 0.4 away, while 28.4, 0.6 away, does
  // not.
  const Case cases[] = {
      {{}, {true, true, true}},
      {{"c", "", "", ""}, {false, true, false}},
      {{"A G", "", "", ""}, {true, false, true}},
      {{"ag", "", "", ""}, {true, false, true}},
      {{"B-D", "", "", ""}, {false, true, false}},
      {{"1/2A", "", "", ""}, {false, false, false}},
      {{"", "18", "", ""}, {true, true, false}},
      {{"", "29.4", "", ""}, {false, false, true}},
      {{"", "28.4", "", ""}, {false, false, false}},
      {{"", "", "aero", ""}, {false, false, true}},
      {{"", "", "", "lightning"}, {false, false, true}},  // the description
      {{"", "", "", "ESTES"}, {true, true, false}},       // the manufacturer
      {{"", "", "", "6-5"}, {false, true, false}},        // the designation
      {{"C", "18", "estes", "c6"}, {false, true, false}},
      {{"C", "29", "", ""}, {false, false, false}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(filter_matches(c.filter, m[i]), c.matches[i])
          << c.filter.classes << "|" << c.filter.diameter << "|" << c.filter.manufacturer << "|"
          << c.filter.text << " on " << m[i].name;
    }
  }
}

TEST(RecordFilter, AnUnreadableFilterMatchesNothingAndSaysWhy) {
  const MotorRecord a = three_motors()[0];
  std::string why;
  EXPECT_FALSE(filter_valid({"C5", "", "", ""}, &why));
  EXPECT_EQ(why, "Class: \"C5\" is not a list of class letters");
  // A part that cannot be read hides the record instead of being skipped as if it were empty.
  EXPECT_FALSE(filter_matches({"C5", "", "", ""}, a));
  EXPECT_FALSE(filter_valid({"", "wide", "", ""}, &why));
  EXPECT_EQ(why, "Diameter: \"wide\" is not a number of millimetres");
  EXPECT_FALSE(filter_matches({"", "wide", "", ""}, a));
  EXPECT_TRUE(filter_valid({"d-f, 1/4a", "24", "x", "y"}, &why));
  // The text still held the diameter complaint from the call before, so this shows that a valid
  // filter clears it.
  EXPECT_EQ(why, "");
  // A record whose curve cannot be flown has no class, so a class filter passes it by.
  MotorRecord broken = a;
  // Sample 4 was the end sample. Giving it and all later ones thrust leaves a curve that never
  // ends, and so no impulse to take a class from.
  broken.curve_thrust[4] = 1.0f;
  for (int j = 5; j <= 20; ++j) broken.curve_thrust[j] = 1.0f;
  EXPECT_EQ(record_class(broken), "");
  EXPECT_FALSE(filter_matches({"A", "", "", ""}, broken));
}

TEST(Editor, PrevNextAndFindVisitOnlyWhatTheFilterShows) {
  Session s;
  ASSERT_TRUE(s.editor.open_file("TEST", 1));
  s.editor.set_filter({"", "18", "", ""});
  EXPECT_EQ(s.editor.filtered_records(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(s.editor.has_next());
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 2);
  EXPECT_FALSE(s.editor.has_next());  // G40 is 29 mm
  // With nothing further to show, next() stays on the record it is at.
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 2);

  // The current record, 2, is itself hidden by this filter. Both directions still work from its
  // position: 3 lies after it and 1 before it.
  s.editor.set_filter({"A G", "", "", ""});
  EXPECT_TRUE(s.editor.has_next());
  EXPECT_TRUE(s.editor.has_prev());
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 3);
  // Going back from 3 skips the hidden record 2 and lands on 1.
  s.editor.prev();
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_FALSE(s.editor.has_prev());

  // Find wraps round but passes by a record the filter hides.
  s.editor.set_filter({"", "", "estes", ""});
  // Only record 3 contains this text, and it is an AeroTech motor, so the search fails, the editor
  // stays on record 1 and the message mentions the filter.
  s.editor.find("g40");
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(s.last_message().text,
            "No designation in TEST.MOT that the filter shows contains \"g40\".");
  s.editor.find("6");
  EXPECT_EQ(s.editor.current(), 2);
}

TEST(Editor, ExportsSeveralRecordsIntoOneEngFileThatReadsBack) {
  Session s;
  ASSERT_TRUE(s.editor.open_file("TEST", 1));
  const std::string out = s.dir.file("some.eng");
  // Record numbers count from 1, so these are the first and the third motor of the file.
  ASSERT_TRUE(s.editor.export_records_to({1, 3}, out));
  EXPECT_EQ(s.editor.status(), "2 records exported to some.eng.");
  const std::vector<unsigned char> bytes = common::read_file(out);
  const zeniloft::EngFile eng = zeniloft::parse_eng(std::string(bytes.begin(), bytes.end()));
  ASSERT_EQ(eng.entries.size(), 2u);
  EXPECT_EQ(eng.entries[0].name, "A8-3");
  EXPECT_EQ(eng.entries[1].name, "G40-10W");
  EXPECT_EQ(eng.entries[1].delays, "4-7-10");

  // The file dialog offers the motor file's name, as .eng.
  s.platform.file_answers = {std::nullopt};
  // The empty answer stands for a cancelled dialog, yet the request is still recorded. There is
  // just one, because export_records_to() was given its path and did not ask.
  s.editor.export_records({1, 2});
  ASSERT_EQ(s.platform.file_requests.size(), 1u);
  EXPECT_EQ(s.platform.file_requests[0].file_name, "test.eng");
}

TEST(Editor, ExportOfSeveralRefusesARecordThatCannotFlyAndWritesNothing) {
  Session s;
  std::vector<MotorRecord> m = three_motors();
  m[1].prop_weight = 0.0f;
  // The motor file has to be replaced before the editor opens it, since the session has already
  // written one with three good motors.
  test::write_bytes(s.path, test::motor_file_bytes(m));
  ASSERT_TRUE(s.editor.open_file("TEST", 1));
  const std::string out = s.dir.file("some.eng");
  // Records 1 and 3 could be exported, but one bad record stops the whole export, so no partial
  // file appears.
  EXPECT_FALSE(s.editor.export_records_to({1, 2, 3}, out));
  EXPECT_FALSE(common::file_exists(out));
  EXPECT_EQ(s.last_message().text,
            "Nothing was exported: 1 record cannot be flown and would make a file other "
            "programs misread:\nRecord 2 (C6-5): Propellant mass: must be more than 0 kg");
}

}  // namespace
}  // namespace quillan
