// SPDX-License-Identifier: GPL-3.0-or-later
// File > Choose Motor file: only motor files of the start-up directory are taken.
#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/record.h"
#include "tests/zeniloft/window/session.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/motor_selection.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft::selection_test {
namespace {

common::FileChoice chosen(const std::string& dir, const std::string& name) {
  return common::FileChoice{common::join_path(dir, name), dir, name};
}

class ChooseMotorFileNamed : public ::testing::TestWithParam<const char*> {};

// Whatever the case of the name on disk, the file chosen is the file read.
TEST_P(ChooseMotorFileNamed, AFileOfTheStartUpDirectoryIsListed) {
  Session s;
  std::filesystem::rename(s.dir.file("THRUST.MOT"), s.dir.file(GetParam()));
  s.select(3);
  s.platform.file_answers.push_back(chosen(s.dir.str(), GetParam()));
  common::dispatch::choose_menu(s.f.menumotor);

  ASSERT_EQ(s.platform.file_requests.size(), 1u);
  const common::FileDialogRequest& r = s.platform.file_requests[0];
  EXPECT_EQ(r.file_name, "*.mot");
  EXPECT_EQ(r.title, "Open Motor Data File");
  EXPECT_EQ(r.filter, "Data files (*.MOT)|*.mot");
  EXPECT_EQ(r.initial_dir, s.dir.str());

  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.st.motor_file, "THRUST");
  EXPECT_EQ(s.f.motorfile.caption, "THRUST");
  EXPECT_EQ(s.f.recnum.caption, "1");
  ASSERT_EQ(s.f.motordes.list_count(), 2);
  EXPECT_EQ(s.f.motordes.list_index, 0);
  EXPECT_EQ(s.f.Picture1.tooltip, "G40-10W");
  EXPECT_TRUE(s.f.button_next.enabled);
  EXPECT_TRUE(s.f.button_prev.enabled);

  // A motor given to a burn now comes from that file.
  s.click(s.f.button_input[0]);
  EXPECT_EQ(s.st.sim.motor_file[0], "THRUST");
  EXPECT_TRUE(s.platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseMotorFileNamed,
                         ::testing::Values("thrust.mot", "Thrust.mot", "tHrUsT.MoT", "THRUST.mot"));

// After a file is open, another motor file is browsed; a command that refreshes the
// inputs (Options > Properties) must leave the label and the list on that file, and the
// next Calc must find burn 1's motor in its own file.
TEST(ChooseMotorFile, StaysShownThroughARefreshAndCalcStillFindsBurnOnesMotor) {
  Session s;
  SimRecord sim = testing::single_c6();
  sim.recnum[0] = 3;  // C6-5 in this MASTER.MOT
  common::write_file_atomic(s.dir.file("rocket.znl"), encode_sim_record(sim));
  s.platform.file_answers.push_back(chosen(s.dir.str(), "rocket.znl"));
  ASSERT_TRUE(menuopen_click(s.program));
  s.platform.file_answers.push_back(chosen(s.dir.str(), "THRUST.MOT"));
  common::dispatch::choose_menu(s.f.menumotor);
  ASSERT_EQ(s.f.motorfile.caption, "THRUST");

  common::dispatch::choose_menu(s.f.menuprops);
  EXPECT_EQ(s.f.motorfile.caption, "THRUST");
  EXPECT_EQ(s.st.motor_file, "THRUST");
  EXPECT_EQ(s.f.motordes.list_count(), 2);

  // ">" stores the file the list shows with the record picked from it.
  s.select(0);
  s.click(s.f.button_input[1]);
  EXPECT_EQ(s.st.sim.motor_file[1], "THRUST");
  EXPECT_EQ(s.st.sim.recnum[1], 1);
  EXPECT_EQ(common::trim(s.st.sim.motor_name[1]), "G40-10W");
  s.dbl_click(s.f.motor[1]);  // back to a single burn

  EXPECT_EQ(setup_calc(s.program), RunOutcome::completed);
  EXPECT_TRUE(s.platform.messages.empty()) << s.last_message();
  EXPECT_EQ(s.f.motorfile.caption, "MASTER");  // burn 1's file was loaded for the run
}

struct RefusedCase {
  const char* name;
  bool other_directory;
  const char* file;     // name chosen in the dialog
  const char* created;  // file that exists there ("" for none)
  const char* title;    // message box title, "" for no message
  const char* text;
};

const RefusedCase kRefused[] = {
    {"other_directory", true, "OTHER.MOT", "OTHER.MOT", "Motor",
     "Motor files must be in the\nstartup directory."},
    {"missing_file", false, "NONE.MOT", "", "Motor", "File not found"},
    {"empty_name", false, "  ", "", "", ""},
    {"other_extension", false, "rocket.dat", "rocket.dat", "Motor", "# 53 - File not found"},
    {"name_without_extension", false, "ab", "ab", "Motor",
     "# 5 - Invalid procedure call or argument"},
    {"extension_only", false, ".mot", ".mot", "", ""},
};

class ChooseMotorFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChooseMotorFileRefused, LeavesTheListAsItWas) {
  const RefusedCase& c = GetParam();
  Session s;
  ScratchDir other;
  const std::string dir = c.other_directory ? other.str() : s.dir.str();
  if (*c.created) write_motor_file(common::join_path(dir, c.created), thrust_motors());
  s.select(2);
  s.platform.file_answers.push_back(chosen(dir, c.file));
  common::dispatch::choose_menu(s.f.menumotor);

  if (*c.title) {
    ASSERT_EQ(s.platform.messages.size(), 1u);
    EXPECT_EQ(s.platform.messages[0].title, c.title);
    EXPECT_EQ(s.platform.messages[0].text, c.text);
    EXPECT_EQ(s.platform.messages[0].icon, common::MsgIcon::critical);
  } else {
    EXPECT_TRUE(s.platform.messages.empty());
  }
  EXPECT_EQ(s.st.motor_file, "MASTER");
  EXPECT_EQ(s.f.motorfile.caption, "MASTER");
  EXPECT_EQ(s.f.motordes.list_count(), 5);
  EXPECT_EQ(s.f.motordes.list_index, 2);
  EXPECT_EQ(s.f.recnum.caption, "3");
}

INSTANTIATE_TEST_SUITE_P(Files, ChooseMotorFileRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseMotorFile, CancelDoesNothing) {
  Session s;
  s.platform.file_answers.push_back(std::nullopt);
  common::dispatch::choose_menu(s.f.menumotor);
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.f.motordes.list_count(), 5);
  EXPECT_EQ(s.f.motorfile.caption, "MASTER");
}

}  // namespace
}  // namespace zeniloft::selection_test
