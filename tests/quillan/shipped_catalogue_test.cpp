// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring a record of the user's MASTER.MOT from the catalogue as installed, and
// where that catalogue is looked for.
#include "quillan/shipped_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

using test::motor_file_bytes;
using test::ScratchDir;
using test::three_motors;

// A working directory with its MASTER.MOT, the C6 record changed by the user, and a
// folder standing for the install's data with the shipped MASTER.MOT.
struct Catalogues {
  ScratchDir work;
  // A folder of its own inside the scratch one (scratch folders are named per test).
  struct Folder {
    std::string dir;
    std::string path() const { return dir; }
    std::string file(const std::string& name) const { return common::join_path(dir, name); }
  } shipped{work.file("share")};
  common::ScriptedPlatform platform;
  Editor editor{platform, work.path()};
  Catalogues() {
    std::filesystem::create_directories(shipped.dir);
    std::vector<MotorRecord> mine = three_motors();
    mine[1].curve_thrust[1] = 15.0f;
    test::write_bytes(work.file("MASTER.MOT"), motor_file_bytes(mine));
    test::write_bytes(shipped.file("MASTER.MOT"), motor_file_bytes(three_motors()));
    editor.set_shipped_catalogue(shipped.file("MASTER.MOT"));
  }
  MotorRecord on_disk(int n) const {
    const auto b = common::read_file(work.file("MASTER.MOT"));
    return zeniloft::decode_motor_record(
        b.data() + static_cast<std::size_t>(n - 1) * zeniloft::kMotorRecordSize,
        zeniloft::kMotorRecordSize);
  }
};

TEST(ShippedRecord, OfferedOnlyForARecordThatDiffersFromTheShippedCopy) {
  Catalogues c;
  ASSERT_TRUE(c.editor.open_file("MASTER", 1));
  EXPECT_FALSE(c.editor.can_restore_shipped());  // A8-3 is as shipped
  c.editor.next();
  EXPECT_TRUE(c.editor.can_restore_shipped());
  c.editor.new_blank();
  EXPECT_FALSE(c.editor.can_restore_shipped());  // a new record has no shipped copy

  // No catalogue found: the command is off.
  ASSERT_TRUE(c.editor.go_to(2));
  EXPECT_TRUE(c.editor.can_restore_shipped());
  c.editor.set_shipped_catalogue(c.shipped.file("NOTHERE.MOT"));
  EXPECT_FALSE(c.editor.can_restore_shipped());
  c.editor.set_shipped_catalogue("");
  EXPECT_FALSE(c.editor.can_restore_shipped());
}

TEST(ShippedRecord, OnlyForMasterAndNotForTheShippedFileItself) {
  Catalogues c;
  test::write_bytes(c.work.file("OTHER.MOT"), common::read_file(c.work.file("MASTER.MOT")));
  ASSERT_TRUE(c.editor.open_file("OTHER", 2));
  EXPECT_FALSE(c.editor.can_restore_shipped());

  common::ScriptedPlatform platform;
  Editor in_install(platform, c.shipped.path());
  in_install.set_shipped_catalogue(c.shipped.file("MASTER.MOT"));
  test::write_bytes(c.shipped.file("MASTER.MOT"), common::read_file(c.work.file("MASTER.MOT")));
  ASSERT_TRUE(in_install.open_file("MASTER", 2));
  EXPECT_FALSE(in_install.can_restore_shipped());
}

TEST(ShippedRecord, RestoreWritesTheShippedCopyAfterConfirmation) {
  Catalogues c;
  ASSERT_TRUE(c.editor.open_file("MASTER", 2));
  c.editor.form().designation = "C6-5X";  // an edit not saved yet
  c.platform.message_answers = {common::kAnswerCancel};
  EXPECT_FALSE(c.editor.restore_shipped());
  EXPECT_FLOAT_EQ(c.on_disk(2).curve_thrust[1], 15.0f);
  EXPECT_EQ(c.editor.form().designation, "C6-5X");

  c.platform.message_answers = {common::kAnswerOk};
  EXPECT_TRUE(c.editor.restore_shipped());
  EXPECT_EQ(c.platform.messages.back().text,
            "Replace record 2 (C6-5) of MASTER.MOT with the copy shipped with the program?\n"
            "The changes not saved yet are dropped.");
  EXPECT_EQ(zeniloft::encode_motor_record(c.on_disk(2)),
            zeniloft::encode_motor_record(three_motors()[1]));
  EXPECT_EQ(c.editor.form().designation, "C6-5");
  EXPECT_FALSE(c.editor.modified());
  EXPECT_FALSE(c.editor.can_restore_shipped());
  EXPECT_EQ(c.editor.status(), "Record 2 restored from the shipped MASTER.MOT.");
  // The other records are untouched.
  EXPECT_EQ(common::trim(c.on_disk(1).name), "A8-3");
  EXPECT_EQ(common::trim(c.on_disk(3).name), "G40-10W");
}

TEST(ShippedRecord, LookedForInTheSeedFolderTheInstallAndABuildTree) {
  const std::vector<std::string> c = shipped_catalogue_candidates("/opt/x/bin", "/seed");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], "/seed/MASTER.MOT");
  EXPECT_NE(c[1].find("/opt/x/bin/"), std::string::npos);
  EXPECT_NE(c[1].find("share/"), std::string::npos);
  EXPECT_EQ(c[2], "/opt/x/bin/../data/work/MASTER.MOT");
  EXPECT_EQ(shipped_catalogue_candidates("/opt/x/bin", "").size(), 2u);

  ScratchDir seed;
  EXPECT_EQ(find_shipped_catalogue("", seed.path()), "");
  test::write_bytes(seed.file("MASTER.MOT"), motor_file_bytes(three_motors()));
  EXPECT_EQ(find_shipped_catalogue("", seed.path()), seed.file("MASTER.MOT"));
}

}  // namespace
}  // namespace quillan
