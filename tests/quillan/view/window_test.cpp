// quillan's real window, offscreen: typing into a cell and a field, the buttons and
// the menu reach the editor, the plot and the figures follow each edit, and the
// widgets show the record the editor holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "quillan/view/curve_plot.h"
#include "quillan/view/quillan_window.h"
#include "tests/quillan/quillan_test_support.h"
#include "tests/support/qt_app.h"

namespace quillan {
namespace {

class QuillanWindowTest : public ::testing::Test {
 protected:
  QuillanWindowTest() {
    test_support::qt_app();
    s.editor.open_file("TEST", 1);
    window = std::make_unique<view::QuillanWindow>(s.editor);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  ~QuillanWindowTest() override {
    s.platform.message_answers = {common::kAnswerNo};  // closing drops what a test left unsaved
    window->close();
  }

  template <class W>
  W* find(const char* name) const {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString label(const char* name) const { return find<QLabel>(name)->text(); }
  void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
  // Opens the editor of a cell, as a double click on it does.
  QLineEdit* open_cell(int row, int column) {
    QTableWidget* table = find<QTableWidget>("curve_table");
    table->setFocus();
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // A closed editor lingers hidden until the event loop deletes it.
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>()) {
      if (e->isVisible()) return e;
    }
    return nullptr;
  }
  // Types into a cell as a user does: open its editor, replace the text, press Enter.
  void type_cell(int row, int column, const QString& text) {
    QLineEdit* editor = open_cell(row, column);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the table commits a cell after the key is handled
  }

  test::Session s;
  std::unique_ptr<view::QuillanWindow> window;
};

TEST_F(QuillanWindowTest, ShowsTheRecordItsCurveAndFigures) {
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "A8-3");
  EXPECT_EQ(find<QLineEdit>("delays")->text(), "3-5");
  QTableWidget* table = find<QTableWidget>("curve_table");
  EXPECT_EQ(table->rowCount(), 20);
  EXPECT_EQ(table->item(1, 1)->text(), "9.7");
  EXPECT_EQ(table->item(3, 1)->text(), "0");
  EXPECT_EQ(label("peak_thrust"), "9.7 N");
  EXPECT_EQ(label("burn_time"), "0.7 s");
  EXPECT_EQ(label("motor_class"), "A");
  EXPECT_EQ(find<view::CurvePlot>("plot")->points().size(), 5u);  // the start and four samples
  EXPECT_FALSE(find<QPushButton>("button_prev")->isEnabled());
}

TEST_F(QuillanWindowTest, EditACellSaveAndNext) {
  type_cell(1, 1, "15");
  // The figures and the plot follow the edit before anything is saved.
  EXPECT_EQ(label("peak_thrust"), "15.0 N");
  EXPECT_EQ(find<view::CurvePlot>("plot")->points()[2].thrust, 15.0);
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3 *");

  click("button_save");
  EXPECT_TRUE(s.platform.messages.empty()) << s.platform.messages.back().text;
  EXPECT_EQ(s.record(1).curve_thrust[2], 15.0f);
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3");

  click("button_next");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 2 of 3");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "C6-5");
  EXPECT_EQ(find<QTableWidget>("curve_table")->item(0, 1)->text(), "12");
  EXPECT_EQ(label("total_impulse"), "5.7 Ns");
}

TEST_F(QuillanWindowTest, ARefusedSaveShowsWhyAndTheCurveProblemShowsAtOnce) {
  QLineEdit* loaded = find<QLineEdit>("loaded_mass");
  loaded->setFocus();
  loaded->selectAll();
  QTest::keyClicks(loaded, "0");
  type_cell(3, 1, "2");  // the end sample no longer ends the curve
  EXPECT_EQ(label("curve_problem"),
            "Thrust at sample 4: the last sample must be the zero-thrust end sample (0 N)");
  EXPECT_EQ(label("burn_time"), "-");

  const auto before = s.file();
  // Save from the menu (Ctrl+S) while a cell is still being typed in: the cell counts.
  QLineEdit* cell = open_cell(0, 1);
  ASSERT_NE(cell, nullptr);
  cell->selectAll();
  QTest::keyClicks(cell, "7");
  find<QAction>("menu_save")->trigger();
  EXPECT_EQ(s.editor.form().rows[0].thrust, "7");
  ASSERT_FALSE(s.platform.messages.empty());
  EXPECT_EQ(s.platform.messages.back().title, "Save");
  EXPECT_NE(s.platform.messages.back().text.find("Loaded mass: must be more than 0 kg"),
            std::string::npos);
  EXPECT_EQ(s.file(), before);
}

TEST_F(QuillanWindowTest, FindNewAndDelete) {
  QLineEdit* text = find<QLineEdit>("find_text");
  text->setFocus();
  QTest::keyClicks(text, "g40");
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "G40-10W");

  click("button_new");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "New record 4");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "");
  click("button_delete");  // a new record is simply dropped
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 3 of 3");

  s.platform.message_answers = {common::kAnswerOk};
  click("button_delete");
  EXPECT_EQ(s.platform.messages.back().title, "Delete");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 2 of 2");
  EXPECT_EQ(s.file().size(), 2 * zeniloft::kMotorRecordSize);
}

TEST_F(QuillanWindowTest, ImportShowsTheReportAndTheFirstNewRecord) {
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0-2-4 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.platform.file_answers.push_back(common::FileChoice{s.dir.file("a.eng"), s.dir.path(), "a.eng"});
  click("button_import");
  EXPECT_EQ(s.platform.messages.back().title, "Import .eng");
  EXPECT_EQ(s.platform.messages.back().text,
            "Imported 1 motor into TEST.MOT as record 4; refused 0.");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "B6");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 4 of 4");
}

}  // namespace
}  // namespace quillan
