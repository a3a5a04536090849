// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/forms.h"
#include "common/record.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::dispatch::choose_menu;
using testing::TempDir;

// Fixture for tests that drive the File commands against a scripted platform. Answers to dialogs
// and message boxes are queued on `platform` beforehand, the command runs to its end, and the test
// then reads the messages, the form and the files in the temporary directory.
class OpenTest : public ::testing::Test {
 protected:
  // The defaults make the temporary directory the start-up directory, the one Open insists on for
  // simulation files. MASTER.MOT is written there but not loaded, so the motor list gets filled
  // when a test opens a simulation or calls load_start_up_motor_file.
  OpenTest() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  }

  // The user picks `name` in `directory` (the start-up directory by default).
  bool open(const std::string& name, const std::string& directory = "") {
    const std::string d = directory.empty() ? dir.str() : directory;
    // The answer has to be queued before the command runs, because menuopen_click asks for the
    // file and uses the answer within the same call.
    platform.file_answers.push_back(common::FileChoice{d + "/" + name, d, name});
    return menuopen_click(program);
  }
  void write_sim(const std::string& name, const SimRecord& sim) {
    testing::write_bytes(dir.file(name), encode_sim_record(sim));
  }

  // Members are built in this order and destroyed in reverse. `program` is constructed with
  // `platform`, so `platform` must be declared before it.
  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

// The window is first filled with leftovers (result captions, unit choices, the modified flag), so
// an open that forgets to reset one of them shows up as a stale value below.
TEST_F(OpenTest, ShowsTheFileInTheWindowMenusAndDialog) {
  SimRecord s = testing::single_c6();
  s.units = 0;
  s.stage_dia[0] = 0.976376f;
  s.stage_weight[0] = 1.763696f;
  s.resolution = 0.0f;  // read as 0.01
  s.lrod_length = 1.8f;
  s.burn_mode = 2;
  s.check_mach = 0;
  s.elevation = 100.0f;
  s.comments = "  test flight  ";
  write_sim("rocket.znl", s);
  // Every result panel of an earlier flight, each in another unit than the first.
  MainForm& panels = program.main;
  common::Label* results[] = {&panels.max_alt,   &panels.max_vel, &panels.max_acc,
                              &panels.time_peak, &panels.burnout, &panels.lrod_vel,
                              &panels.rec_delay};
  for (common::Label* l : results) l->caption = "12.0 meters";
  PanelUnits& chosen = program.shown.panel_units;
  int16_t* selectors[] = {&chosen.max_alt, &chosen.max_acc, &chosen.max_vel, &chosen.burnout,
                          &chosen.lrod_vel};
  for (int16_t* u : selectors) *u = 2;
  program.state.modified = 1;
  platform.message_answers = {common::kAnswerNo};  // "Save changes?": No

  ASSERT_TRUE(open("rocket.znl"));
  // The single message is the question about saving. The load itself adds none, which means that
  // the motor file and the motor were both found.
  ASSERT_EQ(platform.messages.size(), 1u);
  platform.messages.clear();
  const MainForm& f = program.main;
  EXPECT_TRUE(platform.messages.empty());
  // The title bar drops the extension, while sim_path keeps the bare file name with its extension
  // and without a directory.
  EXPECT_EQ(f.caption, "Zeniloft Lite - rocket");
  EXPECT_TRUE(f.button_calc.enabled);
  EXPECT_TRUE(f.menusave.enabled);
  EXPECT_TRUE(f.menucdmode.enabled && f.menumotormode.enabled && f.menuweightmode.enabled);
  EXPECT_EQ(program.state.sim_path, "rocket.znl");
  EXPECT_EQ(stored_number(program.state.units), 0);
  EXPECT_TRUE(f.menumes_n[0].checked);
  EXPECT_FALSE(f.menumes_n[3].checked);
  EXPECT_EQ(f.wgt_label[0].caption, "oz");
  EXPECT_EQ(f.wgt_label[3].caption, "oz");
  EXPECT_EQ(f.in_label[2].caption, "in");
  EXPECT_EQ(program.state.resolution, 0.01f);
  EXPECT_TRUE(f.menures_n[1].checked);
  EXPECT_EQ(f.res.caption, "0.01");
  EXPECT_EQ(program.state.lrod_length, 1.8f);
  EXPECT_TRUE(f.menulr_n[2].checked);
  EXPECT_EQ(f.motor[0].caption, "C6-5");
  EXPECT_EQ(f.num_motor[0].text, "1");
  EXPECT_EQ(f.stage_delay[0].text, "0");
  EXPECT_EQ(f.stage_cd[0].text, "0.75");
  // The boxes round what the record holds: 0.976376 becomes 0.98 and 1.763696 becomes 1.76. The
  // total weight label keeps one decimal, so the same weight reads 1.8 there.
  EXPECT_EQ(f.stage_dia[0].text, "0.98");
  EXPECT_EQ(f.stage_weight[0].text, "1.76");
  EXPECT_EQ(f.stage_cd[1].text, "");
  EXPECT_EQ(f.stage_delay[1].text, "");  // no motor, no delay
  EXPECT_EQ(f.total_weight.caption, "1.8");
  EXPECT_EQ(f.comments.text, "test flight");
  EXPECT_EQ(f.motorfile.caption, "MASTER");
  // Record numbers count from 1 and list positions from 0, so C6-5, the first of the three motors,
  // is record 1 at list index 0.
  EXPECT_EQ(f.recnum.caption, "1");
  EXPECT_EQ(f.motordes.list_count(), 3);
  EXPECT_EQ(f.motordes.list_index, 0);
  // The record holds metres and the dialog shows whole feet: 100 / 0.3048 is 328.08, shown as 328.
  EXPECT_EQ(program.props.elevation.text, "328");
  EXPECT_EQ(program.props.base_drag.text, "0.92");
  // burn_mode 2 in the record selects the second radio button, and the shape shown on the main
  // window has to agree with it.
  EXPECT_TRUE(program.props.radio_b2.value);
  EXPECT_FALSE(program.props.radio_b1.value);
  EXPECT_TRUE(f.Shape1.visible);
  EXPECT_FALSE(f.Shape2.visible);
  EXPECT_EQ(program.props.check_mach.value, 0);
  EXPECT_EQ(program.props.check_dens.value, 1);
  for (const common::Label* l : results) EXPECT_EQ(l->caption, "") << l->name;
  for (const int16_t* u : selectors) EXPECT_EQ(*u, 0);
  EXPECT_EQ(program.state.modified, 0);
}

// The stored record number can be out of date when the motor file has been edited, so the name
// decides. Record 3 is now another motor; the open finds B6-4 at record 2, corrects recnum in the
// loaded simulation, and selects list index 1.
TEST_F(OpenTest, FindsAMovedMotorByItsDesignation) {
  SimRecord s = testing::single_c6();
  s.motor_name[0] = "B6-4";
  s.recnum[0] = 3;  // now A8-3; B6-4 is record 2
  write_sim("moved.znl", s);
  ASSERT_TRUE(open("moved.znl"));
  EXPECT_EQ(program.state.sim.recnum[0], 2);
  EXPECT_EQ(program.main.recnum.caption, "2");
  EXPECT_EQ(program.main.motordes.list_index, 1);
  EXPECT_EQ(common::trim(program.state.motor_rec.name), "B6-4");
}

// The result is a bare name, whatever path the input carries. Both kinds of slash end a directory
// part, surrounding blanks go, and a name without an extension passes unchanged. An input of just
// ".." leaves nothing, so it cannot lead to a parent directory.
TEST(MotorBaseName, KeepsOnlyTheNameWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"MASTER.MOT", "MASTER"},
      {"MYMOTORS", "MYMOTORS"},
      {"  MASTER  ", "MASTER"},
      {"C:\\MOTORS\\MASTER.MOT", "MASTER"},
      {"../../elsewhere/MASTER.MOT", "MASTER"},
      {"/etc/passwd", "passwd"},
      {"..", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(motor_base_name(c.first), c.second) << c.first;
}

TEST_F(OpenTest, MotorFileWithADirectoryIsReadFromTheStartUpDirectory) {
  // A MASTER.MOT one level up holds other motors; the stored path must not reach it.
  const std::string outside = (std::filesystem::path(dir.str()) / "sub").string();
  std::filesystem::create_directories(outside);
  SimRecord s = testing::single_c6();
  // One path per burn: a relative one, a Windows one and one with another base name. Their
  // directories are dropped in the loaded record too, not just for the lookup, so x/y.MOT becomes
  // y even though that burn's file is not the one shown.
  s.motor_file = {"../sub/MASTER.MOT", "C:\\MOTORS\\MASTER.MOT", "x/y.MOT", ""};
  write_sim("paths.znl", s);
  ASSERT_TRUE(open("paths.znl"));
  EXPECT_EQ(program.state.motor_file, "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[0], "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[1], "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[2], "y");
  // Three entries is the size of the catalogue that the fixture wrote to the start-up directory.
  EXPECT_EQ(program.main.motordes.list_count(), 3);
}

TEST_F(OpenTest, FailureRules) {
  const std::string elsewhere = (std::filesystem::path(dir.str()) / "other").string();
  std::filesystem::create_directories(elsewhere);
  testing::write_bytes(elsewhere + "/away.znl", encode_sim_record(testing::single_c6()));
  SimRecord unknown = testing::single_c6();
  unknown.motor_name[0] = "Z99-1";
  write_sim("unknown.znl", unknown);
  SimRecord nofile = testing::single_c6();
  nofile.motor_file[0] = "NOPE";
  write_sim("nofile.znl", nofile);
  testing::write_bytes(dir.file("short.znl"), std::vector<unsigned char>(100, ' '));

  struct Case {
    const char* label;
    bool cancel;
    const char* name;
    std::string directory;
    std::vector<std::pair<std::string, std::string>> messages;  // title, text
    // Tells how far the open got. A cancelled, missing or misplaced file leaves the path empty.
    // When the simulation was read but its motor could not be found, the path is already set
    // although the command returns false, and the same holds for the short file.
    const char* sim_path_after;
  };
  const Case cases[] = {
      {"cancelled", true, "", "", {}, ""},
      {"empty name", false, "  ", "", {}, ""},
      {"missing file", false, "none.znl", "", {{"Open", "File not found"}}, ""},
      {"other directory",
       false,
       "away.znl",
       elsewhere,
       {{"Open", "Sim files must be in the\nstartup directory."}},
       ""},
      {"motor not in list",
       false,
       "unknown.znl",
       "",
       {{"Find Combo", "Z99-1 not found in MASTER.MOT"}},
       "unknown.znl"},
      {"motor file missing",
       false,
       "nofile.znl",
       "",
       {{"Load Combo", "# 53 - File not found"}, {"Find Combo", "C6-5 not found in NOPE.MOT"}},
       "nofile.znl"},
      // A short file of blanks names no motor file: nothing to look up, nothing read.
      {"short file", false, "short.znl", "", {}, "short.znl"},
  };
  for (const Case& c : cases) {
    // A new platform and program for every case, so that a path or message left by one failure
    // cannot satisfy the checks of the next.
    SCOPED_TRACE(c.label);
    common::ScriptedPlatform p;
    Program prog(p);
    apply_start_up_defaults(prog, dir.str());
    const std::string caption = prog.main.caption;
    if (c.cancel) {
      p.file_answers.push_back(std::nullopt);
    } else {
      const std::string d = c.directory.empty() ? dir.str() : c.directory;
      p.file_answers.push_back(common::FileChoice{d + "/" + c.name, d, c.name});
    }
    EXPECT_FALSE(menuopen_click(prog));
    // Fatal on a mismatch, because the loop below indexes both lists by the expected count.
    ASSERT_EQ(p.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(p.messages[i].title, c.messages[i].first);
      EXPECT_EQ(p.messages[i].text, c.messages[i].second);
    }
    if (!p.messages.empty() && p.messages.back().title == "Open") {
      EXPECT_EQ(p.messages.back().icon, common::MsgIcon::critical);
    }
    EXPECT_EQ(prog.state.sim_path, c.sim_path_after);
    // Calc stays off and the title stays as it was even in the cases that set sim_path, so a
    // half-loaded simulation cannot be flown from the button.
    EXPECT_FALSE(prog.main.button_calc.enabled);
    EXPECT_EQ(prog.main.caption, caption);
    // Choosing a file in another directory must not move the start-up directory, since later opens
    // are compared with it.
    EXPECT_EQ(prog.state.start_dir, dir.str());
  }
}

TEST_F(OpenTest, StartUpFillsTheListFromMasterWhenItIsThere) {
  ASSERT_TRUE(load_start_up_motor_file(program));
  const MainForm& f = program.main;
  EXPECT_EQ(f.motordes.list_count(), 3);
  EXPECT_EQ(f.motordes.list_index, 0);
  EXPECT_EQ(f.recnum.caption, "1");
  EXPECT_TRUE(f.button_next.enabled);
  EXPECT_TRUE(f.button_prev.enabled);
  EXPECT_EQ(f.motormfg.caption, "Estes");

  // Without MASTER.MOT the start is quiet: the function returns false, the list stays empty and no
  // message appears. This differs from opening a simulation whose motor file is missing, which
  // reports the error.
  std::filesystem::remove(dir.file("MASTER.MOT"));
  common::ScriptedPlatform p;
  Program bare(p);
  apply_start_up_defaults(bare, dir.str());
  EXPECT_FALSE(load_start_up_motor_file(bare));
  EXPECT_EQ(bare.main.motordes.list_count(), 0);
  EXPECT_FALSE(bare.main.button_next.enabled);
  EXPECT_TRUE(p.messages.empty());
}

TEST_F(OpenTest, DialogIsAskedForSimulationFiles) {
  // Cancelling the dialog is enough here, as the platform records the request before the answer
  // matters.
  platform.file_answers.push_back(std::nullopt);
  menuopen_click(program);
  ASSERT_EQ(platform.file_requests.size(), 1u);
  const common::FileDialogRequest& r = platform.file_requests[0];
  EXPECT_EQ(r.file_name, "*.znl");
  EXPECT_EQ(r.title, "Open Zeniloft File");
  EXPECT_EQ(r.default_ext, "ZNL");
  EXPECT_EQ(r.filter, "Data files (*.ZNL)|*.znl");
  EXPECT_FALSE(r.save);
}

// Save, Save As and the question before changes are thrown away, on a window with
// rocket.znl open.
class SaveTest : public OpenTest {
 protected:
  // Runs after the OpenTest constructor, so the motor file is already in place. Messages and
  // requests are cleared at the end so that tests count just their own. The check is EXPECT_TRUE
  // because a fatal gtest assertion cannot be used in a constructor.
  SaveTest() {
    SimRecord s = testing::single_c6();
    s.reserved[0] = 0x5a;  // bytes nothing reads are written back as they were read
    // Marking the first and the last reserved byte catches a copy that is cut short at either end.
    s.reserved[s.reserved.size() - 1] = 0xa5;
    write_sim("rocket.znl", s);
    EXPECT_TRUE(open("rocket.znl"));
    platform.messages.clear();
    platform.file_requests.clear();
  }
  // The user types into a box and leaves the focus there.
  void type_into(common::TextBox& box, const std::string& text) {
    common::dispatch::focus(program.main, box);
    box.text.clear();
    common::dispatch::type_text(program.main, box, text);
  }
  void answer_save_as(const std::string& name, const std::string& directory = "") {
    const std::string d = directory.empty() ? dir.str() : directory;
    platform.file_answers.push_back(common::FileChoice{d + "/" + name, d, name});
  }
  // Decodes the file on disk, so the checks do not depend on what the program holds in memory.
  SimRecord read_sim(const std::string& name) {
    return decode_sim_record(common::read_file(dir.file(name)));
  }
};

TEST_F(SaveTest, SaveAsWritesTheRecordWithTheValueStillBeingTyped) {
  type_into(program.main.stage_weight[0], "60");
  EXPECT_EQ(program.state.modified, 1);
  answer_save_as("heavy.znl");
  choose_menu(program.main.menusaveas);

  ASSERT_EQ(platform.file_requests.size(), 1u);
  const common::FileDialogRequest& r = platform.file_requests[0];
  EXPECT_EQ(r.file_name, "*.znl");
  EXPECT_EQ(r.title, "Save Zeniloft File");
  EXPECT_EQ(r.filter, "Data files (*.ZNL)|*.znl");
  EXPECT_EQ(r.default_ext, "ZNL");
  EXPECT_EQ(r.initial_dir, dir.str());
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(platform.messages.empty());

  EXPECT_EQ(std::filesystem::file_size(dir.file("heavy.znl")), kSimFileRecordSize);
  const SimRecord saved = read_sim("heavy.znl");
  EXPECT_EQ(saved.stage_weight[0], 60.0f);
  EXPECT_EQ(common::trim(saved.motor_name[0]), "C6-5");
  EXPECT_EQ(saved.reserved[0], 0x5a);
  EXPECT_EQ(saved.reserved[saved.reserved.size() - 1], 0xa5);
  EXPECT_EQ(read_sim("rocket.znl").stage_weight[0], 50.0f);  // the opened file is untouched
  EXPECT_EQ(program.state.sim_path, "heavy.znl");
  EXPECT_EQ(program.state.sim_title, "heavy.znl");
  EXPECT_EQ(program.main.caption, "Zeniloft Lite - heavy");
  EXPECT_TRUE(program.main.menusave.enabled);
  // A completed save clears the flag, so the open below asks nothing and needs no queued message
  // answer.
  EXPECT_EQ(program.state.modified, 0);

  // Opening the saved file gives the same inputs back.
  ASSERT_TRUE(open("heavy.znl"));
  EXPECT_EQ(program.main.stage_weight[0].text, "60.0");
}

TEST_F(SaveTest, SaveWritesTheOpenFileAndAsksForANameOnlyWhenNoneIsOpen) {
  // The text is set without any typing event, so Save has to read the box when it runs.
  program.main.comments.text = "second flight";
  choose_menu(program.main.menusave);
  EXPECT_TRUE(platform.file_requests.empty());
  EXPECT_EQ(common::trim(read_sim("rocket.znl").comments), "second flight");

  common::ScriptedPlatform p;
  Program fresh(p);
  apply_start_up_defaults(fresh, dir.str());
  p.file_answers.push_back(common::FileChoice{dir.file("new.znl"), dir.str(), "new.znl"});
  EXPECT_FALSE(fresh.main.menusave.enabled);
  // Called directly, as the menu item is still disabled. With no file open, Save asks for a name
  // through the save dialog, just as Save As does.
  EXPECT_TRUE(menusave_click(fresh));
  EXPECT_TRUE(fresh.main.menusave.enabled);  // the new rocket now has a file
  ASSERT_EQ(p.file_requests.size(), 1u);
  EXPECT_TRUE(p.file_requests[0].save);
  const SimRecord created = read_sim("new.znl");
  // A rocket that was not read from a file has no reserved bytes to carry over, so they are
  // written as zeros.
  EXPECT_TRUE(std::all_of(created.reserved.begin(), created.reserved.end(),
                          [](unsigned char b) { return b == 0; }));
}

TEST_F(SaveTest, RefusalsAndFailuresKeepTheOldFile) {
  // Another directory is refused as Open refuses it.
  const std::string other = (std::filesystem::path(dir.str()) / "other").string();
  std::filesystem::create_directories(other);
  answer_save_as("away.znl", other);
  EXPECT_FALSE(menusaveas_click(program));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Sim files must be in the\nstartup directory.");
  EXPECT_EQ(platform.messages[0].title, "Save");
  EXPECT_FALSE(std::filesystem::exists(other + "/away.znl"));
  EXPECT_EQ(program.state.sim_path, "rocket.znl");

  // A cancelled dialog writes nothing and says nothing.
  platform.messages.clear();
  platform.file_answers.push_back(std::nullopt);
  EXPECT_FALSE(menusaveas_click(program));
  EXPECT_TRUE(platform.messages.empty());

  // A write that fails is reported under "Save"; the file it would replace stays whole.
  std::filesystem::create_directories(dir.file("blocked.znl"));
  program.state.sim_path = "blocked.znl";
  program.state.modified = 1;
  EXPECT_FALSE(menusave_click(program));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Save");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("blocked.znl")));
  // After a failed save the changes still count as unsaved, so the next open or close asks about
  // them again.
  EXPECT_EQ(program.state.modified, 1);
}

TEST_F(SaveTest, OpenSettlesUnsavedChangesFirst) {
  struct Case {
    const char* name;
    int answer;
    bool saves;    // rocket.znl is written with the typed weight
    bool goes_on;  // the open dialog is shown
  };
  const Case cases[] = {
      {"Yes saves, then opens", common::kAnswerYes, true, true},
      {"No opens without saving", common::kAnswerNo, false, true},
      {"Cancel stops", common::kAnswerCancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the weight back to 50, because the Yes case left 75 on disk and the No case would then
    // fail its check. The flag is cleared before the open, which would otherwise ask its own
    // question.
    write_sim("rocket.znl", testing::single_c6());
    program.state.modified = 0;  // the last case left its change unsaved
    ASSERT_TRUE(open("rocket.znl"));
    type_into(program.main.stage_weight[0], "75");
    platform.messages.clear();
    platform.file_requests.clear();
    platform.message_answers = {c.answer};
    platform.file_answers.push_back(std::nullopt);  // the open dialog, if shown, is cancelled
    menuopen_click(program);
    ASSERT_GE(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Save changes?");
    EXPECT_EQ(platform.messages[0].title, "Zeniloft");
    EXPECT_EQ(platform.messages[0].buttons, common::MsgButtons::yes_no_cancel);
    EXPECT_EQ(read_sim("rocket.znl").stage_weight[0], c.saves ? 75.0f : 50.0f);
    EXPECT_EQ(platform.file_requests.size(), c.goes_on ? 1u : 0u);
    // In the Cancel case the dialog is not shown and its queued answer is left over. Without this,
    // the next open would take that cancellation instead of rocket.znl.
    platform.file_answers.clear();
  }

  // Unchanged: nothing is asked.
  ASSERT_TRUE(open("rocket.znl"));
  platform.messages.clear();
  platform.file_answers.push_back(std::nullopt);
  menuopen_click(program);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveTest, YesWhoseSaveFailsKeepsTheWindowOpen) {
  type_into(program.main.stage_weight[0], "75");
  std::filesystem::remove(dir.file("rocket.znl"));
  std::filesystem::create_directories(dir.file("rocket.znl"));  // the save cannot replace it
  platform.message_answers = {common::kAnswerYes};
  program.main.visible = true;
  EXPECT_FALSE(common::dispatch::close(program.main));
  EXPECT_FALSE(platform.ended);
  // The question comes first and the save error second; the failed save is what keeps the window
  // open.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].title, "Save");

  // A Yes that saves ends the program.
  std::filesystem::remove(dir.file("rocket.znl"));
  // With the directory gone the same save can succeed. The change is still pending, so closing
  // asks again and needs a new answer.
  platform.message_answers = {common::kAnswerYes};
  EXPECT_TRUE(common::dispatch::close(program.main));
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(read_sim("rocket.znl").stage_weight[0], 75.0f);
}

}  // namespace
}  // namespace zeniloft
