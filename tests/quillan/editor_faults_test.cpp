// SPDX-License-Identifier: GPL-3.0-or-later
// The editor against a motor file that another program changed under it, at the
// number of records a simulation can address, and with each message and status line
// the user reads checked whole (record numbers and counts included).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using common::MsgIcon;
using test::Session;

// The last message box's text and title; a step that should have shown one and did
// not fails on these instead of reading past the list.
std::string last_text(const Session& s) {
  return s.platform.messages.empty() ? "(no message)" : s.last_message().text;
}
std::string last_title(const Session& s) {
  return s.platform.messages.empty() ? "(no message)" : s.last_message().title;
}

constexpr const char* kChanged =
    "TEST.MOT was changed by another program after quillan read it.\nNothing was written; open "
    "the file again to see the changes.";

// Save, Delete and Import write the whole file: whatever another program did to it
// since it was read, a change of the same size included, is found before anything is
// written, and the file is left as the other program left it.
TEST(EditorFaults, SaveDeleteAndImportFindEveryChangeOnDisk) {
  const std::size_t kRec = zeniloft::kMotorRecordSize;
  const struct {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> change;
    const char* message;
    MsgIcon icon;
  } changes[] = {
      {"one byte of the last record, same size",
       [&](std::vector<unsigned char>& b) { b[3 * kRec - 1] ^= 0x01; }, kChanged,
       MsgIcon::exclamation},
      {"the first byte, same size", [](std::vector<unsigned char>& b) { b[0] ^= 0x20; }, kChanged,
       MsgIcon::exclamation},
      {"a byte added", [](std::vector<unsigned char>& b) { b.push_back(0); }, kChanged,
       MsgIcon::exclamation},
      {"a record cut off", [&](std::vector<unsigned char>& b) { b.resize(2 * kRec); }, kChanged,
       MsgIcon::exclamation},
      {"removed", nullptr, "TEST.MOT: # 53 - File not found\nNothing was written.",
       MsgIcon::critical},
  };
  for (const auto& c : changes) {
    for (const std::string command : {"Save", "Delete", "Import .eng"}) {
      SCOPED_TRACE(command + " after " + c.name);
      Session s;
      const std::string eng = s.dir.file("a.eng");
      test::write_text(eng, "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
      ASSERT_TRUE(s.editor.open_file("TEST", 2));
      std::vector<unsigned char> other = s.file();
      if (c.change) {
        c.change(other);
        test::write_bytes(s.path, other);
      } else {
        std::filesystem::remove(s.path);
      }
      if (command == "Save") {
        s.editor.form().manufacturer = "Quest";
        EXPECT_FALSE(s.editor.save());
        EXPECT_TRUE(s.editor.modified());
      } else if (command == "Delete") {
        s.editor.delete_record();  // confirmed with OK
        EXPECT_EQ(s.platform.messages.size(), 2u);
      } else {
        s.editor.import_eng_files({eng});
        EXPECT_EQ(s.platform.messages.size(), 1u);
      }
      EXPECT_EQ(last_title(s), command);
      EXPECT_EQ(last_text(s), c.message);
      if (!s.platform.messages.empty()) {
        EXPECT_EQ(s.last_message().icon, c.icon);
      }
      EXPECT_EQ(s.editor.record_count(), 3);
      EXPECT_EQ(s.editor.current(), 2);
      if (c.change) {
        EXPECT_EQ(s.file(), other);
      } else {
        EXPECT_FALSE(std::filesystem::exists(s.path));  // not made again
      }
      for (const auto& e : std::filesystem::directory_iterator(s.dir.path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "TEST.MOT" || name == "a.eng") << name;  // no temporary file
      }
    }
  }
}

// A file of one record fewer than a simulation can address takes one more record and
// no more, whether typed or imported; each refusal says how many records there are.
TEST(EditorFaults, TheLastAddressableRecordAndNoMore) {
  Session s;
  constexpr int kMost = zeniloft::kMaxMotorLines;
  std::filesystem::resize_file(s.path,
                               static_cast<std::uintmax_t>(kMost - 1) * zeniloft::kMotorRecordSize);
  ASSERT_TRUE(s.editor.open_file("TEST", 3));
  EXPECT_EQ(s.editor.record_count(), kMost - 1);

  test::write_text(s.dir.file("two.eng"),
                   "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n"
                   "E9 24 95 4 0.0357 0.0572 Estes\n 0.1 19\n 3.0 0\n");
  s.editor.import_eng_files({s.dir.file("two.eng")});
  EXPECT_EQ(last_title(s), "Import .eng");
  EXPECT_EQ(last_text(s),
            "With these motors TEST.MOT would hold 32768 records, more than a simulation can "
            "address (32767). Nothing was imported.");
  EXPECT_EQ(s.editor.record_count(), kMost - 1);

  s.editor.new_copy();
  s.editor.form().designation = "G40-LAST";
  ASSERT_TRUE(s.editor.save()) << last_text(s);
  EXPECT_EQ(s.editor.record_count(), kMost);
  EXPECT_EQ(s.editor.status(), "Record 32767 saved in TEST.MOT.");
  EXPECT_EQ(common::trim(s.record(kMost).name), "G40-LAST");

  const std::size_t shown = s.platform.messages.size();
  s.editor.new_copy();
  s.editor.form().designation = "G40-MORE";
  EXPECT_FALSE(s.editor.save());
  ASSERT_EQ(s.platform.messages.size(), shown + 1);
  EXPECT_EQ(last_text(s),
            "TEST.MOT already holds 32767 records, the most a simulation can address. Nothing was "
            "written.");
  EXPECT_EQ(std::filesystem::file_size(s.path),
            static_cast<std::uintmax_t>(kMost) * zeniloft::kMotorRecordSize);
}

// What the user reads after each step of an ordinary session: the caption, the status
// line and the questions, with their record numbers and counts.
TEST(EditorFaults, CaptionsStatusesAndQuestionsReadAsTheyShould) {
  Session s;
  const auto eng = [&](const std::string& name, const std::string& text) {
    test::write_text(s.dir.file(name), text);
    return s.dir.file(name);
  };
  const std::string one = eng("one.eng", "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  const std::string bad = eng("bad.eng", "X1 18 70 3 0.01 0.02 Q\n 0.5 1\n 0.4 0\n");
  const struct {
    const char* step;
    std::function<void()> act;
    const char* caption;
    const char* status;
    const char* message;  // the message box the step shows, or nullptr when it shows none
    bool report = false;  // the message goes on with the import's report lines
  } steps[] = {
      {"open", [&] { s.editor.open_file("TEST", 1); }, "quillan - TEST.MOT - record 1 of 3",
       "Opened TEST.MOT.", nullptr},
      {"find, wrapping past the end",
       [&] {
         s.editor.go_to(3);
         s.editor.find(" c6 ");
       },
       "quillan - TEST.MOT - record 2 of 3", "Found \"c6\" in record 2.", nullptr},
      {"save untouched", [&] { s.editor.save(); }, "quillan - TEST.MOT - record 2 of 3",
       "Nothing to save: record 2 is as in the file.", nullptr},
      {"edit", [&] { s.editor.form().description = "edited"; },
       "quillan - TEST.MOT - record 2 of 3 *", "Nothing to save: record 2 is as in the file.",
       nullptr},
      {"save", [&] { s.editor.save(); }, "quillan - TEST.MOT - record 2 of 3",
       "Record 2 saved in TEST.MOT.", nullptr},
      {"new copy", [&] { s.editor.new_copy(); }, "quillan - TEST.MOT - new record 4 *",
       "New record: a copy of record 2; Save adds it to TEST.MOT.", nullptr},
      {"copy of the copy", [&] { s.editor.new_copy(); }, "quillan - TEST.MOT - new record 4 *",
       "A copy of the new record.", nullptr},
      {"save the same designation",
       [&] {
         s.platform.message_answers = {common::kAnswerCancel};
         s.editor.save();
       },
       "quillan - TEST.MOT - new record 4 *", "A copy of the new record.",
       "C6-5 is also the designation of record 2. Simulation files look a motor up by its "
       "designation and take the first one found.\nSave all the same?"},
      {"leave the unsaved copy",
       [&] {
         s.platform.message_answers = {common::kAnswerCancel};
         s.editor.go_to(1);
       },
       "quillan - TEST.MOT - new record 4 *", "A copy of the new record.",
       "The new record is not saved yet.\nSave now?"},
      {"drop it", [&] { s.editor.delete_record(); }, "quillan - TEST.MOT - record 3 of 3",
       "The new record was dropped.", nullptr},
      {"import one", [&] { s.editor.import_eng_files({one}); },
       "quillan - TEST.MOT - record 4 of 4",
       "Imported 1 motor into TEST.MOT as record 4; refused 0.",
       "Imported 1 motor into TEST.MOT as record 4; refused 0."},
      {"import none", [&] { s.editor.import_eng_files({bad}); },
       "quillan - TEST.MOT - record 4 of 4", "Imported 0 motors into TEST.MOT; refused 1.",
       "Imported 0 motors into TEST.MOT; refused 1.", true},
      {"delete the last", [&] { s.editor.delete_record(); }, "quillan - TEST.MOT - record 3 of 3",
       "Record 4 (B6) deleted.", "Delete record 4 (B6) from TEST.MOT?"},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.step);
    const std::size_t before = s.platform.messages.size();
    st.act();
    EXPECT_EQ(s.editor.caption(), st.caption);
    EXPECT_EQ(s.editor.status(), st.status);
    if (st.message) {
      ASSERT_EQ(s.platform.messages.size(), before + 1);
      const std::string text = last_text(s);
      EXPECT_EQ(st.report ? text.substr(0, text.find("\n\n")) : text, st.message);
      if (st.report) {
        EXPECT_NE(text.find("\n\nbad.eng:"), std::string::npos) << text;
      }
    } else {
      EXPECT_EQ(s.platform.messages.size(), before);
    }
  }
}

// An import's report shows its first 40 lines and counts the rest.
TEST(EditorFaults, AnImportReportShowsFortyLinesAndCountsTheRest) {
  for (const int entries : {40, 41, 45}) {
    SCOPED_TRACE(entries);
    Session s;
    ASSERT_TRUE(s.editor.open_file("TEST", 1));
    std::string text;
    for (int i = 0; i < entries; ++i)
      text += "X" + std::to_string(i) + " 18 70 3 0.01 0.02 Q\n 0.5 1\n 0.4 0\n";
    test::write_text(s.dir.file("many.eng"), text);
    s.editor.import_eng_files({s.dir.file("many.eng")});
    const std::string shown = last_text(s);
    const std::string head =
        "Imported 0 motors into TEST.MOT; refused " + std::to_string(entries) + ".\n";
    ASSERT_EQ(shown.substr(0, head.size()), head) << shown;
    std::vector<std::string> lines;
    for (std::size_t at = head.size() + 1; at <= shown.size();) {
      const std::size_t end = std::min(shown.find('\n', at), shown.size());
      lines.push_back(shown.substr(at, end - at));
      at = end + 1;
    }
    const std::size_t listed = std::min(entries, 40);
    ASSERT_EQ(lines.size(), listed + (entries > 40 ? 1 : 0)) << shown;
    for (std::size_t k = 0; k < listed; ++k)
      EXPECT_EQ(lines[k].rfind("many.eng:", 0), 0u) << lines[k];
    if (entries > 40) {
      EXPECT_EQ(lines.back(), "... and " + std::to_string(entries - 40) + " more");
    }
    EXPECT_EQ(s.file(), test::motor_file_bytes(test::three_motors()));
  }
}

// A refused command line says why, whole: the usage, the path, the record number.
TEST(EditorFaults, RefusedCommandLinesSayWhy) {
  const std::string usage =
      "usage: quillan MOTORFILE RECORD\n(the name of a motor file in the start-up directory and "
      "a record number)";
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"MASTER", "1", "2"}, usage},
      {{"MASTER 1 2"}, usage},
      {{"../MASTER", "1"},
       "quillan opens motor files of its start-up directory only:\n\"../MASTER\" names a path."},
      {{"C:MASTER"},
       "quillan opens motor files of its start-up directory only:\n\"C:MASTER\" names a path."},
      {{"MASTER", "0"}, "\"0\" is not a record number (1, 2, ...).\n" + usage},
      {{"MASTER", "-3"}, "\"-3\" is not a record number (1, 2, ...).\n" + usage},
      {{"MASTER", "2x"}, "\"2x\" is not a record number (1, 2, ...).\n" + usage},
      {{"MASTER", "99999999999"}, "\"99999999999\" is not a record number (1, 2, ...).\n" + usage},
      {{"MASTER", "1"}, ""},
      {{"MASTER", "2147483647"}, ""},
  };
  for (const auto& c : cases) {
    const CommandLine cl = parse_command_line(c.args);
    EXPECT_EQ(cl.error, c.error) << c.args[0];
    if (!c.error.empty()) {
      EXPECT_EQ(cl.motor_file, "") << c.args[0];
    }
  }
}

// A file whose size is not a whole number of records takes no record at its end,
// typed or imported, and says why; the file keeps its torn tail untouched.
TEST(EditorFaults, ATornFileTakesNoNewRecord) {
  Session s;
  std::vector<unsigned char> torn = s.file();
  torn.resize(torn.size() - 1);
  test::write_bytes(s.path, torn);
  ASSERT_TRUE(s.editor.open_file("TEST", 1));
  EXPECT_EQ(s.editor.record_count(), 2);
  s.editor.new_copy();
  s.editor.form().designation = "A8-NEW";
  EXPECT_FALSE(s.editor.save());
  EXPECT_EQ(last_title(s), "Save");
  EXPECT_EQ(last_text(s),
            "TEST.MOT ends in a torn record: its size is not a whole number of 617-byte records, "
            "so a record added after it would be misplaced. Nothing was written.");
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.editor.import_eng_files({s.dir.file("a.eng")});
  EXPECT_EQ(last_title(s), "Import .eng");
  EXPECT_EQ(last_text(s),
            "TEST.MOT ends in a torn record: its size is not a whole number of 617-byte records, "
            "so records added after it would be misplaced. Nothing was imported.");
  EXPECT_EQ(s.file(), torn);
}

}  // namespace
}  // namespace quillan
