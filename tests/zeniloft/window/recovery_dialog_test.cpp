// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Recovery: the dialog driven as a user would, the descent line after Calc,
// and the recovery saved beside the simulation file and opened with it.
#include "zeniloft/window/recovery_dialog.h"

#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/flight/recovery_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using common::dispatch::choose_menu;
using common::dispatch::click;
using common::dispatch::type_text;
using testing::TempDir;

// Follows a recovery setting through the whole program: typed into the dialog, taken into
// program.recovery on OK, flown by setup_calc into program.descent, and shown in the main window's
// descent line. Saving writes it to a .znr file beside the simulation, and opening the simulation
// reads it back. The constructor writes the motor catalogue and rocket.znl first, because the
// tests open that file before they use the dialog. File answers and dialog scripts are queued on
// the shared platform before the command that uses them.
class RecoveryDialog : public ::testing::Test {
 protected:
  RecoveryDialog() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  }
  // The program is a parameter so that a second Program, sharing the platform and folder, can open
  // what the first one saved.
  bool open(Program& p, const std::string& name) {
    platform.file_answers.push_back(common::FileChoice{dir.file(name), dir.str(), name});
    return menuopen_click(p);
  }
  // The user opens the dialog, picks a parachute, types into it and presses `button`.
  void use_dialog(const std::function<void(RecoveryForm&)>& typing, bool ok = true) {
    // typing and ok are copied into the queued script, while the fixture is reached by reference.
    // A failed ASSERT leaves only this lambda, not the test.
    platform.modal_scripts.push_back([&, typing, ok](common::Form& form) {
      RecoveryForm& d = program.recovery_form;
      ASSERT_EQ(&form, &d);
      typing(d);
      // The cast gives both branches of the conditional the same type, Control&, so click accepts
      // either button.
      click(d, ok ? static_cast<common::Control&>(d.button_ok) : d.button_cancel);
      // Noted right after the button press, since the state of the dialog at that moment shows
      // whether OK was accepted.
      still_shown = d.visible;
    });
    choose_menu(program.main.menurecovery);
  }
  // Both boxes are emptied first, as they may already hold text. 30 cm becomes 0.3 m, and 18 km/h
  // is 18000 m in 3600 s, or 5 m/s.
  static void chute_30cm(RecoveryForm& d) {
    click(d, d.radio_chute);
    d.chute_dia.text.clear();
    type_text(d, d.chute_dia, "30 cm");
    d.wind.text.clear();
    type_text(d, d.wind, "18 km/h");
  }

  // dir and platform come before program, which is built on the platform and set up with the
  // folder's path.
  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
  bool still_shown = false;
};

TEST_F(RecoveryDialog, AChuteTypedInShowsItsDescentAfterCalc) {
  ASSERT_TRUE(open(program, "rocket.znl"));
  EXPECT_FALSE(program.main.descent.visible);
  use_dialog(chute_30cm);
  EXPECT_FALSE(still_shown);
  EXPECT_TRUE(platform.messages.empty());
  const Recovery& r = program.recovery;
  EXPECT_EQ(r.device.kind, DeviceKind::parachute);
  EXPECT_DOUBLE_EQ(r.device.diameter, 0.3);
  EXPECT_EQ(r.device.cd, kParachuteCd) << "an empty Cd box";
  EXPECT_EQ(r.deploy, Deploy::apogee);
  EXPECT_DOUBLE_EQ(r.wind, 5.0);
  EXPECT_EQ(program.state.modified, 1);

  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  const DescentResults& d = program.descent;
  ASSERT_TRUE(d.flown && d.deployed && d.landed);
  // Deployment is at apogee, so its altitude must match the flight's highest point to within a
  // millimetre. Drift is simply the wind speed times the time spent descending.
  EXPECT_NEAR(d.deploy_alt, program.state.max_alt_m, 1e-3);
  EXPECT_NEAR(d.drift, 5.0 * d.descent_time, 1e-9);
  const common::Label& line = program.main.descent;
  EXPECT_TRUE(line.visible);
  EXPECT_EQ(line.caption, "Descent " + common::fixed_text(d.descent_rate, 1) + " m/s, lands " +
                              common::fixed_text(d.landing_speed, 1) + " m/s\nTotal " +
                              common::fixed_text(d.total_time, 1) + " s, drift " +
                              common::fixed_text(d.drift, 0) + " m");
  EXPECT_NE(line.tooltip.find(" J at landing"), std::string::npos);
}

TEST_F(RecoveryDialog, ABadValueIsShownAndTheDialogStays) {
  ASSERT_TRUE(open(program, "rocket.znl"));
  use_dialog([](RecoveryForm& d) {
    click(d, d.radio_chute);
    type_text(d, d.chute_dia, "big");
  });
  // OK on a value that cannot be read keeps the dialog up and leaves the recovery untouched.
  EXPECT_TRUE(still_shown);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Recovery");
  EXPECT_EQ(platform.messages[0].text, "Diameter: type a length such as 0.45 m.");
  EXPECT_FALSE(program.recovery.active());

  platform.messages.clear();
  use_dialog([](RecoveryForm& d) {
    click(d, d.radio_chute);
    // The box is not emptied first, so this also relies on the new showing having dropped the
    // earlier "big". "0 m" reads correctly as a length and is refused by the later check that it
    // is positive.
    type_text(d, d.chute_dia, "0 m");
  });
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "The parachute's diameter must be a positive length.");

  // The values are valid here, so the recovery stays inactive only because Cancel was pressed.
  // Calc then flies no descent and the line stays hidden.
  use_dialog(chute_30cm, false);  // Cancel
  EXPECT_FALSE(program.recovery.active());
  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  EXPECT_FALSE(program.descent.flown);
  EXPECT_FALSE(program.main.descent.visible);
}

TEST_F(RecoveryDialog, KeptBesideTheFileAndOpenedWithIt) {
  ASSERT_TRUE(open(program, "rocket.znl"));
  menusave_click(program);
  EXPECT_FALSE(common::file_exists(dir.file("rocket.znr"))) << "no recovery, no file";

  // The units are mixed on purpose: 8cm is saved as 0.08, and a bare 0.9 counts as metres. The two
  // Cd boxes and the wind are left alone, so the file shows their defaults.
  use_dialog([](RecoveryForm& d) {
    click(d, d.radio_streamer);
    type_text(d, d.streamer_len, "1.2m");
    type_text(d, d.streamer_wid, "8cm");
    click(d, d.radio_ejection);
    type_text(d, d.delay, "4");
    click(d, d.check_main);
    type_text(d, d.main_dia, "0.9");
    type_text(d, d.main_at, "150 m");
  });
  // Read before saving, to prove that the recovery goes only into the .znr file and the
  // simulation's bytes stay the same.
  const std::vector<unsigned char> sim_before = common::read_file(dir.file("rocket.znl"));
  ASSERT_TRUE(menusave_click(program));
  EXPECT_EQ(common::read_file(dir.file("rocket.znl")), sim_before) << "the record never changes";
  EXPECT_EQ(testing::read_text(dir.file("rocket.znr")),
            "ZNR 1\ndevice=streamer\nlength_m=1.2\nwidth_m=0.08\ncd=0.4\ndeploy=ejection\n"
            "delay_s=4\nmain_diameter_m=0.9\nmain_cd=1.5\nmain_at_m=150\nwind_mps=0\n");

  // A fresh Program has no recovery in memory, so what it holds after opening must come from the
  // file.
  Program again(platform);
  apply_start_up_defaults(again, dir.str());
  ASSERT_TRUE(open(again, "rocket.znl"));
  EXPECT_EQ(again.recovery.device.kind, DeviceKind::streamer);
  EXPECT_EQ(again.recovery.delay, 4.0);
  EXPECT_EQ(again.recovery.main_at, 150.0);
  // The dialog shows what was opened.
  recovery_form_fill(again.recovery_form, again.recovery);
  EXPECT_EQ(again.recovery_form.streamer_wid.text, "0.08 m");
  EXPECT_EQ(again.recovery_form.check_main.value, 1);

  // Taken off again: the file beside says so, and the next opening has none.
  use_dialog([](RecoveryForm& d) { click(d, d.radio_none); });
  ASSERT_TRUE(menusave_click(program));
  EXPECT_EQ(testing::read_text(dir.file("rocket.znr")), "ZNR 1\ndevice=none\n");
  // This program still holds the streamer from its earlier opening, so opening again must also
  // clear a recovery, not just set one.
  ASSERT_TRUE(open(again, "rocket.znl"));
  EXPECT_FALSE(again.recovery.active());

  // A file beside that cannot be read is no recovery device, and opens silently.
  testing::write_bytes(dir.file("rocket.znr"), {'Z', 'N', 'R', ' ', '1', '\n', 0xFF, '='});
  platform.messages.clear();
  ASSERT_TRUE(open(again, "rocket.znl"));
  EXPECT_FALSE(again.recovery.active());
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace zeniloft
