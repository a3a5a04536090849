// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as a user drives it: opening a motor file of the start-up directory,
// stepping and finding, saving in place, adding, deleting, importing, and the writes
// that fail or are refused without touching the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/process_setup.h"
#include "quillan/figures.h"
#include "tests/quillan/quillan_test_support.h"
#include "tests/support/child_process.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/core/motors/eng_import.h"

#ifdef __unix__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace zeniloft {
int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}

namespace quillan {
namespace {

using common::kAnswerCancel;
using common::kAnswerNo;
using common::kAnswerYes;
using test::Session;

std::vector<unsigned char> bytes_of(const MotorRecord& r) {
  return zeniloft::encode_motor_record(r);
}

TEST(CommandLine, TakesAMotorFileOfTheStartUpDirectoryAndARecord) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
    int record;
    bool error;
  };
  const Case cases[] = {
      {{"MASTER", "12"}, "MASTER", 12, false},
      {{"MASTER.MOT", "5"}, "MASTER.MOT", 5, false},
      {{"MASTER       12"}, "MASTER", 12, false},  // one argument with the blanks between
      {{"THRUST"}, "THRUST", 1, false},
      {{}, "MASTER", 1, false},
      {{"../MASTER", "1"}, "", 1, true},
      {{"/tmp/MASTER.MOT", "1"}, "", 1, true},
      {{"C:\\MOTORS\\MASTER", "1"}, "", 1, true},
      {{"MASTER", "x"}, "", 1, true},
      {{"MASTER", "0"}, "", 1, true},
      {{"MASTER", "1", "2"}, "", 1, true},
  };
  for (const Case& c : cases) {
    const CommandLine cl = parse_command_line(c.args);
    EXPECT_EQ(cl.error.empty(), !c.error) << (c.args.empty() ? "" : c.args[0]) << ": " << cl.error;
    if (c.error) continue;
    EXPECT_EQ(cl.motor_file, c.file);
    EXPECT_EQ(cl.record, c.record);
  }
  EXPECT_TRUE(parse_command_line({}).implicit);
}

TEST(CommandLine, AnEngFileFromAFileManagerIsOfferedToMaster) {
  for (const std::string path : {"/home/me/Downloads/Estes C6.eng", "a.ENG", "../curves/x.Eng"}) {
    const CommandLine cl = parse_command_line({path});
    EXPECT_TRUE(cl.error.empty()) << path << ": " << cl.error;
    EXPECT_EQ(cl.motor_file, "MASTER") << path;
    EXPECT_EQ(cl.eng_file, path);       // kept whole, blanks and directory included
    EXPECT_FALSE(cl.implicit) << path;  // a missing MASTER is said
  }
  // Only a lone .eng file: with a record number it is a motor file's name, and refused
  // as a path as before.
  EXPECT_FALSE(parse_command_line({"/tmp/x.eng", "2"}).error.empty());
  EXPECT_TRUE(parse_command_line({"MASTER", "2"}).eng_file.empty());
  EXPECT_TRUE(parse_command_line({".eng"}).eng_file.empty());
}

TEST(Editor, AnEngFileHandedOverIsAddedOnlyAfterYes) {
  Session s;
  ASSERT_TRUE(s.editor.open_file("TEST", 2));
  const std::string eng = s.dir.file("My Curves.eng");
  test::write_text(eng, "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  const auto before = s.file();

  s.platform.message_answers = {kAnswerNo};
  s.editor.offer_eng_import(eng);
  ASSERT_FALSE(s.platform.messages.empty());
  EXPECT_EQ(s.last_message().title, "Import .eng");
  EXPECT_EQ(s.last_message().text,
            "Add the motors of \"My Curves.eng\" to TEST.MOT?\n\nThey are added after its last "
            "record; the records already there stay as they are.");
  EXPECT_EQ(s.file(), before);

  // A name with a line break in it shows in one piece: the question is not split.
  const std::string odd = s.dir.file("two\nlines.eng");
  test::write_text(odd, "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.platform.message_answers = {kAnswerNo};
  s.editor.offer_eng_import(odd);
  EXPECT_EQ(s.last_message().text.substr(0, s.last_message().text.find('\n')),
            "Add the motors of \"two\\nlines.eng\" to TEST.MOT?");
  EXPECT_EQ(s.file(), before);

  s.platform.message_answers = {kAnswerYes};
  s.editor.offer_eng_import(eng);
  EXPECT_EQ(s.editor.record_count(), 4);
  EXPECT_EQ(s.editor.current(), 4);
  EXPECT_EQ(s.last_message().text.substr(0, s.last_message().text.find('\n')),
            "Imported 1 motor into TEST.MOT as record 4; refused 0.");
}

TEST(Editor, OpensAtTheRecordAndSteps) {
  Session s;
  ASSERT_TRUE(s.editor.open_file("TEST", 2));
  EXPECT_EQ(s.editor.file_name(), "TEST.MOT");
  EXPECT_EQ(s.editor.current(), 2);
  EXPECT_EQ(s.editor.form().designation, "C6-5");
  EXPECT_EQ(s.editor.caption(), "quillan - TEST.MOT - record 2 of 3");
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 3);
  s.editor.next();  // the last record: Next does nothing
  EXPECT_EQ(s.editor.current(), 3);
  s.editor.prev();
  s.editor.prev();
  s.editor.prev();
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_TRUE(s.platform.messages.empty());

  // With the extension, and a record past the end shows record 1 with a word why.
  ASSERT_TRUE(s.editor.open_file("TEST.MOT", 9));
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(s.last_message().text,
            "TEST.MOT holds records 1 to 3; there is no record 9. Record 1 is shown.");
}

TEST(Editor, OpensOnlyFilesOfTheStartUpDirectory) {
  Session s;
  const std::string outside = s.dir.file("sub");
  std::filesystem::create_directories(outside);
  test::write_bytes(outside + "/OTHER.MOT", test::motor_file_bytes(test::three_motors()));
  EXPECT_FALSE(s.editor.open_file("sub/OTHER", 1));
  EXPECT_FALSE(s.editor.open_file(outside + "/OTHER.MOT", 1));
  EXPECT_FALSE(s.editor.has_file());
  EXPECT_EQ(s.last_message().title, "Open");
  EXPECT_NE(s.last_message().text.find("start-up directory only"), std::string::npos);

  // The file dialog refuses a file of another directory as zeniloft does.
  s.platform.file_answers.push_back(
      common::FileChoice{outside + "/OTHER.MOT", outside, "OTHER.MOT"});
  s.editor.open_dialog();
  EXPECT_FALSE(s.editor.has_file());
  EXPECT_EQ(s.last_message().text, "Motor files must be in the\nstartup directory.");

  EXPECT_FALSE(s.editor.open_file("MISSING", 1));
  EXPECT_EQ(s.last_message().text, "MISSING.MOT: # 53 - File not found");
}

TEST(Editor, FindsTheNextDesignationContainingTheText) {
  Session s;
  s.editor.open_file("TEST", 1);
  s.editor.find("g40");
  EXPECT_EQ(s.editor.current(), 3);
  s.editor.find("-");  // every designation: the search goes on after the one shown, wrapping
  EXPECT_EQ(s.editor.current(), 1);
  s.editor.find("Z99");
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(s.platform.beeps, 1);
  EXPECT_EQ(s.last_message().text, "No designation in TEST.MOT contains \"Z99\".");
}

TEST(Editor, SavesAnEditInPlaceAndZeniloftReadsTheSameFigures) {
  Session s;
  s.editor.open_file("TEST", 2);
  const auto before = s.file();
  s.editor.form().rows[0].thrust = "14.25";  // a higher peak
  s.editor.form().delays = "3-5-7";
  EXPECT_TRUE(s.editor.modified());
  EXPECT_EQ(s.editor.caption(), "quillan - TEST.MOT - record 2 of 3 *");
  const std::optional<Figures> expected = form_figures(s.editor.form());
  ASSERT_TRUE(expected);
  ASSERT_TRUE(s.editor.save()) << s.last_message().text;
  EXPECT_FALSE(s.editor.modified());
  EXPECT_EQ(s.editor.status(), "Record 2 saved in TEST.MOT.");

  // Only record 2 changed, and it reads back as the form shows it.
  const auto after = s.file();
  ASSERT_EQ(after.size(), before.size());
  const std::size_t n = zeniloft::kMotorRecordSize;
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + n, before.begin()));
  EXPECT_TRUE(std::equal(after.begin() + 2 * n, after.end(), before.begin() + 2 * n));
  EXPECT_EQ(form_from_record(s.record(2)), s.editor.form());
  EXPECT_EQ(s.record(2).curve_thrust[1], 14.25f);

  // zeniloft's motor list shows the record with the figures quillan showed.
  std::ostringstream out, err;
  EXPECT_EQ(zeniloft::motors_command({s.path}, out, err), 0) << err.str();
  const std::string json = out.str();
  const std::size_t rec2 = json.find("{\"record\": 2");
  ASSERT_NE(rec2, std::string::npos) << json;
  const std::string line = json.substr(rec2, json.find('}', rec2) - rec2);
  using zeniloft::cli::json_real;
  EXPECT_NE(line.find("\"designation\": \"C6-5\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"burn_time_s\": " + json_real(expected->burn_time_s)), std::string::npos)
      << line;
  EXPECT_NE(line.find("\"max_thrust_n\": " + json_real(expected->peak_thrust_n)), std::string::npos)
      << line;
  EXPECT_NE(line.find("\"impulse_total_ns\": " + json_real(expected->total_impulse_ns)),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("\"impulse_average_n\": " + json_real(expected->average_thrust_n)),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("3-5-7 delays"), std::string::npos) << line;
}

TEST(Editor, ARefusedSaveNamesTheFieldsAndLeavesTheFile) {
  Session s;
  s.editor.open_file("TEST", 1);
  const auto before = s.file();
  s.editor.form().loaded_mass = "0";
  s.editor.form().rows[1].time = "0.01";
  EXPECT_FALSE(s.editor.save());
  EXPECT_EQ(s.last_message().title, "Save");
  EXPECT_EQ(s.last_message().text,
            "Record 1 was not saved:\n\nLoaded mass: must be more than 0 kg\n"
            "Time at sample 2: must be later than sample 1 (0.05 s)");
  EXPECT_EQ(s.file(), before);
  EXPECT_TRUE(s.editor.modified());  // the user's typing stays for mending
}

// Writes that fail: the motor file must come out as it was, with no stray temporary
// file beside it.
void expect_failed_save_keeps_file(Session& s) {
  const auto before = s.file();
  s.editor.form().rows[0].thrust = "4";
  EXPECT_FALSE(s.editor.save());
  EXPECT_EQ(s.last_message().title, "Save");
  EXPECT_NE(s.last_message().text.find("Record 1 was not saved: # "), std::string::npos)
      << s.last_message().text;
  EXPECT_NE(s.last_message().text.find("TEST.MOT is as it was."), std::string::npos);
  EXPECT_EQ(s.file(), before);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(s.dir.path()))
    files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(s.editor.modified());
}

TEST(Editor, AFailedSaveInAReadOnlyDirectoryLeavesTheFile) {
#ifdef __unix__
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  Session s;
  s.editor.open_file("TEST", 1);
  std::filesystem::permissions(s.dir.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  expect_failed_save_keeps_file(s);
  std::filesystem::permissions(s.dir.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
#else
  GTEST_SKIP() << "directory permissions are a POSIX matter";
#endif
}

TEST(Editor, AFailedWriteHalfwayLeavesTheFile) {
#ifdef __unix__
  // A file-size limit below the motor file's size fails the write part way, whoever
  // runs the test (root ignores directory permissions, not this limit). The save runs
  // in a forked copy of the test set up as quillan sets itself up, where a write past
  // the limit is an error and not the end of the program; the copy's exit status says
  // what it saw.
  Session s;
  s.editor.open_file("TEST", 1);
  const auto before = s.file();
  const test_support::Ending e = test_support::in_forked_child([&s] {
    common::setup_process();
    rlimit low{};
    getrlimit(RLIMIT_FSIZE, &low);
    low.rlim_cur = zeniloft::kMotorRecordSize;
    if (setrlimit(RLIMIT_FSIZE, &low) != 0) return 1;
    s.editor.form().rows[0].thrust = "4";
    if (s.editor.save()) return 2;
    const std::string& text = s.last_message().text;
    if (text.find("Record 1 was not saved: # 61 - Disk full") == std::string::npos) return 3;
    if (text.find("TEST.MOT is as it was.") == std::string::npos) return 4;
    return s.editor.modified() ? 0 : 5;
  });
  EXPECT_TRUE(e.exited()) << e.describe();
  EXPECT_EQ(e.code(), 0);
  EXPECT_EQ(s.file(), before);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(s.dir.path()))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
#else
  GTEST_SKIP() << "file-size limits are a POSIX matter";
#endif
}

TEST(Editor, RefusesToOverwriteAFileChangedByAnotherProgram) {
  Session s;
  s.editor.open_file("TEST", 1);
  auto other = test::motor_file_bytes(test::three_motors());
  other.resize(zeniloft::kMotorRecordSize * 2);
  test::write_bytes(s.path, other);
  s.editor.form().manufacturer = "Quest";
  EXPECT_FALSE(s.editor.save());
  EXPECT_NE(s.last_message().text.find("was changed by another program"), std::string::npos);
  EXPECT_EQ(s.file(), other);
}

// A file larger than any motor file (a gigabyte here, sparse so that it costs no disk)
// is read no further than the records a motor file can hold, and the user is told. It
// is never written: that would lose the rest of it.
TEST(Editor, AFileLargerThanAMotorFileIsReadInPartAndNeverWritten) {
  Session s;
  constexpr std::uintmax_t kHuge = std::uintmax_t(1) << 30;
  std::filesystem::resize_file(s.path, kHuge);
  ASSERT_TRUE(s.editor.open_file("TEST", 2));
  EXPECT_EQ(s.last_message().title, "Open");
  EXPECT_EQ(s.last_message().text,
            "TEST.MOT is larger than a motor file can be: only its first 32767 records "
            "(20217239 bytes) were read, and the rest of the file was not.\nquillan shows these "
            "records but does not write to this file: that would lose the rest.");
  EXPECT_EQ(s.editor.record_count(), 32767);
  EXPECT_EQ(s.editor.form().designation, "C6-5");
  EXPECT_EQ(s.editor.status(), "Opened the first 32767 records of TEST.MOT (read only).");

  const std::size_t shown = s.platform.messages.size();
  s.editor.form().manufacturer = "Quest";
  EXPECT_FALSE(s.editor.save());
  ASSERT_EQ(s.platform.messages.size(), shown + 1);
  EXPECT_EQ(s.last_message().text,
            "TEST.MOT holds more than the 32767 records a motor file can, and only those were "
            "read: writing it would lose the rest of the file.\nNothing was written.");
  s.platform.message_answers = {kAnswerNo};  // leave the edit unsaved
  s.editor.go_to(1);
  s.editor.delete_record();
  EXPECT_EQ(s.last_message().title, "Delete");
  const std::string eng = s.dir.file("a.eng");
  test::write_text(eng, "A8 18 70 3-5 0.0033 0.0162 Estes\n0.1 5.0\n0.5 0.0\n");
  s.editor.import_eng_files({eng});
  EXPECT_EQ(s.last_message().title, "Import .eng");
  EXPECT_NE(s.last_message().text.find("Nothing was written."), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(s.path), kHuge);
  EXPECT_EQ(common::read_file(s.path, 3 * zeniloft::kMotorRecordSize),
            test::motor_file_bytes(test::three_motors()));

  // A file of exactly the most records is whole, and is written as any other.
  Session full;
  std::filesystem::resize_file(full.path, kMaxMotorFileBytes);
  ASSERT_TRUE(full.editor.open_file("TEST", 1));
  EXPECT_TRUE(full.platform.messages.empty());
  EXPECT_EQ(full.editor.record_count(), 32767);
  full.editor.form().manufacturer = "Quest";
  EXPECT_TRUE(full.editor.save()) << full.last_message().text;
  EXPECT_EQ(std::filesystem::file_size(full.path), kMaxMotorFileBytes);
  EXPECT_EQ(common::trim(full.record(1).mfg), "Quest");
}

TEST(Editor, LeavingAnEditedRecordAsksFirst) {
  Session s;
  s.editor.open_file("TEST", 1);
  s.editor.form().description = "edited";
  s.platform.message_answers = {kAnswerCancel};
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(s.last_message().text,
            "Record 1 of TEST.MOT has changes that are not saved.\nSave now?");
  s.platform.message_answers = {kAnswerNo};
  s.editor.next();
  EXPECT_EQ(s.editor.current(), 2);
  EXPECT_EQ(common::trim(s.record(1).comments), "Black powder");

  s.editor.form().description = "kept";
  s.platform.message_answers = {kAnswerYes};
  s.editor.prev();
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(common::trim(s.record(2).comments), "kept");
  EXPECT_TRUE(s.editor.can_close());
}

TEST(Editor, AddsABlankRecordOnlyOnceItCanFly) {
  Session s;
  s.editor.open_file("TEST", 2);
  s.editor.new_blank();
  EXPECT_TRUE(s.editor.is_new());
  EXPECT_EQ(s.editor.current(), 4);
  EXPECT_EQ(s.editor.caption(), "quillan - TEST.MOT - new record 4");
  EXPECT_FALSE(s.editor.save());  // nothing filled in
  EXPECT_NE(s.last_message().text.find("Designation: must not be empty"), std::string::npos);
  EXPECT_EQ(s.file().size(), 3 * zeniloft::kMotorRecordSize);

  RecordForm& f = s.editor.form();
  f.designation = "D12-5";
  f.manufacturer = "Estes";
  f.diameter = "24";
  f.length = "70";
  f.delays = "3-5-7";
  f.prop_mass = "0.0211";
  f.loaded_mass = "0.0442";
  f.rows[0] = {"0.2", "29.7"};
  f.rows[1] = {"0.4", "10"};
  f.rows[2] = {"1.65", "0"};
  ASSERT_TRUE(s.editor.save()) << s.last_message().text;
  EXPECT_FALSE(s.editor.is_new());
  EXPECT_EQ(s.editor.current(), 4);
  EXPECT_EQ(s.editor.record_count(), 4);
  EXPECT_EQ(common::trim(s.record(4).name), "D12-5");
  EXPECT_EQ(s.record(4).total_weight, 0.0442f);
  EXPECT_EQ(bytes_of(s.record(2)), bytes_of(test::three_motors()[1]));
}

TEST(Editor, AddsACopyOfTheRecordShown) {
  Session s;
  s.editor.open_file("TEST", 3);
  s.editor.new_copy();
  EXPECT_EQ(s.editor.current(), 4);
  EXPECT_TRUE(s.editor.modified());
  // The same designation twice: the user is told which record has it, and may go on.
  s.platform.message_answers = {common::kAnswerOk};
  ASSERT_TRUE(s.editor.save());
  EXPECT_EQ(s.platform.messages.back().title, "Save");
  EXPECT_NE(s.platform.messages.back().text.find("G40-10W is also the designation of record 3"),
            std::string::npos);
  EXPECT_EQ(bytes_of(s.record(4)), bytes_of(s.record(3)));

  // A changed copy keeps the original as it was; a cancelled duplicate writes nothing.
  s.editor.new_copy();
  s.editor.form().designation = "G40-4W";
  ASSERT_TRUE(s.editor.save());
  EXPECT_EQ(common::trim(s.record(5).name), "G40-4W");
  s.editor.new_copy();
  s.platform.message_answers = {kAnswerCancel};
  EXPECT_FALSE(s.editor.save());
  EXPECT_EQ(s.editor.record_count(), 5);
}

TEST(Editor, DeletingMovesTheLaterRecordsUpAndSaysSo) {
  Session s;
  s.editor.open_file("TEST", 2);
  s.platform.message_answers = {kAnswerCancel};
  s.editor.delete_record();
  EXPECT_EQ(s.editor.record_count(), 3);
  EXPECT_EQ(s.last_message().text,
            "Delete record 2 (C6-5) from TEST.MOT?\n\nThe records after it move up one place: "
            "record 3 becomes "
            "record 2, and so on. Simulation files (.ZNL) hold record numbers; zeniloft finds a "
            "moved motor again "
            "by its designation.");

  s.editor.delete_record();  // OK
  EXPECT_EQ(s.editor.record_count(), 2);
  EXPECT_EQ(s.editor.current(), 2);
  EXPECT_EQ(s.editor.form().designation, "G40-10W");
  EXPECT_EQ(s.file().size(), 2 * zeniloft::kMotorRecordSize);
  EXPECT_EQ(bytes_of(s.record(1)), bytes_of(test::three_motors()[0]));
  EXPECT_EQ(bytes_of(s.record(2)), bytes_of(test::three_motors()[2]));
  EXPECT_EQ(s.editor.status(), "Record 2 (C6-5) deleted; the records after it moved up one place.");

  // The last record: nothing moves, and the message does not say it would.
  s.editor.delete_record();
  EXPECT_EQ(s.last_message().text, "Delete record 2 (G40-10W) from TEST.MOT?");
  EXPECT_EQ(s.editor.current(), 1);
  s.editor.delete_record();
  EXPECT_EQ(s.editor.record_count(), 0);
  EXPECT_FALSE(s.editor.has_record());
  EXPECT_TRUE(s.file().empty());
}

TEST(Editor, ImportsEngFilesWithTheRepairsAndReportOfTheCommandLineImport) {
  Session s;
  s.editor.open_file("TEST", 1);
  test::write_text(s.dir.file("good.eng"),
                   "; two motors\nB6 18 70 0-2-4 0.0062 0.0194 Estes\n 0.0 0.5\n 0.2 12\n 0.8 0\n"
                   "E9 24 95 4-6-8 0.0357 0.0572 E\n 0.1 19\n 2.0 9\n 2.5 9\n 3.0 0\n");
  test::write_text(s.dir.file("bad.eng"), "X1 18 70 3 0.01 0.02 Q\n 0.5 1\n 0.4 0\n");
  s.platform.file_answers.push_back(
      common::FileChoice{s.dir.file("good.eng"),
                         s.dir.path(),
                         "good.eng",
                         {s.dir.file("good.eng"), s.dir.file("bad.eng")}});
  s.editor.import_eng();
  EXPECT_TRUE(s.platform.file_requests.back().multiple);

  EXPECT_EQ(s.editor.record_count(), 5);
  EXPECT_EQ(s.editor.current(), 4);  // the first new record is shown
  EXPECT_EQ(s.editor.form().designation, "B6");
  EXPECT_EQ(common::trim(s.record(5).mfg), "Estes");
  EXPECT_EQ(s.last_message().title, "Import .eng");
  EXPECT_EQ(s.last_message().icon, common::MsgIcon::exclamation);
  const std::string& text = s.last_message().text;
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Imported 2 motors into TEST.MOT as records 4 to 5; refused 1.");
  // The very lines zeniloft-cli import-eng prints, each file named without its directory.
  std::vector<unsigned char> scratch;
  for (const char* name : {"good.eng", "bad.eng"}) {
    for (const std::string& line : zeniloft::append_eng_files({s.dir.file(name)}, scratch).report) {
      const std::string shown = name + line.substr(s.dir.file(name).size());
      EXPECT_NE(text.find("\n" + shown), std::string::npos) << shown << "\n---\n" << text;
    }
  }
  EXPECT_NE(text.find("good.eng:3: repaired: "), std::string::npos) << text;
  EXPECT_NE(text.find("bad.eng:3: time goes back"), std::string::npos) << text;
  // What was there before is untouched.
  EXPECT_EQ(bytes_of(s.record(3)), bytes_of(test::three_motors()[2]));
}

TEST(Editor, ImportsPublishedEngFiles) {
  const std::string dir = SHARED_MOTORS_DIR;
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << dir << " is not here";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".eng" && files.size() < 25) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  Session s;
  s.editor.open_file("TEST", 1);
  s.editor.import_eng_files(files);
  EXPECT_GT(s.editor.record_count(), 3);
  // Every imported record passes the editor's own rules untouched.
  for (int r = 4; r <= s.editor.record_count(); ++r) {
    ASSERT_TRUE(s.editor.go_to(r));
    EXPECT_TRUE(s.editor.export_eng_to(s.dir.file("out.eng")))
        << r << ": " << s.last_message().text;
  }
}

TEST(Editor, ImportRefusesATornFile) {
  Session s;
  auto torn = test::motor_file_bytes(test::three_motors());
  torn.resize(torn.size() - 100);
  test::write_bytes(s.path, torn);
  s.editor.open_file("TEST", 2);
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.editor.import_eng_files({s.dir.file("a.eng")});
  EXPECT_NE(s.last_message().text.find("torn record"), std::string::npos);
  EXPECT_EQ(s.file(), torn);
  // Editing a whole record in place keeps the torn tail where it was.
  s.editor.form().manufacturer = "Quest";
  ASSERT_TRUE(s.editor.save());
  EXPECT_EQ(s.file().size(), torn.size());
}

TEST(Editor, NewMotorFileInTheStartUpDirectoryThenImport) {
  Session s;
  s.platform.file_answers.push_back(common::FileChoice{s.dir.file("MINE"), s.dir.path(), "MINE"});
  s.editor.new_file_dialog();
  ASSERT_TRUE(s.editor.has_file());
  EXPECT_EQ(s.editor.file_name(), "MINE.MOT");
  EXPECT_EQ(s.editor.record_count(), 0);
  EXPECT_TRUE(common::file_exists(s.dir.file("MINE.MOT")));
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.editor.import_eng_files({s.dir.file("a.eng")});
  EXPECT_EQ(s.editor.current(), 1);
  EXPECT_EQ(common::read_file(s.dir.file("MINE.MOT")).size(), zeniloft::kMotorRecordSize);

  // An existing file is never replaced by an empty one.
  s.platform.file_answers.push_back(common::FileChoice{s.path, s.dir.path(), "TEST.MOT"});
  s.editor.new_file_dialog();
  EXPECT_EQ(s.last_message().text, "TEST.MOT already exists; File > Open opens it.");
  EXPECT_EQ(s.file().size(), 3 * zeniloft::kMotorRecordSize);
}

}  // namespace
}  // namespace quillan
