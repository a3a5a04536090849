// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft's real window: typing, clicking and the Calc button reach the program's
// handlers, and the widgets show what the handlers did.
#include "zeniloft/window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/files.h"
#include "common/process_setup.h"
#include "common/qtview/end_on_signal.h"
#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/view_widgets.h"
#include "tests/support/qt_app.h"
#include "tests/support/qt_modal.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

QApplication& app() { return test_support::qt_app(); }
using test_support::type_file_name;
using test_support::when_modal;

// The real platform, with a look at the window when an outside program is started, and
// a user's act at the first event pass of a flight.
class WatchedPlatform : public common::qtview::QtPlatform {
 public:
  bool start_program(const std::vector<std::string>& argv) override {
    if (on_start) on_start();
    return QtPlatform::start_program(argv);
  }
  void do_events() override {
    if (std::function<void()> act = std::move(on_events)) {
      on_events = nullptr;
      act();
    }
    QtPlatform::do_events();
  }
  std::function<void()> on_start;
  std::function<void()> on_events;
};

class ZeniloftWindowTest : public ::testing::Test {
 protected:
  ZeniloftWindowTest() {
    app();
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    // Our own executables' folder, where outside programs are looked for, is the test's
    // "bin" folder: the companions the build put beside the test must not start here.
    std::filesystem::create_directories(dir.file("bin"));
    platform.set_program_directories({dir.file("bin")});
    program = std::make_unique<Program>(platform);
    // The start-up of the window, in the test's own directory instead of the current one.
    program->main.on_load = [this] { start_up(*program, dir.str()); };
    window = std::make_unique<common::qtview::FormWindow>(program->main, platform);
  }
  ~ZeniloftWindowTest() override { window->close_quietly(); }

  void open() {
    ASSERT_TRUE(window->start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  template <class W>
  W* find(const char* name) const {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Burn 1 gets the first motor of the file, as the ">" button would give it.
  void assign_first_motor() {
    MainForm& f = program->main;
    SimRecord& sim = program->state.sim;
    f.motor[0].caption = "C6-5";
    sim.motor_name[0] = "C6-5";
    sim.motor_file[0] = "MASTER";
    sim.recnum[0] = 1;
    f.num_motor[0].text = "1";
    f.stage_cd[0].text = "0.75";
    f.stage_dia[0].text = "24.8";
    f.stage_weight[0].text = "50";
    f.button_calc.enabled = true;
    window->sync();
  }
  int end_signal_during_calc();

  testing::TempDir dir;
  WatchedPlatform platform;
  std::unique_ptr<Program> program;
  std::unique_ptr<common::qtview::FormWindow> window;
};

TEST_F(ZeniloftWindowTest, StartUpFillsTheMotorListAndLeavesCalcDisabled) {
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zeniloft 4.00 Lite"));
  EXPECT_FALSE(find<QPushButton>("button_calc")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("button_next")->isEnabled());
  EXPECT_EQ(find<QLabel>("recnum")->text(), QStringLiteral("1"));
}

TEST_F(ZeniloftWindowTest, TypingIntoAStageBoxFiltersKeysAndStoresOnLeaving) {
  open();
  QLineEdit* cd = find<QLineEdit>("stage_cd(1)");
  QLineEdit* dia = find<QLineEdit>("stage_dia(1)");
  QTest::mouseClick(cd, Qt::LeftButton);
  EXPECT_EQ(cd->palette().color(QPalette::Base), QColor(255, 255, 0));
  QTest::keyClicks(cd, "0.6x5");
  EXPECT_EQ(cd->text(), QStringLiteral("0.65"));
  EXPECT_EQ(program->state.modified, 1);
  QTest::keyClick(cd, Qt::Key_Return);  // Enter moves on to the diameter
  EXPECT_TRUE(dia->hasFocus());
  EXPECT_FLOAT_EQ(program->state.sim.stage_cd[1], 0.65f);
  EXPECT_NE(cd->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(ZeniloftWindowTest, CalcFliesAndAResultPanelClickChangesItsUnit) {
  open();
  assign_first_motor();
  QPushButton* calc = find<QPushButton>("button_calc");
  ASSERT_TRUE(calc->isEnabled());
  QTest::mouseClick(calc, Qt::LeftButton);
  QLabel* alt = find<QLabel>("max_alt");
  ASSERT_TRUE(alt->text().endsWith(QStringLiteral(" meters"))) << alt->text().toStdString();
  QTest::mouseClick(alt, Qt::LeftButton);
  EXPECT_TRUE(alt->text().endsWith(QStringLiteral(" miles"))) << alt->text().toStdString();
  EXPECT_EQ(program->shown.panel_units.max_alt, 3);
}

// The program's start-up directory is its current directory, where outside programs
// run (and are never looked for).
class InStartUpDirectory {
 public:
  explicit InStartUpDirectory(const std::string& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InStartUpDirectory() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// A stand-in for an outside program: a script that writes its arguments to `record`.
void place_recording_program(const std::string& path, const std::string& record) {
  std::ofstream(path) << "#!/bin/sh\necho \"$@\" > '" << record << "'\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Waits up to five seconds for a file another process writes.
std::string wait_for_file(const std::string& path) {
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) QTest::qWait(10);
  QTest::qWait(50);
  return testing::read_text(path);
}

QAction* action(QWidget* window, const char* name) {
  auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

TEST_F(ZeniloftWindowTest, OpenSaveAsAndTheQuestionOnClosingThroughTheRealDialogs) {
  testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  open();
  when_modal<QFileDialog>([](QFileDialog* d) { type_file_name(d, QStringLiteral("rocket.znl")); });
  action(window.get(), "menuopen")->trigger();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zeniloft Lite - rocket"));
  EXPECT_TRUE(action(window.get(), "menusave")->isEnabled());

  // A new weight, still being typed when Save As is chosen.
  QLineEdit* weight = find<QLineEdit>("stage_weight(0)");
  QTest::mouseClick(weight, Qt::LeftButton);
  weight->selectAll();
  QTest::keyClicks(weight, "60");
  QString save_title;
  when_modal<QFileDialog>([&](QFileDialog* d) {
    save_title = d->windowTitle();
    type_file_name(d, QStringLiteral("heavy.znl"));
  });
  action(window.get(), "menusaveas")->trigger();
  EXPECT_EQ(save_title, QStringLiteral("Save Zeniloft File"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zeniloft Lite - heavy"));
  EXPECT_EQ(decode_sim_record(common::read_file(dir.file("heavy.znl"))).stage_weight[0], 60.0f);
  EXPECT_EQ(program->state.modified, 0);

  // A change, then closing: "Save changes?"; Cancel keeps the window. (No and Yes end
  // the program, which would end every later test's dialogs too: the headless tests
  // cover them.)
  QTest::keyClicks(weight, "5");
  test_support::MessageBoxWatcher cancel(QMessageBox::Cancel);
  window->close();
  QTest::qWait(50);
  ASSERT_EQ(cancel.shown.size(), 1u);
  EXPECT_EQ(cancel.shown[0].title, QStringLiteral("Zeniloft"));
  EXPECT_EQ(cancel.shown[0].text, QStringLiteral("Save changes?"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(decode_sim_record(common::read_file(dir.file("heavy.znl"))).stage_weight[0], 60.0f);
}

TEST_F(ZeniloftWindowTest, OutputToOrvendGraphStartsTheGraphProgramBesideOurs) {
  InStartUpDirectory here(dir.str());
  place_recording_program(dir.file("bin/orvplot"), dir.file("graph_args.txt"));
  place_recording_program(dir.file("orvplot.exe"), dir.file("planted_args.txt"));
  open();
  assign_first_motor();
  QAction* output = action(window.get(), "menuoutput");
  output->trigger();
  window->sync();
  EXPECT_TRUE(output->isChecked());
  test_support::MessageBoxWatcher messages;
  // While "Loading Orvend Graph..." shows, the flight's pictures are painted whole.
  bool notice_shown = false;
  std::vector<std::string> behind;
  platform.on_start = [&] {
    notice_shown = find<QLabel>("combox")->isVisible();
    for (QFrame* f : window->findChildren<QFrame*>()) {
      auto* p = dynamic_cast<common::qtview::PictureWidget*>(f);
      if (p != nullptr && !p->shows_latest()) behind.push_back(p->objectName().toStdString());
    }
  };
  QTest::mouseClick(find<QPushButton>("button_calc"), Qt::LeftButton);
  EXPECT_TRUE(notice_shown);
  EXPECT_TRUE(behind.empty()) << behind.front();
  EXPECT_EQ(wait_for_file(dir.file("graph_args.txt")), "ZLOUTPUT.PRN\n");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(std::filesystem::exists(dir.file("ZLOUTPUT.PRN")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("planted_args.txt")));
}

// An end signal that comes while Calc flies with "Output to Orvend Graph" checked: the
// flight finishes, its data-point file is whole (the same as without the signal) and no
// temporary file is left; then the program ends with the signal's status. The window
// part runs as the program does, with its process set up and the signal turned into an
// end by the event loop; 0 when all was so, else the number of the first check failed.
int ZeniloftWindowTest::end_signal_during_calc() {
  const std::string points = dir.file("ZLOUTPUT.PRN");
  QTest::mouseClick(find<QPushButton>("button_calc"), Qt::LeftButton);
  const std::string whole = testing::read_text(points);
  if (whole.size() < 1000) return 1;
  std::filesystem::remove(points);

  common::setup_process();
  common::qtview::EndOnSignal end_on_signal(platform);
  // Sent when the flight first lets events through, and waited on there until the
  // window has taken it (however few event passes the rest of the flight makes).
  platform.on_events = [this] {
    std::raise(SIGTERM);
    QDeadlineTimer patience(10000);
    while (!platform.ended() && !patience.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  QTest::mouseClick(find<QPushButton>("button_calc"), Qt::LeftButton);
  if (!platform.ended()) return 2;  // the signal was not handled during the flight
  if (platform.exit_status() != 143) return 3;
  if (testing::read_text(points) != whole) return 4;
  if (std::filesystem::exists(dir.file(".ZLOUTPUT.PRN.tmp"))) return 5;
  return 0;
}

TEST_F(ZeniloftWindowTest, AnEndSignalDuringCalcLetsTheFlightFinishItsDataPointFile) {
  InStartUpDirectory here(dir.str());
  place_recording_program(dir.file("bin/orvplot"), dir.file("graph_args.txt"));
  open();
  assign_first_motor();
  action(window.get(), "menuoutput")->trigger();
  window->sync();
  // In a process of its own (a fresh run of this test program): the signal handling and
  // the end stay in force for the rest of the process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(end_signal_during_calc()), ::testing::ExitedWithCode(0), "");
}

TEST_F(ZeniloftWindowTest, FunctionKeysAndTheAboutBox) {
  InStartUpDirectory here(dir.str());
  place_recording_program(dir.file("bin/winhelp"), dir.file("help_args.txt"));
  open();
  // F1: the help viewer beside our programs, with the program's help file.
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(wait_for_file(dir.file("help_args.txt")), "zeniloft.hlp\n");

  // F4: the properties dialog. (Key delivery to menu shortcuts on the offscreen
  // platform depends on which window it last activated, so the entry's key is checked
  // and the entry chosen.)
  QAction* props = action(window.get(), "menuprops");
  EXPECT_EQ(props->shortcut(), QKeySequence(Qt::Key_F4));
  QString shown;
  when_modal([&](QWidget* w) {
    shown = w->windowTitle();
    w->close();
  });
  props->trigger();
  EXPECT_EQ(shown, QStringLiteral("Simulation Properties"));
  EXPECT_FALSE(program->props.visible);

  // Escape closes the about box.
  QString about;
  when_modal([&](QWidget* w) {
    about = w->objectName();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  action(window.get(), "menuabout")->trigger();
  EXPECT_EQ(about, QStringLiteral("about"));
  EXPECT_FALSE(program->about.visible);
}

TEST_F(ZeniloftWindowTest, BoxesOfferPastingAndTheFixedDelayShowsTheArrow) {
  open();
  EXPECT_NE(find<QLineEdit>("stage_cd(0)")->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(find<QLineEdit>("stage_delay(0)")->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(find<QLineEdit>("stage_delay(1)")->cursor().shape(), Qt::IBeamCursor);
}

// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ZeniloftWindowTest, F1WithoutAHelpViewerOpensTheManualThroughTheDesktopsOpener) {
  // A help viewer and a desktop opener planted among the rocket files never run, even
  // with "." first in the search path. The desktop's opener (a stand-in that records
  // what it was given and finds no viewer) is found in an absolute entry.
  InStartUpDirectory here(dir.str());
  for (const char* planted : {"winhelp.exe", "winhelp", "xdg-open"})
    place_recording_program(dir.file(planted), dir.file("planted_args.txt"));
  std::filesystem::create_directories(dir.file("desktop"));
  std::ofstream(dir.file("desktop/xdg-open"))
      << "#!/bin/sh\necho \"$PATH\" \"$@\" > '" << dir.file("opener_args.txt") << "'\nexit 3\n";
  std::filesystem::permissions(dir.file("desktop/xdg-open"), std::filesystem::perms::owner_all);
  ScopedEnv path("PATH", ".::" + dir.file("desktop") + ":/bin:/usr/bin");
  open();
  test_support::MessageBoxWatcher messages;
  QTest::keyClick(window.get(), Qt::Key_F1);
  // The opener ends with "no viewer": the message that says where the manual is shows
  // once its end is seen, which is also when it has been reaped.
  QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), std::size_t{1}, 20000);
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Help"));
  const QString text = messages.shown[0].text;
  const QString manual = text.section(QLatin1Char('\n'), 1);
  EXPECT_TRUE(text.startsWith(QStringLiteral("No program to show the manual could be started.")))
      << text.toStdString();
  EXPECT_TRUE(manual.endsWith(QStringLiteral("/zeniloft.html"))) << text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(manual)) << manual.toStdString();
  // The opener got the manual and a search path of absolute folders only.
  EXPECT_EQ(testing::read_text(dir.file("opener_args.txt")),
            dir.file("desktop") + ":/bin:/usr/bin " + manual.toStdString() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("planted_args.txt")));
}

// Calc's display pass lets the window's events run: Measure In chosen then is refused,
// and the panels keep the flight's own units.
TEST_F(ZeniloftWindowTest, MeasureInDuringCalcsFlightIsRefused) {
  open();
  assign_first_motor();
  QPushButton* calc = find<QPushButton>("button_calc");
  QTest::mouseClick(calc, Qt::LeftButton);
  const QString alone = find<QLabel>("max_alt")->text();
  test_support::MessageBoxWatcher messages;
  platform.on_events = [this] { action(window.get(), "menumes1")->trigger(); };
  QTest::mouseClick(calc, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Measure In"));
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Wait until the flight has ended")));
  EXPECT_EQ(find<QLabel>("max_alt")->text(), alone);
  EXPECT_EQ(stored_number(program->state.units), 3);
  EXPECT_TRUE(action(window.get(), "menumes4")->isChecked());
}

TEST_F(ZeniloftWindowTest, AMotorBatchPickedWithTheMouseReportsAndCharts) {
  open();
  assign_first_motor();
  MainForm& f = program->main;
  f.menumotormode.enabled = true;  // as the ">" button leaves it
  window->sync();
  window->findChild<QAction*>(QStringLiteral("menumotormode"))->trigger();
  QListWidget* bmotor = find<QListWidget>("bmotor");
  ASSERT_TRUE(bmotor->isVisible());
  ASSERT_EQ(bmotor->count(), 3);
  EXPECT_EQ(bmotor->selectionMode(), QAbstractItemView::ExtendedSelection);
  auto click = [bmotor](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(bmotor->viewport(), Qt::LeftButton, keys,
                      bmotor->visualItemRect(bmotor->item(row)).center());
  };
  // Three Ctrl-clicks, one by one: three motors.
  click(1, Qt::ControlModifier);
  click(0, Qt::ControlModifier);
  click(2, Qt::ControlModifier);
  QTest::mouseClick(find<QPushButton>("button_add"), Qt::LeftButton);
  QListWidget* testlist = find<QListWidget>("testlist");
  ASSERT_EQ(testlist->count(), 3);
  EXPECT_TRUE(testlist->item(0)->text().startsWith(QStringLiteral("EST  C6-5")));
  EXPECT_EQ(bmotor->selectedItems().size(), 0);

  QPushButton* go = find<QPushButton>("button_go");
  ASSERT_TRUE(go->isEnabled());
  QTest::mouseClick(go, Qt::LeftButton);
  QListWidget* report = find<QListWidget>("List1");
  ASSERT_TRUE(report->isVisible());
  ASSERT_EQ(report->count(), 7 + 3);
  EXPECT_TRUE(report->item(7)->text().startsWith(QStringLiteral("EST C6-5")));
  EXPECT_TRUE(report->item(9)->text().contains(QStringLiteral(" meters")));
  EXPECT_TRUE(find<QWidget>("Picture5")->isVisible());  // the scale strip under the chart
  // Bars in the graph colours: rows 1 and 2 on the plot (the first blue), row 0 on the strip.
  const QImage plot = find<QWidget>("Picture3")->grab().toImage();
  int coloured = 0;
  for (int y = 0; y < plot.height(); y += 2)
    for (int x = 0; x < plot.width(); x += 2)
      coloured += plot.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_GT(coloured, 20);
  if (const QByteArray dir = qgetenv("ZENILOFT_SHOTS"); !dir.isEmpty())
    window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/motor_batch.png"));
}

}  // namespace
}  // namespace zeniloft
