// zeniloft's real window: typing, clicking and the Calc button reach the program's
// handlers, and the widgets show what the handlers did.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/qt_app.h"

#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/main_window.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

QApplication& app() { return test_support::qt_app(); }

class ZeniloftWindowTest : public ::testing::Test {
 protected:
  ZeniloftWindowTest() {
    app();
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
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

  testing::TempDir dir;
  common::qtview::QtPlatform platform;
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
  EXPECT_EQ(program->state.max_alt_unit, 3);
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
    QTest::mouseClick(bmotor->viewport(), Qt::LeftButton, keys, bmotor->visualItemRect(bmotor->item(row)).center());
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
    for (int x = 0; x < plot.width(); x += 2) coloured += plot.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_GT(coloured, 20);
  if (const QByteArray dir = qgetenv("ZENILOFT_SHOTS"); !dir.isEmpty())
    window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/motor_batch.png"));
}

}  // namespace
}  // namespace zeniloft
