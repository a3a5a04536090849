// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_file.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/files.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {
namespace {

using test::make_motor;
using test::MotorBench;
using test::ScratchDir;

// Runs get_motor_record on real files in a scratch directory. SetUp writes MASTER.MOT with three
// whole records and a torn rest, and a MotorBench supplies the state, the list lines and the
// recorded messages. A test fills the lines first, since the record read is compared with the
// designation on the selected line. The record number goes in and out by reference: it comes back
// as 0 if the record does not exist or does not match, while a false return is kept for a failure
// that was reported.
class GetMotorRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    auto bytes =
        test::motor_file_bytes({make_motor("A8-3", "Estes", {{0.1f, 8.0f}, {0.7f, 0.0f}}),
                                make_motor("B6-4", "Estes", {{0.2f, 12.0f}, {0.8f, 0.0f}}),
                                make_motor("C6-5", "Estes", {{0.3f, 14.0f}, {1.9f, 0.0f}})});
    // The filler is not zero, so a read that ran into the torn part would show up in the curve.
    // The file has 1951 bytes, and 1951 / 617 gives 3 whole records.
    bytes.resize(bytes.size() + 100, 0xAB);  // a torn fourth record
    common::write_file_atomic(dir.file("MASTER.MOT"), bytes);
  }
  // Selects line `index` of a list that shows `names` without reading anything.
  void show_list(MotorBench& b, std::initializer_list<const char*> names, int index) {
    // The five characters stand for the maker's abbreviation and two blanks, which puts the
    // designation where line_designation expects it.
    for (const char* n : names) b.lines.push_back("EST  " + std::string(n));
    b.index = index;
  }
  ScratchDir dir;
};

TEST_F(GetMotorRecord, ReadsTheRecordAndItsCurve) {
  MotorBench b(dir.path());
  show_list(b, {"A8-3", "B6-4", "C6-5"}, 2);
  // A marker value that the read has to leave alone, checked again below.
  b.st.curve_time[0] = 99.0f;
  int16_t rec = 3;
  EXPECT_TRUE(get_motor_record(b.st, rec, b.selected(), b.report));
  EXPECT_EQ(rec, 3);
  EXPECT_EQ(common::trim(b.st.motor_rec.name), "C6-5");
  EXPECT_FLOAT_EQ(b.st.curve_time[1], 0.3f);
  EXPECT_FLOAT_EQ(b.st.curve_thrust[1], 14.0f);
  EXPECT_FLOAT_EQ(b.st.curve_time[2], 1.9f);
  EXPECT_EQ(b.st.curve_time[0], 99.0f);  // element 0 is never written
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(GetMotorRecord, RecordOutsideTheFileGivesZeroWithoutMessage) {
  // 3 x 617 + 100 bytes hold 3 records; the torn rest is never read.
  for (int16_t asked : {int16_t{4}, int16_t{0}, int16_t{-2}}) {
    // A new bench for each number, so that messages and curve values from one pass cannot hide
    // those of the next.
    MotorBench b(dir.path());
    show_list(b, {"A8-3", "B6-4", "C6-5"}, 0);
    int16_t rec = asked;
    EXPECT_TRUE(get_motor_record(b.st, rec, b.selected(), b.report)) << asked;
    EXPECT_EQ(rec, 0) << asked;
    EXPECT_TRUE(b.platform.messages.empty()) << asked;
    EXPECT_EQ(b.st.curve_time[1], 0.0f) << asked;
  }
}

TEST_F(GetMotorRecord, DesignationOtherThanTheSelectedLineGivesZeroButCopiesTheCurve) {
  MotorBench b(dir.path());
  show_list(b, {"A8-3", "B6-4", "C6-5"}, 0);
  int16_t rec = 2;
  get_motor_record(b.st, rec, b.selected(), b.report);
  EXPECT_EQ(rec, 0);
  EXPECT_FLOAT_EQ(b.st.curve_thrust[1], 12.0f);
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(GetMotorRecord, StoredTrailingBlanksMatchTheLine) {
  // The stored name fills all ten bytes with blanks and the line ends right after the designation,
  // so the two match only if padding is ignored on both sides.
  common::write_file_atomic(dir.file("PAD.MOT"),
                            test::motor_file_bytes({make_motor("D12-5     ", "Estes")}));
  MotorBench b(dir.path(), "PAD");
  b.lines.push_back("EST  D12-5");  // a line shorter than 15 characters
  b.index = 0;
  int16_t rec = 1;
  get_motor_record(b.st, rec, b.selected(), b.report);
  EXPECT_EQ(rec, 1);
}

TEST_F(GetMotorRecord, MissingFileIsReportedAndLeavesEverythingAsItWas) {
  // The file is opened before the record number is looked at, so 0 is reported too.
  for (int16_t asked : {int16_t{2}, int16_t{0}}) {
    MotorBench b(dir.path(), "NOSUCH");
    // Marks the curve, to show that a failed open leaves both it and the record number untouched.
    b.st.curve_time[1] = 5.0f;
    int16_t rec = asked;
    EXPECT_FALSE(get_motor_record(b.st, rec, b.selected(), b.report)) << asked;
    EXPECT_EQ(rec, asked);
    EXPECT_EQ(b.st.curve_time[1], 5.0f);
    ASSERT_EQ(b.platform.messages.size(), 1u);
    EXPECT_EQ(b.platform.messages[0].title, "Get Motor Record");
    EXPECT_EQ(b.platform.messages[0].text, "# 53 - File not found");
    EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::critical);
  }
}

TEST_F(GetMotorRecord, NoMotorFileReadsNothing) {
  // A motor file name of blanks counts as no file: the number stays 7 instead of becoming 0, and
  // no message appears, unlike for a named file that is missing.
  MotorBench b(dir.path(), "  ");
  int16_t rec = 7;
  get_motor_record(b.st, rec, b.selected(), b.report);
  EXPECT_EQ(rec, 7);
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(GetMotorRecord, OpensOnlyABaseNameInTheStartUpDirectory) {
  State st;
  st.start_dir = "/start";
  // Surrounding blanks and all directory parts are dropped, so a name cannot lead out of
  // start_dir. Backslashes and a drive letter are handled likewise, on platforms that do not use
  // them too.
  st.motor_file = " ../../etc/THRUST ";
  EXPECT_EQ(motor_file_path(st), "/start/THRUST.MOT");
  st.motor_file = "C:\\motors\\THRUST";
  EXPECT_EQ(motor_file_path(st), "/start/THRUST.MOT");
}

// The same rule for a directory and a name given apart, as a tool without a state
// block asks (quillan opens the motor file zeniloft's Edit names).
TEST_F(GetMotorRecord, PathFromADirectoryAndAName) {
  EXPECT_EQ(motor_file_path("/start", " ../../etc/THRUST "), "/start/THRUST.MOT");
  EXPECT_EQ(motor_file_path("", "THRUST"), "THRUST.MOT");
  common::write_file_atomic(dir.file("thrust.mot"),
                            test::motor_file_bytes({make_motor("E9-6", "Estes")}));
  // An existing file wins with the spelling it has on disk. Where none is found, the name is used
  // as given with .MOT added, as in the lines above.
  EXPECT_EQ(motor_file_path(dir.path(), "THRUST"), dir.file("thrust.mot"));
}

TEST_F(GetMotorRecord, FindsTheFileWhateverTheCaseOfItsName) {
  for (const char* name : {"thrust.mot", "Thrust.Mot", "tHRUST.mot", "THRUST.mot"}) {
    common::write_file_atomic(dir.file(name),
                              test::motor_file_bytes({make_motor("E9-6", "Estes")}));
    MotorBench b(dir.path(), "THRUST");
    b.lines.push_back("EST  E9-6      ");
    b.index = 0;
    int16_t rec = 1;
    get_motor_record(b.st, rec, b.selected(), b.report);
    EXPECT_EQ(rec, 1) << name;
    EXPECT_TRUE(b.platform.messages.empty()) << name;
    // Removed so that the next spelling is the only match; on a case-sensitive file system the
    // files would otherwise pile up side by side.
    common::remove_file(dir.file(name));
  }
}

}  // namespace
}  // namespace zeniloft
