// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog in a real window: the key filter and Enter reach the handlers
// through the widgets, the tabs show their pages, and the close box hides the dialog
// with its values taken (or keeps it open when a number is too large).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/dispatch.h"
#include "common/qtview/qt_platform.h"
#include "tests/support/qt_app.h"
#include "tests/support/qt_modal.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

QApplication& app() { return test_support::qt_app(); }
using test_support::when_modal;

// Members are built in declaration order, so platform must stay above program, whose constructor
// is handed it. The start-up defaults are applied once both exist.
class QtPropertiesDialog : public ::testing::Test {
 protected:
  QtPropertiesDialog() : program(platform) {
    app();
    apply_start_up_defaults(program, ".");
  }
  // Looks a widget up by type and object name among the dialog's descendants. A miss records a
  // failure without stopping the test and returns null, so callers check the pointer before using
  // it.
  template <class W>
  static W* child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  common::qtview::QtPlatform platform;
  Program program;
};

// The callback is registered before the menu command opens the dialog, and it works on the test's
// locals by reference. The checks after choose_menu look at what closing left behind.
TEST_F(QtPropertiesDialog, TypingEnterAndTheCloseBox) {
  State& st = program.state;
  // Set before the dialog opens, because the elevation box is filled and read in the current
  // system while the state holds meters.
  st.units = MeasureSystem::big_english;
  bool acted = false;
  when_modal<QWidget>([&](QWidget* dialog) {
    acted = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Simulation Properties"));
    QLineEdit* elevation = child<QLineEdit>(dialog, "elevation");
    QLineEdit* base_drag = child<QLineEdit>(dialog, "base_drag");
    if (elevation == nullptr || base_drag == nullptr) return;
    EXPECT_EQ(elevation->text(), QStringLiteral("0"));  // whole feet
    elevation->setFocus();
    // Runs the event loop briefly so the focus change is handled before the keys arrive.
    QTest::qWait(20);
    elevation->selectAll();
    // The filter drops the minus sign and the letter one key at a time, so "-15a00" leaves "1500".
    QTest::keyClicks(elevation, QStringLiteral("-15a00"));
    EXPECT_EQ(elevation->text(), QStringLiteral("1500"));
    // Enter stores the box and moves on: 1500 ft x 0.3048 = 457.2 m, and the focused base_drag box
    // gets its own back color until it loses the focus.
    QTest::keyClick(elevation, Qt::Key_Return);
    EXPECT_FLOAT_EQ(st.sim.elevation, 457.2f);
    EXPECT_TRUE(base_drag->hasFocus());
    EXPECT_EQ(program.props.base_drag.back_color, 0x00FFFFu);
    base_drag->selectAll();
    // Enter on a zero stores 0.92 in the state but leaves "0" in the box. Closing reads the box
    // again, which is why the state ends at 0 further down.
    QTest::keyClicks(base_drag, QStringLiteral("0"));
    QTest::keyClick(base_drag, Qt::Key_Return);
    EXPECT_EQ(st.sim.base_drag, 0.92f);
    QCheckBox* dens = child<QCheckBox>(dialog, "check_dens");
    if (dens != nullptr) {
      EXPECT_TRUE(dens->hasFocus());
    }
    EXPECT_EQ(program.props.base_drag.back_color, common::kSysWindowBackground);

    // The Constants page shows its boxes.
    QTabBar* tabs = dialog->findChild<QTabBar*>();
    QLineEdit* mach = child<QLineEdit>(dialog, "const_mach");
    if (tabs == nullptr || mach == nullptr) return;
    tabs->setCurrentIndex(PropertiesForm::kConstantsPage);
    QTest::qWait(20);
    EXPECT_TRUE(mach->isVisible());
    EXPECT_FALSE(elevation->isVisible());
    mach->setFocus();
    mach->selectAll();
    QTest::keyClicks(mach, QStringLiteral("340"));
    // No Enter was pressed in const_mach, so its 340 reaches the state through the close alone.
    // mach_hi follows it as 3 x 340 = 1020.
    dialog->close();
  });
  common::dispatch::choose_menu(program.main.menuprops);
  EXPECT_TRUE(acted);
  EXPECT_FALSE(program.props.visible);
  EXPECT_TRUE(program.props.loaded);
  EXPECT_EQ(st.sim.base_drag, 0.0f);  // the box as it stands: "0"
  EXPECT_FLOAT_EQ(st.sim.elevation, 457.2f);
  EXPECT_EQ(st.const_mach, 340.0f);
  EXPECT_EQ(st.mach_hi, 1020.0f);
}

TEST_F(QtPropertiesDialog, TooLargeANumberKeepsTheDialogOpen) {
  bool reported = false;
  bool still_open = false;
  when_modal<QWidget>([&](QWidget* dialog) {
    QLineEdit* gas = child<QLineEdit>(dialog, "const_gas");
    if (gas == nullptr) return;
    // Forty-five nines are far above the largest float, about 3.4e38, so taking the value
    // overflows.
    program.props.const_gas.text = std::string(45, '9');
    program.state.modified = 1;
    // Must be registered before close(), which brings up the message box. Accepting the box lets
    // close() return, so the dialog's visibility can be checked.
    when_modal<QMessageBox>([&](QMessageBox* box) {
      reported = box->windowTitle() == QStringLiteral("Properties Error") &&
                 box->text() == QStringLiteral("# 6 - Overflow");
      box->accept();
    });
    dialog->close();
    still_open = dialog->isVisible();
    // A value that fits lets the second close succeed, which ends the dialog and lets choose_menu
    // return.
    program.props.const_gas.text = "1.2";
    dialog->close();
  });
  common::dispatch::choose_menu(program.main.menuprops);
  EXPECT_TRUE(reported);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(program.state.const_gas, 1.2f);
  EXPECT_FALSE(program.props.visible);
}

}  // namespace
}  // namespace zeniloft
