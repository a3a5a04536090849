// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt platform: message boxes answer with the runtime's numbers, file filters,
// modal forms, events, programs and the end of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "demo_form.h"
#include "tests/support/qt_modal.h"

namespace {

using common::MsgButtons;
using common::MsgIcon;
using common::qtview::FormWindow;
using common::qtview::QtPlatform;
using test_support::type_file_name;
using test_support::when_modal;

// Runs the Qt platform layer against real widgets and checks what it hands back to the portable
// code. A call that opens a modal window does not return until that window closes, so those tests
// first give when_modal a callback that inspects and dismisses the window, then make the call and
// check its result. The tests of filters, the event loop, child programs and shutdown call the
// platform directly and need no callback.
struct BoxCase {
  MsgButtons buttons;
  MsgIcon icon;
  QMessageBox::StandardButton press;
  QMessageBox::Icon shown_icon;
  int answer;
};

// The answer depends on the button pressed and not on the set offered: OK gives 1, Cancel 2, Yes 6
// and No 7. OK is pressed in two different sets to show this.
TEST(QtPlatformTest, MessageBoxesShowTitleIconAndButtonsAndAnswerWithTheirNumbers) {
  qt_test::app();
  QtPlatform platform;
  const BoxCase cases[] = {
      {MsgButtons::ok, MsgIcon::none, QMessageBox::Ok, QMessageBox::NoIcon, 1},
      {MsgButtons::ok_cancel, MsgIcon::question, QMessageBox::Cancel, QMessageBox::Question, 2},
      {MsgButtons::ok_cancel, MsgIcon::critical, QMessageBox::Ok, QMessageBox::Critical, 1},
      {MsgButtons::yes_no_cancel, MsgIcon::exclamation, QMessageBox::No, QMessageBox::Warning, 7},
      {MsgButtons::yes_no, MsgIcon::information, QMessageBox::Yes, QMessageBox::Information, 6},
  };
  for (const BoxCase& c : cases) {
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The callback must be in place before message_box is called, because that call blocks until a
    // button is pressed. It copies the box's properties into locals so that they can be checked
    // after the box has closed.
    when_modal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      icon = box->icon();
      // The button is looked up by its standard role, so the click also relies on the box offering
      // the requested set, such as a No button under yes_no_cancel.
      box->button(c.press)->click();
    });
    // A message quotes files and their names: shown as written, never as markup.
    int answer = platform.message_box("Are <b>you</b> sure?\nReally", c.buttons, c.icon, "CLEAR");
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, QStringLiteral("CLEAR"));
    EXPECT_EQ(text, QStringLiteral("Are <b>you</b> sure?\nReally"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, c.shown_icon);
  }
}

// Each label and pattern pair becomes one Qt filter, with the patterns rewritten in brackets after
// the label. A pattern in either case is listed in lower case and then upper case, so
// "*.pv2;*.PVO" gives four patterns. "*.*" becomes "*", which in Qt also matches names without a
// dot. An empty filter, or a label whose pattern is empty, yields no entry.
TEST(QtPlatformTest, FileFiltersMatchBothCases) {
  qt_test::app();
  struct Case {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"Data files (*.PV2)|*.pv2|All files (*.*)|*.*",
       {QStringLiteral("Data files (*.pv2 *.PV2)"), QStringLiteral("All files (*)")}},
      {"Designs|*.pv2;*.PVO", {QStringLiteral("Designs (*.pv2 *.PV2 *.pvo *.PVO)")}},
      {"", {}},
      {"Odd|", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::qtview::to_qt_filters(c.filter), c.expected) << c.filter;
}

TEST(QtPlatformTest, FileDialogsReturnPathDirectoryAndTitle) {
  qt_test::app();
  QtPlatform platform;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file has to exist on disk before the dialog opens: it is the one chosen below, and
  // canonicalFilePath() returns an empty string for a missing file.
  QFile file(dir.filePath(QStringLiteral("ROCKET.PV2")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  common::FileDialogRequest open;
  open.initial_dir = dir.path().toStdString();
  open.title = "Open design";
  open.filter = "Data files (*.PV2)|*.pv2|All files (*.*)|*.*";
  open.default_ext = "pv2";
  QString title;
  when_modal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    type_file_name(dialog, QStringLiteral("ROCKET.PV2"));
  });
  std::optional<common::FileChoice> chosen = platform.file_dialog(open);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(title, QStringLiteral("Open design"));
  EXPECT_EQ(chosen->file_title, "ROCKET.PV2");
  // Both sides are made canonical because the temporary directory may be reached through a
  // symbolic link, in which case the plain strings could differ for the same folder.
  EXPECT_EQ(QFileInfo(QString::fromStdString(chosen->directory)).canonicalFilePath(),
            QFileInfo(dir.path()).canonicalFilePath());
  EXPECT_EQ(QFileInfo(QString::fromStdString(chosen->path)).canonicalFilePath(),
            QFileInfo(file).canonicalFilePath());

  // Saving under a bare name gets the default extension; cancelling gives nothing.
  common::FileDialogRequest save = open;
  save.save = true;
  when_modal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    type_file_name(dialog, QStringLiteral("newdesign"));
  });
  chosen = platform.file_dialog(save);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->file_title, "newdesign.pv2");
  when_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(platform.file_dialog(open).has_value());
}

// A one-button modal form that counts its load and activate events. Its handlers capture this, so
// an instance must stay where it was built; a copy's handlers would still act on the original.
struct Dialog : common::Form {
  common::Button ok;
  int loads = 0, activations = 0;
  Dialog() {
    name = "dialog";
    caption = "About";
    rect = common::Rect{0, 0, 3975, 2400};
    control_box = false;
    add(ok, "ok", common::Rect{1440, 1800, 1095, 495});
    ok.caption = "&Ok";
    // Being both default and cancel button lets Return and Escape trigger the same click handler.
    ok.is_default = ok.is_cancel = true;
    // Hiding the form is what ends show_modal; nothing else in this form closes it.
    ok.on_click = [this] { hide(); };
    on_load = [this] { ++loads; };
    on_activate = [this] { ++activations; };
  }
};

TEST(QtPlatformTest, AModalFormRunsUntilHiddenAndLoadsOnce) {
  qt_test::app();
  QtPlatform platform;
  Dialog dialog;
  // The same form object is shown twice, once per key, so the counters checked after the loop
  // cover both showings.
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    bool was_modal = false;
    when_modal([&](QWidget* w) {
      was_modal = w->windowModality() == Qt::ApplicationModal;
      QTest::keyClick(w->findChild<QPushButton*>(QStringLiteral("ok")), static_cast<Qt::Key>(key));
    });
    platform.show_modal(dialog);
    EXPECT_TRUE(was_modal);
    EXPECT_FALSE(dialog.visible);
  }
  EXPECT_EQ(dialog.loads, 1);
  // Only a lower bound is checked, since how often a window is activated depends on the window
  // system, whereas loading must happen exactly once over both showings.
  EXPECT_GE(dialog.activations, 1);
}

TEST(QtPlatformTest, EventsAreProcessedDuringALongLoopAndTheWindowFollowsTheModel) {
  qt_test::app();
  QtPlatform platform;
  qt_test::DemoForm form;
  FormWindow window(form, platform);
  ASSERT_TRUE(window.start());
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  form.info.caption = "Working";
  // The loop stops as soon as the timer fires; the iteration limit turns a platform that never
  // delivers events into a failed test instead of a hang. No window.sync() is called here, so the
  // label can only pick up the new caption through do_events().
  for (long i = 0; i < 50000000 && !fired; ++i) platform.do_events();
  EXPECT_TRUE(fired);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("info"))->text(), QStringLiteral("Working"));
}

TEST(QtPlatformTest, ProgramsStartFromAnArgumentVector) {
  qt_test::app();
  QtPlatform platform;
  QString true_program = QStandardPaths::findExecutable(QStringLiteral("true"));
  if (true_program.isEmpty()) GTEST_SKIP() << "no 'true' program";
  // The argument is passed as it is, never read by a shell.
  EXPECT_TRUE(platform.start_program({true_program.toStdString(), "a; rm -rf /tmp/nothing"}));
  // A program that cannot be started and an empty argument vector, which names no program, are
  // both reported as false.
  EXPECT_FALSE(platform.start_program({"/nonexistent/winhelp.exe", "pivara.hlp"}));
  EXPECT_FALSE(platform.start_program({}));
}

TEST(QtPlatformTest, EndingTheProgramClosesEveryWindowAndRunsNoMoreHandlers) {
  qt_test::app();
  QtPlatform platform;
  qt_test::DemoForm form;
  int clicks = 0;
  form.ok.on_click = [&] { ++clicks; };
  FormWindow window(form, platform);
  ASSERT_TRUE(window.start());
  platform.end_program();
  EXPECT_TRUE(platform.ended());
  EXPECT_FALSE(window.isVisible());
  // The handler is passed to the window directly, as a closed window can no longer be clicked.
  // Once the platform has ended, run_handler must return without calling it.
  window.run_handler(form.ok.on_click);
  EXPECT_EQ(clicks, 0);
  QCoreApplication::processEvents();  // the pending quit is harmless outside exec()
}

}  // namespace
