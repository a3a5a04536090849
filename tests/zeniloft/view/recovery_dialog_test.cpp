// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Recovery in the real window: the dialog's widgets set a parachute, and after
// Calc the descent line shows under the results.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "tests/support/qt_app.h"
#include "tests/support/qt_modal.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using test_support::when_modal;

// Returns null after a recorded, non-fatal failure when no descendant has this type and object
// name. The dialog callback returns early on null rather than clicking on nothing.
template <class W>
W* child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Runs the whole path: a motor file on disk, a started window, a burn filled in by hand, the
// dialog worked by mouse and keyboard, then Calc. The parachute set in the dialog must reach
// program.recovery before Calc can show a descent line.
TEST(QtRecoveryDialog, AParachuteSetInTheDialogShowsItsDescentAfterCalc) {
  test_support::qt_app();
  testing::TempDir dir;
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  common::qtview::QtPlatform platform;
  Program program(platform);
  // Set before the window starts, so that start-up works in the temporary directory where the
  // motor file was just written. The handler holds program and dir by reference; both are declared
  // before the window and so outlive it.
  program.main.on_load = [&] { start_up(program, dir.str()); };
  common::qtview::FormWindow window(program.main, platform);
  ASSERT_TRUE(window.start());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Burn 1 gets the first motor of the file, as the ">" button would give it.
  MainForm& f = program.main;
  f.motor[0].caption = "C6-5";
  // The caption is display text; the state needs the motor's name, its file without the extension,
  // and its record number as well.
  program.state.sim.motor_name[0] = "C6-5";
  program.state.sim.motor_file[0] = "MASTER";
  program.state.sim.recnum[0] = 1;
  f.num_motor[0].text = "1";
  f.stage_cd[0].text = "0.75";
  f.stage_dia[0].text = "24.8";
  f.stage_weight[0].text = "50";
  // These values were set on the form objects and not typed into widgets, so sync() has to carry
  // them over before the real Calc button can take a click.
  f.button_calc.enabled = true;
  window.sync();

  bool acted = false;
  // Registered ahead of the trigger below, since the dialog is worked from inside this callback
  // and its OK click is what ends it.
  when_modal([&](QWidget* dialog) {
    acted = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Recovery"));
    auto* chute = child<QRadioButton>(dialog, "radio_chute");
    auto* dia = child<QLineEdit>(dialog, "chute_dia");
    auto* ok = child<QPushButton>(dialog, "button_ok");
    if (chute == nullptr || dia == nullptr || ok == nullptr) return;
    QTest::mouseClick(chute, Qt::LeftButton);
    QTest::mouseClick(dia, Qt::LeftButton);
    // The unit typed after the number counts: 30 cm is stored as 0.3, in meters.
    QTest::keyClicks(dia, QStringLiteral("30 cm"));
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  auto* menu = window.findChild<QAction*>(QStringLiteral("menurecovery"));
  ASSERT_NE(menu, nullptr);
  menu->trigger();
  ASSERT_TRUE(acted);
  EXPECT_EQ(program.recovery.device.kind, DeviceKind::parachute);
  EXPECT_DOUBLE_EQ(program.recovery.device.diameter, 0.3);

  auto* descent = child<QLabel>(&window, "descent");
  ASSERT_NE(descent, nullptr);
  // Setting a device does not show the line by itself; it stays hidden until Calc has run.
  EXPECT_FALSE(descent->isVisible());
  QTest::mouseClick(child<QPushButton>(&window, "button_calc"), Qt::LeftButton);
  EXPECT_TRUE(descent->isVisible());
  EXPECT_TRUE(descent->text().startsWith(QStringLiteral("Descent ")))
      << descent->text().toStdString();
  EXPECT_TRUE(descent->text().contains(QStringLiteral("drift"))) << descent->text().toStdString();
  window.close_quietly();
}

}  // namespace
}  // namespace zeniloft
