// SPDX-License-Identifier: GPL-3.0-or-later
// The window's events run between two steps of Calc's flights and of a batch: a command
// that replaces or converts the inputs, chosen then, is refused with a short message and
// the flight ends with the inputs it started with. Closing the window still works.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "tests/zeniloft/batch/batch_fixture.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft::testing {
namespace {

namespace dispatch = common::dispatch;

constexpr const char* kRefusal =
    "Wait until the flight has ended: the inputs cannot change while Calc or a batch runs.";

class PassLock : public BatchTest {
 protected:
  PassLock() {
    // Another rocket to open, and the answers a user would give to the dialogs.
    SimRecord other = single_c6();
    other.stage_weight[0] = 40.0f;
    other.comments = "the other rocket";
    write_bytes(dir.file("OTHER.ZNL"), encode_sim_record(other));
  }

  // Runs `command` once, at the first event pass of what `run` starts.
  void during(const std::function<void()>& command) {
    platform.on_events = [this, command] {
      platform.on_events = nullptr;
      command();
    };
  }

  MainForm& f = program.main;
};

TEST_F(PassLock, CommandsThatChangeTheInputsWaitForCalcsFlight) {
  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  const float apogee = program.state.max_alt_m;
  const std::string altitude_shown = f.max_alt.caption;
  const std::vector<unsigned char> inputs = encode_sim_record(program.state.sim);
  const std::string caption = f.caption;
  const MeasureSystem units = program.state.units;
  ASSERT_NE(stored_number(units), 1);
  ASSERT_TRUE(platform.messages.empty());

  struct Case {
    const char* title;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"Open", [&] { dispatch::choose_menu(f.menuopen); }},
      {"Measure In", [&] { dispatch::choose_menu(f.menumes_n[1]); }},
      {"Properties", [&] { dispatch::choose_menu(f.menuprops); }},
      {"Motor", [&] { dispatch::choose_menu(f.menumotor); }},
      {"Motor", [&] { dispatch::click(f, f.button_input[1]); }},
      {"Motor", [&] { f.motor[0].on_dbl_click(); }},
      {"Resolution", [&] { dispatch::choose_menu(f.menures_n[3]); }},
      {"Launch Rod", [&] { dispatch::choose_menu(f.menulr_n[4]); }},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    platform.modal_forms_shown.clear();
    platform.file_requests.clear();
    platform.file_answers = {
        common::FileChoice{dir.file("OTHER.ZNL"), dir.str(), "OTHER.ZNL"},
    };
    during(c.command);
    EXPECT_EQ(setup_calc(program), RunOutcome::completed) << c.title;
    ASSERT_EQ(platform.messages.size(), 1u) << c.title;
    EXPECT_EQ(platform.messages[0].title, c.title);
    EXPECT_EQ(platform.messages[0].text, kRefusal);
    EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::exclamation);
    // Nothing asked, nothing changed: the results are those of the inputs shown.
    EXPECT_TRUE(platform.file_requests.empty()) << c.title;
    EXPECT_TRUE(platform.modal_forms_shown.empty()) << c.title;
    EXPECT_EQ(program.state.max_alt_m, apogee) << c.title;
    EXPECT_EQ(f.max_alt.caption, altitude_shown) << c.title;
    EXPECT_EQ(encode_sim_record(program.state.sim), inputs) << c.title;
    EXPECT_EQ(f.caption, caption) << c.title;
    EXPECT_EQ(program.state.units, units) << c.title;
  }

  // Once the flight has ended, the same commands act.
  platform.messages.clear();
  dispatch::choose_menu(f.menumes_n[1]);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(stored_number(program.state.units), 1);
}

TEST_F(PassLock, ABatchKeepsItsInputsAndCalcRefusesABatch) {
  dispatch::choose_menu(f.menucdmode);
  platform.file_answers = {common::FileChoice{dir.file("OTHER.ZNL"), dir.str(), "OTHER.ZNL"}};
  during([&] { dispatch::choose_menu(f.menuopen); });
  EXPECT_EQ(button_go_click(program), BatchOutcome::completed);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Open");
  EXPECT_EQ(platform.messages[0].text, kRefusal);
  EXPECT_NE(f.comments.text, "the other rocket");
  EXPECT_EQ(rows().size(), 11u);

  // Go while Calc flies: refused with the same words.
  platform.messages.clear();
  BatchOutcome go = BatchOutcome::completed;
  during([&] { go = button_go_click(program); });
  EXPECT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_EQ(go, BatchOutcome::refused);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Batch");
}

// Closing the window is no change of the inputs: it still ends the program mid-flight.
TEST_F(PassLock, ClosingTheWindowStillWorksDuringAFlight) {
  bool closed = false;
  during([&] { closed = dispatch::close(f); });
  setup_calc(program);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(platform.ended);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Exit Zeniloft");
}

}  // namespace
}  // namespace zeniloft::testing
