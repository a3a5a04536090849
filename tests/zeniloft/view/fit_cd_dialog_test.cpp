// SPDX-License-Identifier: GPL-3.0-or-later
// Options > "Fit Cd to a flight..." in the real window: the dialog's widgets reach its
// handlers, the log chooser is the desktop's file dialog, and "Use this Cd" puts the Cd
// into the main window's box.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "common/number_text.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "tests/support/qt_app.h"
#include "tests/support/qt_modal.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using test_support::type_file_name;
using test_support::when_modal;

template <class W>
W* child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(QtFitCdDialog, ALogsApogeeFittedAndUsed) {
  test_support::qt_app();
  testing::TempDir dir;
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  common::qtview::QtPlatform platform;
  // Outside programs are looked for in an empty folder: none starts.
  std::filesystem::create_directories(dir.file("bin"));
  platform.set_program_directories({dir.file("bin")});
  Program program(platform);
  program.main.on_load = [&] { start_up(program, dir.str()); };
  common::qtview::FormWindow window(program.main, platform);
  ASSERT_TRUE(window.start());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  when_modal<QFileDialog>([](QFileDialog* d) { type_file_name(d, QStringLiteral("rocket.znl")); });
  window.findChild<QAction*>("menuopen")->trigger();
  ASSERT_EQ(program.state.modified, 0);

  // The flight to fit to: Calc's apogee with Cd 0.6, as an altimeter would log it.
  const float kept = program.state.sim.stage_cd[0];
  program.state.sim.stage_cd[0] = 0.6f;
  ASSERT_EQ(setup_calc(program), RunOutcome::completed);
  program.state.sim.stage_cd[0] = kept;
  const double measured = program.state.max_alt_m;
  std::string log = "Time (s),Altitude (m)\n";
  for (int i = 0; i <= 200; ++i) {
    const double t = i * 0.05, u = (t - 4.0) / 4.0;
    log += common::fixed_text(t, 2) + "," + common::fixed_text(measured * (1 - u * u), 3) + "\n";
  }
  testing::write_bytes(dir.file("flight.csv"), std::vector<unsigned char>(log.begin(), log.end()));

  QString result, title;
  bool used = false;
  when_modal<QWidget>([&](QWidget* dialog) {
    title = dialog->windowTitle();
    auto* from_log = child<QPushButton>(dialog, "button_log");
    auto* apogee = child<QLineEdit>(dialog, "apogee");
    auto* fit = child<QPushButton>(dialog, "button_fit");
    auto* use = child<QPushButton>(dialog, "button_use");
    if (!from_log || !apogee || !fit || !use) return;
    QTest::mouseClick(child<QRadioButton>(dialog, "unit_m"), Qt::LeftButton);
    EXPECT_FALSE(use->isEnabled());
    when_modal<QFileDialog>(
        [](QFileDialog* d) { type_file_name(d, QStringLiteral("flight.csv")); });
    QTest::mouseClick(from_log, Qt::LeftButton);
    EXPECT_EQ(apogee->text().toStdString(), common::fixed_text(measured, 2));
    EXPECT_TRUE(child<QLabel>(dialog, "log_name")->text().startsWith("flight.csv: apogee "));
    QTest::mouseClick(fit, Qt::LeftButton);
    result = child<QLabel>(dialog, "result")->text();
    // Nothing in the window has changed yet.
    EXPECT_EQ(program.state.modified, 0);
    EXPECT_TRUE(use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    used = true;
  });
  window.findChild<QAction*>("menufitcd")->trigger();
  EXPECT_TRUE(used);
  EXPECT_EQ(title, QStringLiteral("Fit Cd to a Flight"));
  ASSERT_TRUE(result.startsWith("Cd 0.")) << result.toStdString();
  const double cd = result.section(' ', 1, 1).toDouble();
  EXPECT_NEAR(cd, 0.6, 0.003);
  EXPECT_FALSE(program.fitcd.visible);
  // The Cd is in burn 1's box, as typed; the simulation is modified.
  EXPECT_EQ(window.findChild<QLineEdit*>("stage_cd(0)")->text().toStdString(),
            common::fixed_text(cd, 5));
  EXPECT_EQ(program.state.modified, 1);
  window.close_quietly();
}

}  // namespace
}  // namespace zeniloft
