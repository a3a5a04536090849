// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/run_driver.h"

#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/forms.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/colors_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using testing::TempDir;

// A platform on which no program can be started.
class NoProgramsPlatform : public common::ScriptedPlatform {
 public:
  // The attempt is still recorded, and the false result tells the caller that nothing was started.
  bool start_program(const std::vector<std::string>& argv) override {
    programs_started.push_back(argv);
    return false;
  }
};

// Gives each test its own folder holding MASTER.MOT, so that opening a simulation and pressing
// Calc work on real files.
class RunTest : public ::testing::Test {
 protected:
  RunTest() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  }
  // Writes the record as rocket.znl, replacing any earlier one, and opens it through the menu
  // command as a user would. The file and the queued answer must both be there before
  // menuopen_click asks for them.
  bool open(const SimRecord& sim) {
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(sim));
    platform.file_answers.push_back(
        common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
    return menuopen_click(program);
  }

  // dir comes first because the constructor hands its path to the program and writes the motor
  // file into it.
  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

TEST_F(RunTest, SingleMotorFliesAndFillsThePanels) {
  ASSERT_TRUE(open(testing::single_c6()));
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  const State& st = program.state;
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(st.calc_error, 0);
  // Burns are counted from 0, so 0 means that only the first burn has a motor.
  EXPECT_EQ(st.last_burn, 0);
  EXPECT_EQ(st.graph_drawn, 1);
  EXPECT_EQ(st.final_pass, 0);
  EXPECT_EQ(st.burn[0].num_motor, 1);
  EXPECT_EQ(st.burn[0].burn_time, 1.8f);
  EXPECT_EQ(st.burn[0].curve_thrust[1], 14.0f);
  EXPECT_EQ(st.burn[0].total_weight, 0.024f);
  EXPECT_EQ(st.burn[0].prop_weight, 0.0123f);
  EXPECT_EQ(st.burn[0].max_thrust, 14.0f);
  // The figures taken straight from the motor record are compared exactly, while those that are
  // worked out or flown only have to pass a lower bound.
  EXPECT_GT(st.burn[0].impulse_total, 8.0f);
  // A burn without a motor is left with a burn time of 0.
  EXPECT_EQ(st.burn[1].burn_time, 0.0f);
  EXPECT_GT(st.max_alt_m, 50.0f);
  EXPECT_GT(st.max_vel_mps, 10.0f);
  EXPECT_GT(st.lrod_vel_mps, 0.0f);
  EXPECT_TRUE(program.main.button_calc.enabled);
  const MainForm& f = program.main;
  for (const common::Label* panel : {&f.max_alt, &f.burnout}) {
    // " meters" is seven characters long. The check requires some number before it, and also keeps
    // the unsigned subtraction below from wrapping on a short caption.
    ASSERT_GT(panel->caption.size(), 7u);
    EXPECT_EQ(panel->caption.substr(panel->caption.size() - 7), " meters");
  }
  EXPECT_NE(f.max_vel.caption.find(" M/sec"), std::string::npos);
  EXPECT_NE(f.max_acc.caption.find(" Mps^2"), std::string::npos);
  EXPECT_NE(f.time_peak.caption.find(" sec"), std::string::npos);
  // The output option is not ticked, so the run leaves no data file and starts no program.
  EXPECT_TRUE(platform.programs_started.empty());
  EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
}

// A platform that notes whether Calc could be pressed at each step of a pass.
class WatchingCalcPlatform : public common::ScriptedPlatform {
 public:
  // While this is null nothing is counted, which leaves out the events handled during start-up and
  // opening.
  const common::Button* calc = nullptr;
  long steps_with_calc_enabled = 0;
  void do_events() override {
    // The base class runs first, so events_processed keeps counting as usual.
    ScriptedPlatform::do_events();
    if (calc != nullptr && calc->enabled) ++steps_with_calc_enabled;
  }
};

TEST(RunPasses, CalcIsDisabledWhileAPassRunsAndEnabledAfter) {
  TempDir dir;
  WatchingCalcPlatform platform;
  Program program(platform);
  apply_start_up_defaults(program, dir.str());
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  platform.file_answers.push_back(
      common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
  ASSERT_TRUE(menuopen_click(program));
  // Set only now, because the platform has to exist before the program that owns the button.
  platform.calc = &program.main.button_calc;
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  // Without this the next check could pass for an empty reason: no enabled steps means something
  // only if many steps ran.
  EXPECT_GT(platform.events_processed, 100);
  EXPECT_EQ(platform.steps_with_calc_enabled, 0);
  EXPECT_TRUE(program.main.button_calc.enabled);
}

TEST_F(RunTest, TheFlightGraphIsClearedByTheCommandsThatCoverOrReplaceIt) {
  ASSERT_TRUE(open(testing::single_c6()));
  // rfind with position 0 tests for a prefix, so this asks whether the last thing done to the
  // canvas was "cls". A missing canvas or an empty list counts as not cleared.
  const auto cleared = [&] {
    auto* canvas = dynamic_cast<common::RecordingCanvas*>(program.main.Picture3.canvas.get());
    return canvas != nullptr && !canvas->ops.empty() && canvas->ops.back().rfind("cls", 0) == 0;
  };
  const std::pair<const char*, common::MenuItem*> commands[] = {
      {"about", &program.main.menuabout},
      {"properties", &program.main.menuprops},
      {"open", &program.main.menuopen},
  };
  for (const auto& [name, item] : commands) {
    SCOPED_TRACE(name);
    // The flight is flown again for each command, so that every one of them has a drawn graph to
    // clear.
    ASSERT_EQ(setup_calc(program), RunOutcome::completed);
    EXPECT_FALSE(cleared());  // the flight is drawn
    // An empty answer means no file was chosen, so Open clears the graph even when it goes on to
    // open nothing.
    platform.file_answers.push_back(std::nullopt);
    common::dispatch::choose_menu(*item);
    EXPECT_TRUE(cleared());
  }
}

TEST_F(RunTest, OutputStartsTheGraphProgramByArgumentVector) {
  ASSERT_TRUE(open(testing::single_c6()));
  program.main.menuoutput.checked = true;
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  ASSERT_EQ(platform.programs_started.size(), 1u);
  // The program name and the file name are separate arguments, so no command line has to be split
  // or quoted.
  EXPECT_EQ(platform.programs_started[0],
            (std::vector<std::string>{"orvplot.exe", "ZLOUTPUT.PRN"}));
  EXPECT_TRUE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
  // Each colour is on its own line as a signed number followed by a space. Positive numbers have a
  // space where a negative one has its minus sign.
  EXPECT_EQ(testing::read_text(dir.file("color.set")),
            " 12583104 \r\n 16711680 \r\n 255 \r\n 32768 \r\n-2147483643 \r\n");
  // The notice keeps its caption after use; hiding the label is what takes it off the screen.
  EXPECT_EQ(program.main.combox.caption, "Loading Orvend Graph...");
  EXPECT_FALSE(program.main.combox.visible);
  // The notice is painted: one unthrottled event pass, not a per-step one.
  EXPECT_EQ(platform.events_flushed, 1);

  // Without the check mark the next run writes no data points and starts nothing.
  common::remove_file(dir.file("ZLOUTPUT.PRN"));
  program.main.menuoutput.checked = false;
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_EQ(platform.programs_started.size(), 1u);
  EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
}

TEST_F(RunTest, GraphProgramThatCannotStartIsReported) {
  // The fixture's own program uses a platform that can start programs, so this test builds a
  // second one. It shares the folder and so finds the same MASTER.MOT.
  NoProgramsPlatform p;
  Program prog(p);
  apply_start_up_defaults(prog, dir.str());
  testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  p.file_answers.push_back(common::FileChoice{dir.file("rocket.znl"), dir.str(), "rocket.znl"});
  ASSERT_TRUE(menuopen_click(prog));
  prog.main.menuoutput.checked = true;
  // The flight itself was shown; the outcome says what failed after it.
  EXPECT_EQ(setup_calc(prog), RunOutcome::completed_with_fault);
  EXPECT_EQ(prog.state.graph_drawn, 1);
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].title, "Setup Calc");
  EXPECT_EQ(p.messages[0].text, "# 53 - File not found");
  EXPECT_EQ(p.messages[0].icon, common::MsgIcon::critical);
  // The loading notice must be taken down on the failing path too.
  EXPECT_FALSE(prog.main.combox.visible);
}

TEST_F(RunTest, ColourFileThatCannotBeWrittenIsAFaultAfterTheFlight) {
  ASSERT_TRUE(open(testing::single_c6()));
  program.main.menuoutput.checked = true;
  // A folder with the file's name makes the write fail. The program list staying empty shows that
  // the colours are written before the graph program is started, and that a failure there prevents
  // the start.
  std::filesystem::create_directory(dir.file("color.set"));  // a folder is never replaced
  EXPECT_EQ(setup_calc(program), RunOutcome::completed_with_fault);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Setup Calc");
  EXPECT_TRUE(platform.programs_started.empty());
}

// The motor file cannot be read at Calc: the record the state still holds is not
// flown as if it had been read.
TEST_F(RunTest, MotorFileUnreadableAtCalcStopsTheRun) {
  ASSERT_TRUE(open(testing::single_c6()));
  // The simulation is opened while the motor file is still good. The file must then be removed
  // before a folder can take its name.
  common::remove_file(dir.file("MASTER.MOT"));
  std::filesystem::create_directory(dir.file("MASTER.MOT"));
  EXPECT_EQ(setup_calc(program), RunOutcome::stopped);
  // Only the read is reported (by the list's selection and by the lookup): nothing is
  // drawn or flown from the motor the state held before.
  ASSERT_FALSE(platform.messages.empty());
  // The number of messages is left open, but each one must be about reading the motor record. A
  // message from drawing or flying would mean that the run went on.
  for (const auto& m : platform.messages) {
    EXPECT_EQ(m.title, "Get Motor Record");
    EXPECT_EQ(m.text, "# 75 - Path/File access error");
  }
  EXPECT_EQ(program.state.graph_drawn, 0);
  EXPECT_EQ(program.main.max_alt.caption, "");
}

TEST_F(RunTest, ColorFileFollowsColoursAndBackground) {
  program.shown.colors.drag = 0x123456;
  program.main.Picture3.back_color = 0;  // black
  // The first line is the drag colour, 0x123456 or 1193046 in decimal, and the last is the graph's
  // background, here 0. The three between keep their defaults.
  EXPECT_EQ(color_file_text(program), " 1193046 \r\n 16711680 \r\n 255 \r\n 32768 \r\n 0 \r\n");
}

TEST_F(RunTest, MissingMotorOfALaterBurnStopsTheRun) {
  SimRecord s = testing::single_c6();
  s.motor_file[1] = "MASTER";
  s.motor_name[1] = "Z99-1";
  // The catalogue has three motors, so record 7 is past its end and the name Z99-1 matches none of
  // them. Both ways of finding the motor fail.
  s.recnum[1] = 7;
  s.num_motor[1] = 1;
  ASSERT_TRUE(open(s));
  program.main.motor[1].caption = "Z99-1";
  EXPECT_EQ(setup_calc(program), RunOutcome::stopped);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Find Combo");
  EXPECT_EQ(platform.messages[0].text, "Z99-1 not found in MASTER.MOT");
  EXPECT_EQ(program.state.graph_drawn, 0);
  EXPECT_EQ(program.main.max_alt.caption, "");
}

TEST_F(RunTest, EmptyMiddleBurnFliesWithoutAMotor) {
  SimRecord s = testing::single_c6();
  // Index 1 is skipped on purpose. The last burn is the highest one with a motor, here 2, not the
  // number of motors in use.
  s.motor_file[2] = "MASTER";
  s.motor_name[2] = "A8-3";
  s.recnum[2] = 3;
  s.num_motor[2] = 1;
  s.stage_dia[2] = 18.0f;
  s.stage_weight[2] = 10.0f;
  s.stage_cd[2] = 0.6f;
  s.stage_delay[2] = 0.5f;
  ASSERT_TRUE(open(s));
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_EQ(program.state.last_burn, 2);
  EXPECT_EQ(program.state.burn[1].burn_time, 0.0f);
  EXPECT_EQ(program.state.burn[1].num_motor, 0);
  EXPECT_EQ(program.state.burn[2].burn_time, 0.6f);
  EXPECT_EQ(program.state.burn[2].delay, 0.5f);
  // The label shows the record of the motor looked up last, which is A8-3 of the third burn.
  EXPECT_EQ(program.main.recnum.caption, "3");
}

TEST_F(RunTest, MotorOfAnotherFileReloadsTheList) {
  // The second file holds a single motor, so a list count of 1 after the run shows that the list
  // was replaced and not added to. Its last sample, at 0.5 s with no thrust, gives the burn time
  // checked below.
  testing::write_motor_file(
      dir.file("OTHER.MOT"),
      {testing::make_motor("Q1", {{0.2f, 8.0f}, {0.5f, 0.0f}}, 0.01f, 0.004f, "Quest")});
  SimRecord s = testing::single_c6();
  s.motor_file[1] = "OTHER";
  s.motor_name[1] = "Q1";
  s.recnum[1] = 1;
  s.num_motor[1] = 2;
  ASSERT_TRUE(open(s));
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_EQ(program.state.motor_file, "OTHER");
  EXPECT_EQ(program.main.motorfile.caption, "OTHER");
  EXPECT_EQ(program.main.motordes.list_count(), 1);
  EXPECT_EQ(program.state.burn[1].num_motor, 2);
  EXPECT_EQ(program.state.burn[1].burn_time, 0.5f);
}

TEST_F(RunTest, CurveWithoutAnEndStopsTheRunAfterDrawReportsIt) {
  std::vector<std::pair<float, float>> endless;
  // All twenty samples, from 0.1 s to 2.0 s, have a thrust of 5, so there is no zero-thrust sample
  // to mark the end of the burn.
  for (int i = 1; i <= 20; ++i) endless.push_back({0.1f * static_cast<float>(i), 5.0f});
  auto catalogue = testing::small_catalogue();
  catalogue.push_back(testing::make_motor("X1", endless, 0.02f, 0.01f));
  testing::write_motor_file(dir.file("MASTER.MOT"), catalogue);
  SimRecord s = testing::single_c6();
  s.motor_file[1] = "MASTER";
  s.motor_name[1] = "X1";
  // The new motor was added after the three of the small catalogue, which makes it record 4.
  s.recnum[1] = 4;
  s.num_motor[1] = 1;
  ASSERT_TRUE(open(s));
  // Whatever opening the file reported is dropped, so the messages checked below come from Calc
  // alone.
  platform.messages.clear();
  EXPECT_EQ(setup_calc(program), RunOutcome::stopped);
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_EQ(platform.messages.back().title, "Draw");
  EXPECT_EQ(program.state.graph_drawn, 0);
}

// A motor whose curve cannot be worked out is reported once per command, whether its
// record number finds it or its designation does, for the first burn as for a later one.
TEST_F(RunTest, ACurveThatCannotBeDrawnIsReportedOncePerCommand) {
  std::vector<std::pair<float, float>> endless;
  for (int i = 1; i <= 20; ++i) endless.push_back({0.1f * static_cast<float>(i), 5.0f});
  auto catalogue = testing::small_catalogue();
  catalogue.push_back(testing::make_motor("X1", endless, 0.02f, 0.01f));
  testing::write_motor_file(dir.file("MASTER.MOT"), catalogue);
  struct Case {
    const char* label;
    int burn;
    int16_t recnum;
    int open_messages;  // what Open reports: it draws burn 1's motor only
  };
  // Record 4 is X1 itself. Record 0 points at no motor and record 2 at a different one, so in
  // those cases the name has to lead to X1. Each route could report the curve a second time, which
  // is why they are tried separately for both burns.
  const Case cases[] = {
      {"burn 2 by its record number", 1, 4, 0},
      {"burn 2 by its designation", 1, 0, 0},
      {"burn 2 by its designation, another line's number", 1, 2, 0},
      {"burn 1 by its record number", 0, 4, 1},
      {"burn 1 by its designation", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new platform and program for each case keep messages and the loaded motor from carrying
    // over to the next.
    common::ScriptedPlatform p;
    Program prog(p);
    apply_start_up_defaults(prog, dir.str());
    load_start_up_motor_file(prog);
    SimRecord s = testing::single_c6();
    s.motor_file[c.burn] = "MASTER";
    s.motor_name[c.burn] = "X1";
    s.recnum[c.burn] = c.recnum;
    s.num_motor[c.burn] = 1;
    testing::write_bytes(dir.file("x1.znl"), encode_sim_record(s));
    p.file_answers.push_back(common::FileChoice{dir.file("x1.znl"), dir.str(), "x1.znl"});
    // Clears anything reported during start-up, so the count after opening belongs to Open alone.
    p.messages.clear();
    ASSERT_TRUE(menuopen_click(prog));
    EXPECT_EQ(static_cast<int>(p.messages.size()), c.open_messages);
    // Cleared again so that the single message expected below is counted for Calc as a command of
    // its own.
    p.messages.clear();
    EXPECT_EQ(setup_calc(prog), RunOutcome::stopped);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].title, "Draw");
  }
}

// Only a curve that draw cannot work out stops the run; any other odd curve flies, and
// the flight reports what goes wrong instead of the run ending without a word.
TEST_F(RunTest, OnlyCurvesThatDrawReportsStopTheRun) {
  struct Case {
    const char* label;
    std::vector<std::pair<float, float>> samples;
    const char* last_title;
  };
  // A burn ending exactly at time 0 is refused by the drawing step. One ending at -1 gets past it,
  // and the complaint then comes from the flight calculation.
  const Case cases[] = {
      {"end at time 0", {{0.0f, 0.0f}}, "Draw"},
      {"end before ignition", {{-1.0f, 0.0f}}, "Maincalc"},  // no thrust: it never rises
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    common::ScriptedPlatform p;
    Program prog(p);
    apply_start_up_defaults(prog, dir.str());
    testing::write_motor_file(dir.file("ODD.MOT"),
                              {testing::make_motor("ODD", c.samples, 0.02f, 0.01f)});
    SimRecord s = testing::single_c6();
    s.motor_file[0] = "ODD";
    s.motor_name[0] = "ODD";
    testing::write_bytes(dir.file("odd.znl"), encode_sim_record(s));
    p.file_answers.push_back(common::FileChoice{dir.file("odd.znl"), dir.str(), "odd.znl"});
    // The result is not checked, because what matters here is how Calc treats the curve and not
    // how Open does.
    menuopen_click(prog);
    prog.main.button_calc.enabled = true;  // as after an earlier file
    p.messages.clear();
    const RunOutcome outcome = setup_calc(prog);
    ASSERT_FALSE(p.messages.empty());
    EXPECT_EQ(p.messages.back().title, c.last_title);
    // Checks both directions at once: the run is stopped when the last message is from Draw, and
    // is not stopped when it comes from Maincalc.
    EXPECT_EQ(outcome == RunOutcome::stopped, std::string(c.last_title) == "Draw");
  }
}

}  // namespace
}  // namespace zeniloft
