// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own behaviour: start-up, the closing rules and the menu commands
// that belong to no other area.
#include "zeniloft/window/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/scripted_platform.h"
#include "tests/support/ordinary_user.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::dispatch::choose_menu;
using testing::TempDir;

// The fixture builds no Program, because start_up reads the directory: a test must put its files
// in place first, then construct the program and start it.
class StartUpTest : public ::testing::Test {
 protected:
  void with_motor_file() {
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  }
  void write_list(const std::string& text) {
    // The text is written as raw bytes, so the line endings in a test reach the reader exactly as
    // spelled.
    testing::write_bytes(dir.file("lastbat.set"),
                         std::vector<unsigned char>(text.begin(), text.end()));
  }
  TempDir dir;
  common::ScriptedPlatform platform;
};

TEST_F(StartUpTest, WithMotorFileTheWindowIsReady) {
  with_motor_file();
  Program program(platform);
  // Set beforehand so that the check further down shows start_up resetting the flag, not merely
  // leaving it at 0.
  program.state.modified = 1;
  start_up(program, dir.str());
  const MainForm& f = program.main;
  EXPECT_FALSE(platform.ended);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f.caption, "Zeniloft 4.00 Lite");
  EXPECT_EQ(f.motordes.list_count(), 3);
  EXPECT_EQ(f.motordes.list_index, 0);
  EXPECT_TRUE(f.button_next.enabled);
  EXPECT_TRUE(f.button_prev.enabled);
  // Calc and Save start disabled even though the motor list is filled and its buttons work, as no
  // motor has been picked and no file opened.
  EXPECT_FALSE(f.button_calc.enabled);
  EXPECT_FALSE(f.menusave.enabled);
  EXPECT_EQ(f.res.caption, "0.01");
  EXPECT_EQ(f.motorfile.caption, "MASTER");
  EXPECT_EQ(f.stage_delay[0].text, "0");
  EXPECT_TRUE(f.menumes_n[3].checked);
  EXPECT_TRUE(f.menures_n[1].checked);
  EXPECT_TRUE(f.menulr_n[2].checked);
  EXPECT_FALSE(f.menuoutput.checked);
  EXPECT_FLOAT_EQ(program.state.lrod_length, 2.0f);  // although 6 ft carries the mark
  EXPECT_EQ(program.state.start_dir, dir.str());
  EXPECT_EQ(program.state.modified, 0);
  EXPECT_TRUE(f.batch.testlist.items.empty());
}

TEST_F(StartUpTest, WithoutMotorFileTheMessageShowsAndTheProgramEnds) {
  Program program(platform);
  bool shown = false;
  // This hook records whether the main form was already visible at the moment start_up asked for
  // the window to be shown.
  program.show_window = [&] { shown = program.main.visible; };
  start_up(program, dir.str());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "MASTER.MOT not found.\nMust be in startup directory.");
  EXPECT_EQ(platform.messages[0].title, "Zeniloft");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(platform.messages[0].buttons, common::MsgButtons::ok);
  EXPECT_TRUE(shown);  // the window stands behind the message
  EXPECT_TRUE(platform.ended);
  EXPECT_FALSE(program.main.button_next.enabled);
  EXPECT_FALSE(program.main.button_calc.enabled);
}

TEST_F(StartUpTest, CaptionAndAboutCarryTheVersion) {
  struct Case {
    Version version;
    const char* caption;
    const char* about;
  };
  // The second and third numbers form the two decimals, so 1, 2, 5 reads 1.25. A major number of 0
  // is dropped, leaving .90 with no digit before the point.
  const Case cases[] = {
      {{1, 0, 0}, "Zeniloft 1.00 Lite", "ZENILOFT.EXE v1.00 Lite"},
      {{1, 2, 5}, "Zeniloft 1.25 Lite", "ZENILOFT.EXE v1.25 Lite"},
      {{0, 9, 0}, "Zeniloft .90 Lite", "ZENILOFT.EXE v.90 Lite"},
  };
  with_motor_file();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Program program(platform, c.version);
    start_up(program, dir.str());
    EXPECT_EQ(program.main.caption, c.caption);
    choose_menu(program.main.menuabout);
    EXPECT_EQ(program.about.Label1.caption, c.about);
  }
}

TEST_F(StartUpTest, SavedBatchListFillsTheTestList) {
  struct Case {
    const char* name;
    const char* file;  // null: no lastbat.set
    std::vector<std::string> lines;
  };
  // Items end at a comma or a line end, and both \r\n and \n count as line ends. Quotes keep a
  // comma inside an item and are themselves removed.
  const Case cases[] = {
      {"absent", nullptr, {}},
      {"empty", "", {}},
      {"one per line",
       "Est  C6-5                 1\r\nEst  B6-4                 2\r\n",
       {"Est  C6-5                 1", "Est  B6-4                 2"}},
      {"quoted with a comma",
       "\"Aer  F20-7W, long\"\nEst  A8-3\n",
       {"Aer  F20-7W, long", "Est  A8-3"}},
      {"commas split items", "a,b\n", {"a", "b"}},
  };
  with_motor_file();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory is shared by the cases, so the previous list is deleted first; a case with a
    // null file then really starts without one.
    std::remove(dir.file("lastbat.set").c_str());
    if (c.file) write_list(c.file);
    Program program(platform);
    start_up(program, dir.str());
    EXPECT_EQ(program.main.batch.testlist.items, c.lines);
  }
}

TEST_F(StartUpTest, ASavedBatchListIsCutToWhatABatchKeeps) {
  with_motor_file();
  std::string text;
  // Writes 150 entries numbered from 1, so an entry's number tells its position after the cut.
  for (int i = 1; i <= 150; ++i)
    text += "EST  C6-5" + std::string(12, ' ') + " " + std::to_string(i) + "\r\n";
  write_list(text);
  {
    Program program(platform);
    start_up(program, dir.str());
    const common::ListBox& list = program.main.batch.testlist;
    ASSERT_EQ(list.list_count(), 101);
    // A batch keeps 101 items, indices 0 to 100, so the last one kept carries the number 101. The
    // cut causes a single message and does not mark the state as modified.
    EXPECT_EQ(list.items[100], "EST  C6-5             101");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Batch");
    EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::exclamation);
    EXPECT_EQ(program.state.modified, 0);
  }
  // A huge file is read no further than a list can hold; a line cut by that bound is
  // left out whole.
  std::filesystem::resize_file(dir.file("lastbat.set"), std::uintmax_t{1} << 30);
  // The platform outlives each Program in this test, so its messages are emptied before the next
  // start to keep the count at one.
  platform.messages.clear();
  {
    Program program(platform);
    start_up(program, dir.str());
    EXPECT_EQ(program.main.batch.testlist.list_count(), 101);
    EXPECT_EQ(platform.messages.size(), 1u);
  }
  std::filesystem::resize_file(dir.file("lastbat.set"), 0);
  // The opening quote is never closed, so the 40000 characters form one item with no end inside
  // the bound. It is dropped whole: the list stays empty, and the message still appears.
  write_list("\"" + std::string(40000, 'x'));  // one item longer than the bound
  platform.messages.clear();
  {
    Program program(platform);
    start_up(program, dir.str());
    EXPECT_EQ(program.main.batch.testlist.list_count(), 0);
    EXPECT_EQ(platform.messages.size(), 1u);
  }
}

TEST_F(StartUpTest, AnUnreadableBatchListIsReportedAndStartUpGoesOn) {
  with_motor_file();
  write_list("EST  C6-5                 1\r\n");
  std::filesystem::permissions(dir.file("lastbat.set"), std::filesystem::perms::none);
  test_support::AsOrdinaryUser user;
  // The superuser may read a file whatever its permission bits say. If the list still opens, the
  // error cannot be provoked and the test is skipped.
  if (!user.ok() || std::ifstream(dir.file("lastbat.set")).good())
    GTEST_SKIP() << "cannot run without the right to ignore permissions";
  Program program(platform);
  start_up(program, dir.str());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Zeniloft");
  EXPECT_EQ(platform.messages[0].text, "# 70 - Permission denied");
  EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
  EXPECT_EQ(program.main.batch.testlist.list_count(), 0);
  // The motor list is filled independently of the batch list, so an error in the latter costs only
  // the test list and does not end the program.
  EXPECT_GT(program.main.motordes.list_count(), 0);  // the motor list is there all the same
  EXPECT_FALSE(platform.ended);
}

class MainWindowTest : public ::testing::Test {
 protected:
  // The motor file must be on disk before start_up runs, because without MASTER.MOT start-up
  // reports an error and ends the program.
  MainWindowTest() : program(platform) {
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    start_up(program, dir.str());
  }
  // Members are destroyed in reverse order, so the program goes first, then the platform it was
  // built on, then the directory.
  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

TEST_F(MainWindowTest, ClosingRules) {
  struct Case {
    const char* name;
    int16_t modified;
    int answer;
    bool stays_open;
  };
  // No file is open, so a Yes saves through Save As, whose dialog is cancelled here.
  const Case cases[] = {
      {"unchanged, OK ends", 0, common::kAnswerOk, false},
      {"unchanged, Cancel keeps it open", 0, common::kAnswerCancel, true},
      {"changed, No ends without saving", 1, common::kAnswerNo, false},
      {"changed, Cancel keeps it open", 1, common::kAnswerCancel, true},
      {"changed, Yes whose Save As is cancelled keeps it open", 1, common::kAnswerYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window. A case that closes it leaves it hidden and the platform ended,
    // so both are put back along with the recorded messages and requests.
    platform.messages.clear();
    platform.file_requests.clear();
    platform.ended = false;
    program.main.visible = true;
    program.state.modified = c.modified;
    platform.message_answers = {c.answer};
    const bool closed = common::dispatch::close(program.main);
    EXPECT_EQ(closed, !c.stays_open);
    EXPECT_EQ(platform.ended, !c.stays_open);
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& m = platform.messages[0];
    EXPECT_EQ(m.icon, common::MsgIcon::question);
    // The modified flag alone picks the question: OK or Cancel for an unchanged state, Yes, No or
    // Cancel for a changed one.
    if (c.modified == 0) {
      EXPECT_EQ(m.text, "Are you sure?");
      EXPECT_EQ(m.title, "Exit Zeniloft");
      EXPECT_EQ(m.buttons, common::MsgButtons::ok_cancel);
    } else {
      EXPECT_EQ(m.text, "Save changes?");
      EXPECT_EQ(m.title, "Zeniloft");
      EXPECT_EQ(m.buttons, common::MsgButtons::yes_no_cancel);
    }
    // Only a Yes leads to the Save As dialog. No file name is queued for it, so it counts as
    // cancelled, and a cancelled save must call off the closing too.
    ASSERT_EQ(platform.file_requests.size(), c.answer == common::kAnswerYes ? 1u : 0u);
    if (!platform.file_requests.empty()) {
      EXPECT_EQ(platform.file_requests[0].title, "Save Zeniloft File");
    }
  }
}

TEST_F(MainWindowTest, ExitFollowsTheClosingRules) {
  program.main.visible = true;
  platform.message_answers = {common::kAnswerCancel};
  // The first Exit is answered with Cancel and must change nothing, so the second can start from
  // the same open window.
  choose_menu(program.main.menuexit);
  EXPECT_TRUE(program.main.visible);
  EXPECT_FALSE(platform.ended);
  platform.message_answers = {common::kAnswerOk};
  choose_menu(program.main.menuexit);
  EXPECT_FALSE(program.main.visible);
  EXPECT_TRUE(platform.ended);
}

TEST_F(MainWindowTest, ResolutionEntriesSetTheStep) {
  const char* shown[4] = {"0.02", "0.01", "0.005", "0.001"};
  // Entry 1 is marked at start-up, so the order begins elsewhere and visits it last. Each choice
  // therefore has to move the mark, not just keep it.
  for (std::size_t i : {2u, 0u, 3u, 1u}) {
    SCOPED_TRACE(shown[i]);
    choose_menu(program.main.menures_n[i]);
    EXPECT_EQ(program.main.res.caption, shown[i]);
    EXPECT_FLOAT_EQ(program.state.resolution, MainForm::kResolutionSteps[i]);
    // The step is written to the record as well as to the state, so the two agree as soon as the
    // menu is used.
    EXPECT_FLOAT_EQ(program.state.sim.resolution, MainForm::kResolutionSteps[i]);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(program.main.menures_n[k].checked, k == i);
  }
}

TEST_F(MainWindowTest, LaunchRodEntriesSetTheLength) {
  // These are the lengths in meters by menu position; the third, 1.8, is the 6 ft entry that is
  // marked at start-up although the state then holds 2.0.
  const float meters[5] = {0.9f, 1.2f, 1.8f, 2.4f, 3.0f};
  for (std::size_t i : {0u, 4u, 2u, 1u, 3u}) {
    SCOPED_TRACE(i);
    choose_menu(program.main.menulr_n[i]);
    EXPECT_FLOAT_EQ(program.state.lrod_length, meters[i]);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(program.main.menulr_n[k].checked, k == i);
  }
}

TEST_F(MainWindowTest, SmallMenuCommands) {
  MainForm& f = program.main;
  // Print is enabled by hand first, so the check shows that opening the File menu switches it off.
  f.menuprint.enabled = true;
  choose_menu(f.menufile);
  EXPECT_FALSE(f.menuprint.enabled);

  // The output entry is a toggle: the first choice sets the mark and the second clears it.
  choose_menu(f.menuoutput);
  EXPECT_TRUE(f.menuoutput.checked);
  choose_menu(f.menuoutput);
  EXPECT_FALSE(f.menuoutput.checked);

  choose_menu(f.menucontents);
  ASSERT_EQ(platform.programs_started.size(), 1u);
  EXPECT_EQ(platform.programs_started[0],
            (std::vector<std::string>{"winhelp.exe", "zeniloft.hlp"}));
  EXPECT_TRUE(platform.documents_opened.empty());
}

TEST_F(MainWindowTest, HelpWithoutAViewerOpensTheManual) {
  // With the help viewer missing, the command falls back to opening the manual as a document. The
  // file has to exist on disk, and the user sees no error message.
  platform.missing_programs = {"winhelp.exe"};
  choose_menu(program.main.menucontents);
  ASSERT_EQ(platform.documents_opened.size(), 1u);
  EXPECT_EQ(common::base_name(platform.documents_opened[0]), "zeniloft.html");
  EXPECT_TRUE(common::file_exists(platform.documents_opened[0]));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MainWindowTest, AboutBoxShowsAndHidesByItsButtonOrEscape) {
  // A modal script runs while the box is open, and one is used up per opening. The first closes
  // the box with its button, the second with Escape, key code 27.
  platform.modal_scripts.push_back([](common::Form& form) {
    auto& about = static_cast<AboutForm&>(form);
    EXPECT_EQ(about.caption, "About Zeniloft");
    common::dispatch::click(about, about.Command1);
    EXPECT_FALSE(about.visible);
  });
  platform.modal_scripts.push_back([](common::Form& form) {
    auto& about = static_cast<AboutForm&>(form);
    about.visible = true;
    common::dispatch::type_key(about, about.Command1, 27);
    EXPECT_FALSE(about.visible);
  });
  choose_menu(program.main.menuabout);
  choose_menu(program.main.menuabout);
  // The checks inside the scripts run only if the box really opens, so this list of shown forms
  // proves that both scripts had their turn.
  EXPECT_EQ(platform.modal_forms_shown, (std::vector<std::string>{"about", "about"}));
}

TEST_F(MainWindowTest, CalcAndOpenRunTheirProcedures) {
  // Open: the start-up directory's file dialog is asked for (and cancelled here).
  choose_menu(program.main.menuopen);
  EXPECT_EQ(platform.file_requests.size(), 1u);
  EXPECT_TRUE(platform.messages.empty());
  // Calc with a motor in burn 1 flies and fills the result panels.
  program.main.button_calc.enabled = true;
  program.main.motor[0].caption = "C6-5";
  program.state.sim.motor_name[0] = "C6-5";
  program.state.sim.motor_file[0] = "MASTER";
  program.state.sim.recnum[0] = 1;
  // Count, drag coefficient, diameter and weight are typed only into the boxes. Their record
  // fields are still zero, so the run must gather them from the window before it flies.
  program.main.num_motor[0].text = "1";
  program.main.stage_cd[0].text = "0.75";
  program.main.stage_dia[0].text = "24.8";
  program.main.stage_weight[0].text = "50";
  common::dispatch::click(program.main, program.main.button_calc);
  EXPECT_TRUE(platform.messages.empty());
  // The units are still the metric start-up choice, so a filled altitude panel ends in meters. The
  // absence of messages above shows that the run met no error.
  EXPECT_NE(program.main.max_alt.caption.find(" meters"), std::string::npos);
}

}  // namespace
}  // namespace zeniloft
