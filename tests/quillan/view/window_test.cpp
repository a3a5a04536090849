// SPDX-License-Identifier: GPL-3.0-or-later
// quillan's real window, offscreen: typing into a cell and a field, the buttons and
// the menu reach the editor, the plot and the figures follow each edit, and the
// widgets show the record the editor holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "common/qtview/qt_platform.h"
#include "quillan/view/curve_plot.h"
#include "quillan/view/quillan_window.h"
#include "tests/quillan/quillan_test_support.h"
#include "tests/support/qt_app.h"
#include "tests/support/qt_modal.h"

namespace quillan {
namespace {

// Drives the record editor through a real window by sending it key presses, mouse clicks and menu
// triggers, then checks widget text, the editor's form and the bytes on disk. The fixture opens a
// scratch TEST.MOT of three motors in a session whose platform is scripted, so a test queues the
// answer to a message or file dialog before the action that raises it, and reads the messages
// afterwards. Helpers look widgets up by object name and process pending events after input,
// because a cell commits only then. Tests that need a real message box or a shipped catalogue
// build their own editor and window.
class QuillanWindowTest : public ::testing::Test {
 protected:
  // The session member is already built when this body runs, but the application object must exist
  // before the first widget, so it comes first here. The record is opened before the window is
  // made, so the window starts out on record 1.
  QuillanWindowTest() {
    test_support::qt_app();
    s.editor.open_file("TEST", 1);
    window = std::make_unique<view::QuillanWindow>(s.editor);
    window->resize(1260, 680);  // the size it takes on a screen of the usual size
    window->show();
    window->activateWindow();
    // Focus changes take effect only in the active window, and the tests rely on setFocus. EXPECT
    // is used because ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Closing here, before the members go, means the window can still reach the editor and the
  // scripted platform. The assignment also replaces answers that a test queued but did not use up.
  ~QuillanWindowTest() override {
    s.platform.message_answers = {common::kAnswerNo};  // closing drops what a test left unsaved
    window->close();
  }

  // Matches both the object name and the type, and a base class will do: find<QWidget> reaches
  // buttons, fields and labels alike. A wrong name is reported as a failure and the null pointer
  // is still returned, since ASSERT cannot be used in a function that returns a value.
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
      // Item views parent their cell editors to the viewport, so the search starts there. The
      // caller gets null when no editor opened, for instance on a cell that cannot be edited.
      if (e->isVisible()) return e;
    }
    return nullptr;
  }
  // Types into a cell as a user does: open its editor, replace the text, press Enter.
  void type_cell(int row, int column, const QString& text) {
    QLineEdit* editor = open_cell(row, column);
    // Leaves only this helper, not the calling test, which goes on with its next check.
    ASSERT_NE(editor, nullptr);
    // Selects the old text, so the typed text replaces it whatever selection the editor opened
    // with.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the table commits a cell after the key is handled
  }

  QTableWidget* table() const { return find<QTableWidget>("curve_table"); }
  QString cell(int row, int column) const {
    const QTableWidgetItem* item = table()->item(row, column);
    // A cell without an item and a cell with empty text both read as "", so a check against ""
    // accepts either.
    return item ? item->text() : QString();
  }
  // A key as the user presses it on the window's focus widget.
  void key_on(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    w->setFocus();
    QTest::keyClick(w, key, mods);
    QCoreApplication::processEvents();
  }
  // Clicks a record of the list as a user does, with modifier keys for a selection.
  void click_list_row(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QListWidget* list = find<QListWidget>("record_list");
    // The row counts what the list shows now, from 0, and is not a record number: with a filter
    // on, row 0 may be record 3. The rectangle is in viewport coordinates, which is why the click
    // goes to the viewport.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, r.center());
    QCoreApplication::processEvents();
  }

  // Must stay declared before the window: members are destroyed in reverse order, and the window
  // refers to this session's editor.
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
  // The percentage is how far the impulse reaches into its class: (2.0125 - 1.25) / 1.25 = 0.61.
  EXPECT_EQ(label("motor_class"), "A 61 %");                      // 2.03 Ns: A spans 1.25 to 2.5
  EXPECT_EQ(find<view::CurvePlot>("plot")->points().size(), 5u);  // the start and four samples
  EXPECT_FALSE(find<QPushButton>("button_prev")->isEnabled());
}

TEST_F(QuillanWindowTest, EditACellSaveAndNext) {
  type_cell(1, 1, "15");
  // The figures and the plot follow the edit before anything is saved.
  EXPECT_EQ(label("peak_thrust"), "15.0 N");
  // Point 0 is the start of the curve, so table row 1 is point 2.
  EXPECT_EQ(find<view::CurvePlot>("plot")->points()[2].thrust, 15.0);
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3 *");

  click("button_save");
  // The streamed part is evaluated only when the check fails, so back() is not called on an empty
  // list.
  EXPECT_TRUE(s.platform.messages.empty()) << s.platform.messages.back().text;
  // Records count from 1. The thrust array has an element ahead of the first table row, so row 1
  // of the table is element 2.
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
  // Typed over the selected text, this gives a loaded mass the save must refuse. Together with the
  // bad end sample below, the form then breaks two rules at once.
  QTest::keyClicks(loaded, "0");
  type_cell(3, 1, "2");  // the end sample no longer ends the curve
  EXPECT_EQ(label("curve_problem"),
            "Thrust at sample 4: the last sample must be the zero-thrust end sample (0 N)");
  EXPECT_EQ(label("burn_time"), "-");

  // Taken before the save is tried, to show at the end that a refused save left the file byte for
  // byte as it was.
  const auto before = s.file();
  // Save from the menu (Ctrl+S) while a cell is still being typed in: the cell counts.
  QLineEdit* cell = open_cell(0, 1);
  ASSERT_NE(cell, nullptr);
  cell->selectAll();
  QTest::keyClicks(cell, "7");
  // Triggering the action does not move the focus, so nothing has closed the cell editor yet. The
  // save itself has to commit the open cell before it checks the form; otherwise the typed 7 would
  // be missing from the form below.
  find<QAction>("menu_save")->trigger();
  EXPECT_EQ(s.editor.form().rows[0].thrust, "7");
  ASSERT_FALSE(s.platform.messages.empty());
  EXPECT_EQ(s.platform.messages.back().title, "Save");
  // Searched for instead of compared whole, because the curve is wrong too and the message may
  // list more than this one reason.
  EXPECT_NE(s.platform.messages.back().text.find("Loaded mass: must be more than 0 kg"),
            std::string::npos);
  EXPECT_EQ(s.file(), before);
}

TEST_F(QuillanWindowTest, FindNewAndDelete) {
  QLineEdit* text = find<QLineEdit>("find_text");
  text->setFocus();
  // Lower case on purpose: the search must find G40-10W whatever the case typed.
  QTest::keyClicks(text, "g40");
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "G40-10W");

  click("button_new");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "New record 4");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "");
  // No answer is queued for this click. Dropping the unsaved record goes back to the last one in
  // the file, record 3.
  click("button_delete");  // a new record is simply dropped
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 3 of 3");

  s.platform.message_answers = {common::kAnswerOk};
  click("button_delete");
  EXPECT_EQ(s.platform.messages.back().title, "Delete");
  // Deleting the last record leaves no successor, so the one before it is shown.
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 2 of 2");
  EXPECT_EQ(s.file().size(), 2 * zeniloft::kMotorRecordSize);
}

TEST_F(QuillanWindowTest, ImportShowsTheReportAndTheFirstNewRecord) {
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0-2-4 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  // Queued before the click, because the import asks for its file while the click is being
  // handled.
  s.platform.file_answers.push_back(common::FileChoice{s.dir.file("a.eng"), s.dir.path(), "a.eng"});
  click("button_import");
  EXPECT_EQ(s.platform.messages.back().title, "Import .eng");
  EXPECT_EQ(s.platform.messages.back().text,
            "Imported 1 motor into TEST.MOT as record 4; refused 0.");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "B6");
  EXPECT_EQ(find<QLabel>("record_label")->text(), "Record 4 of 4");
}

TEST_F(QuillanWindowTest, InsertAndDeleteRowsByKeysAndButtons) {
  table()->setFocus();
  table()->setCurrentCell(1, 0);
  // The new row goes in at the current row and pushes the rest down: 9.7 moves from row 1 to row 2
  // and the end sample from row 3 to row 4, while row 0 keeps its 3. The blank row 1 is sample 2
  // in the message.
  key_on(table(), Qt::Key_Insert);
  EXPECT_EQ(cell(0, 1), "3");
  EXPECT_EQ(cell(1, 0), "");
  EXPECT_EQ(cell(2, 1), "9.7");
  EXPECT_EQ(cell(4, 1), "0");
  EXPECT_EQ(label("curve_problem"), "Sample 2: empty row inside the curve; fill it or delete it");
  table()->setCurrentCell(1, 0);
  key_on(table(), Qt::Key_Delete);
  EXPECT_EQ(cell(1, 1), "9.7");
  EXPECT_EQ(cell(3, 1), "0");
  EXPECT_EQ(label("curve_problem"), "");
  // The mark for unsaved changes is gone although two edits were made: what counts is whether the
  // form equals the saved record, not whether it was touched.
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3");  // as it was

  table()->setCurrentCell(2, 1);
  click("button_delete_row");
  // Deleting row 2 pulls the end sample up from row 3. The insert that follows opens a blank row
  // at the same place and pushes it back to row 3.
  EXPECT_EQ(s.editor.form().rows[2], (CurveRow{"0.7", "0"}));
  click("button_insert_row");
  EXPECT_TRUE(s.editor.form().rows[2].empty());
  EXPECT_EQ(s.editor.form().rows[3], (CurveRow{"0.7", "0"}));
}

TEST_F(QuillanWindowTest, PastesPairsFromTheClipboardIntoTheTable) {
  QApplication::clipboard()->setText(
      QStringLiteral("Time (s)\tThrust (N)\n0.1\t5\n0.4\t3\n0.9\t0\n"));
  table()->setCurrentCell(0, 0);
  key_on(table(), Qt::Key_V, Qt::ControlModifier);
  // The heading line takes no row: the first pair lands in the current row 0, and the three pairs
  // overwrite rows 0 to 2 only.
  EXPECT_EQ(cell(0, 1), "5");
  EXPECT_EQ(cell(2, 0), "0.9");
  EXPECT_EQ(cell(3, 1), "0");  // the old end sample stays below
  EXPECT_EQ(s.editor.form().rows[2], (CurveRow{"0.9", "0"}));

  // A block that does not fit is refused whole, with the reason.
  QApplication::clipboard()->setText(QStringLiteral("0.1 5\n0.2 4\n0.3 0"));
  // Index 19 is row 20 in the message, the last one. Three pairs would need rows 20 to 22, and
  // none is written, not even the one that has room.
  table()->setCurrentCell(19, 0);
  key_on(table(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s.last_message().title, "Paste");
  EXPECT_EQ(s.last_message().text, "3 pairs do not fit from row 20: the table has 20 rows.");
  EXPECT_TRUE(s.editor.form().rows[19].empty());
}

TEST_F(QuillanWindowTest, UndoAndRedoEveryEditAndUndoneMeansClean) {
  QLineEdit* name = find<QLineEdit>("designation");
  name->setFocus();
  // Puts the cursor at the end without selecting, so the letters are added to A8-3 and do not
  // replace it.
  name->end(false);
  QTest::keyClicks(name, "XY");
  type_cell(1, 1, "12");
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3 *");
  EXPECT_EQ(window->undo_stack().count(), 2);  // the typed letters are one step

  // Takes back the latest step, the cell, and leaves the typed letters, which shows that fields
  // and cells share one history in the order of the edits.
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cell(1, 1), "9.7");
  EXPECT_EQ(name->text(), "A8-3XY");
  name->setFocus();  // Ctrl+Z in a field goes to the record's history, not the field's
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(name->text(), "A8-3");
  EXPECT_FALSE(s.editor.modified());
  EXPECT_EQ(window->windowTitle(), "quillan - TEST.MOT - record 1 of 3");

  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(name->text(), "A8-3XY");
  find<QAction>("menu_undo")->trigger();
  // Undone to the saved state: leaving asks nothing.
  click("button_next");
  // No answer was queued, and an unsaved change would have raised a question on leaving the
  // record.
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(name->text(), "C6-5");
  EXPECT_EQ(window->undo_stack().count(), 0);  // a new record, a new history
}

TEST_F(QuillanWindowTest, ThrustInPoundsForceIsShownTypedStoredInNewtonsAndRemembered) {
  test::ScratchDir dir;
  // An ini file in the scratch folder keeps the test away from the settings of the user who runs
  // it.
  QSettings settings(QString::fromStdString(dir.file("quillan.ini")), QSettings::IniFormat);
  // A second window on the same editor as the fixture's, so the form read through the session is
  // the one this window edits.
  auto w = std::make_unique<view::QuillanWindow>(s.editor, &settings);
  w->show();
  w->findChild<QAction*>("menu_unit_lbf")->trigger();
  QTableWidget* t = w->findChild<QTableWidget*>("curve_table");
  EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Thrust (lbf)");
  // 9.7 N / 4.4482216 = 2.180647 lbf. Only the display changes with the unit; the form goes on
  // holding newtons.
  EXPECT_EQ(t->item(1, 1)->text(), "2.180647");
  EXPECT_EQ(w->findChild<QLabel*>("peak_thrust")->text(), "2.2 lbf");
  // Setting the item's text raises the table's change signal without opening a cell editor. The 3
  // lbf become 3 x 4.4482216 = 13.34467 N in the form.
  t->item(1, 1)->setText("3");
  EXPECT_EQ(s.editor.form().rows[1].thrust, "13.34467");
  EXPECT_EQ(settings.value("thrust_unit").toString(), "lbf");
  // The first window is gone before the next one is built, so the unit can only come from the
  // settings.
  w.reset();

  view::QuillanWindow again(s.editor, &settings);
  EXPECT_EQ(again.thrust_unit(), ThrustUnit::pound_force);
  EXPECT_TRUE(again.findChild<QAction*>("menu_unit_lbf")->isChecked());
  again.findChild<QAction*>("menu_unit_newton")->trigger();
  // Back in newtons, the cell shows the text the form holds, with no further rounding from the
  // change of units.
  EXPECT_EQ(again.findChild<QTableWidget*>("curve_table")->item(1, 1)->text(), "13.34467");
  s.platform.message_answers = {common::kAnswerNo};
}

// A remembered unit that quillan never writes is ignored, with one short warning that
// does not repeat the value.
TEST_F(QuillanWindowTest, AnUnknownRememberedUnitIsIgnoredWithAWarning) {
  test::ScratchDir dir;
  const std::string odd = "<h1>" + std::string(1000, 'x');
  QSettings settings(QString::fromStdString(dir.file("quillan.ini")), QSettings::IniFormat);
  settings.setValue("thrust_unit", QString::fromStdString(odd));
  // Capturing must begin before the window is built, since the remembered unit is read, and the
  // warning printed, in its constructor.
  testing::internal::CaptureStderr();
  view::QuillanWindow w(s.editor, &settings);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.thrust_unit(), ThrustUnit::newton);
  EXPECT_NE(err.find("thrust_unit is not N or lbf; ignored"), std::string::npos) << err;
  EXPECT_EQ(err.find("xxxx"), std::string::npos) << err;
}

TEST_F(QuillanWindowTest, ScaleToImpulseSaysThePropellantMassStays) {
  QString dialog_text;
  // The menu action below blocks in the dialog's own event loop until the dialog closes. The timer
  // has to be set first so that it fires inside that loop, where it can find the dialog, type and
  // accept. The captured text outlives the call because trigger() returns only after the dialog is
  // done.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog_text = dialog->labelText();
    auto* spin = dialog->findChild<QDoubleSpinBox*>();
    ASSERT_NE(spin, nullptr);
    spin->selectAll();
    // Exactly twice the present 2.0125 Ns, so each thrust doubles: 9.7 becomes 19.4.
    QTest::keyClicks(spin, "4.025");
    QTest::keyClick(spin, Qt::Key_Return);
  });
  const QString mass = find<QLineEdit>("prop_mass")->text();
  find<QAction>("menu_scale")->trigger();
  EXPECT_NE(dialog_text.indexOf("propellant mass is left unchanged"), -1)
      << dialog_text.toStdString();
  EXPECT_NE(dialog_text.indexOf("now: 2.013 Ns"), -1) << dialog_text.toStdString();
  EXPECT_EQ(label("total_impulse"), "4.03 Ns");  // twice the impulse
  EXPECT_EQ(cell(1, 1), "19.4");
  EXPECT_EQ(find<QLineEdit>("prop_mass")->text(), mass);
  // Scaling changes several cells but must go into the history as a single step, or one undo would
  // leave a half-scaled curve.
  find<QAction>("menu_undo")->trigger();  // one step
  EXPECT_EQ(cell(1, 1), "9.7");
}

TEST_F(QuillanWindowTest, FiguresAndAPlotWithRoundTicks) {
  EXPECT_EQ(label("time_to_peak"), "0.2 s");
  // Impulse over the weight of the propellant: 2.0125 / (0.01 x 9.80665) = 20.5 s.
  EXPECT_EQ(label("specific_impulse"), "20.5 s");  // 2.0125 Ns of 0.01 kg
  auto* plot = find<view::CurvePlot>("plot");
  // The ticks are worked out while painting, and grab() forces a paint, so the lists read next
  // belong to the current curve.
  plot->grab();  // painted: the ticks are those drawn
  // The vectors are compared exactly, and three steps of 0.2 give 0.6000000000000001 in doubles,
  // so a plain 0.6 would fail. The ticks run to the first round value past the data: 0.8 for a
  // burn of 0.7 s, and 10 for a peak of 9.7 N.
  EXPECT_EQ(plot->time_ticks(), (std::vector<double>{0.0, 0.2, 0.4, 0.6000000000000001, 0.8}));
  EXPECT_EQ(plot->thrust_ticks(), (std::vector<double>{0, 2, 4, 6, 8, 10}));
}

TEST_F(QuillanWindowTest, TheFilterNarrowsTheListAndPrevNext) {
  QListWidget* list = find<QListWidget>("record_list");
  EXPECT_EQ(list->count(), 3);
  QLineEdit* klass = find<QLineEdit>("filter_class");
  klass->setFocus();
  QTest::keyClicks(klass, "C G");
  EXPECT_EQ(list->count(), 2);
  // Record 1 is still shown although the filter hides it. Previous and next step through matching
  // records only, and none comes before it.
  EXPECT_TRUE(find<QPushButton>("button_next")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("button_prev")->isEnabled());
  click("button_next");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "C6-5");
  QLineEdit* dia = find<QLineEdit>("filter_diameter");
  dia->setFocus();
  QTest::keyClicks(dia, "29");
  // The two filters are combined: of the C and G motors, only the G40 has a diameter of 29 mm.
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().simplified(), "3 G40-10W AeroTech");
  click_list_row(0);
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "G40-10W");
  // Emptying the diameter leaves the class filter in force, so row 0 is C6-5 again and not A8-3.
  dia->clear();
  list->setFocus();
  list->setCurrentRow(0);
  key_on(list, Qt::Key_Return);  // Enter on a record reached by the keys shows it
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "C6-5");
  QTest::keyClicks(dia, "29");

  QTest::keyClicks(dia, "x");
  // A filter that cannot be read matches nothing; it is not skipped as if it were empty.
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(find<QLabel>("filter_problem")->isVisible());
  EXPECT_EQ(label("filter_problem"), "Diameter: \"29x\" is not a number of millimetres");
  // What was typed is quoted as written, never taken for markup.
  QTest::keyClicks(dia, "<h1>");
  EXPECT_EQ(label("filter_problem"), "Diameter: \"29x<h1>\" is not a number of millimetres");
  // A label left to detect the format by itself would render the typed tag as a heading.
  EXPECT_EQ(find<QLabel>("filter_problem")->textFormat(), Qt::PlainText);
}

TEST_F(QuillanWindowTest, AFilterStaysWithTheFileItWasTypedFor) {
  QLineEdit* klass = find<QLineEdit>("filter_class");
  klass->setFocus();
  QTest::keyClicks(klass, "G");
  QListWidget* list = find<QListWidget>("record_list");
  ASSERT_EQ(list->count(), 1);

  // The same file opened again keeps its filter.
  s.platform.file_answers.push_back(common::FileChoice{s.path, s.dir.path(), "TEST.MOT"});
  find<QAction>("menu_open")->trigger();
  EXPECT_EQ(klass->text(), "G");
  EXPECT_EQ(list->count(), 1);

  // A new motor file starts unfiltered: the motor imported into it is listed.
  s.platform.file_answers.push_back(common::FileChoice{s.dir.file("MINE"), s.dir.path(), "MINE"});
  find<QAction>("menu_new_file")->trigger();
  // Both the field and the editor's own filter must be cleared. The imported B6 gives 0.2 x 12 / 2
  // + 0.6 x 12 / 2 = 4.8 Ns, class B, so a leftover G would hide it from the list.
  EXPECT_EQ(klass->text(), "");
  EXPECT_TRUE(s.editor.filter().empty());
  test::write_text(s.dir.file("a.eng"), "B6 18 70 0-2-4 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.platform.file_answers.push_back(common::FileChoice{s.dir.file("a.eng"), s.dir.path(), "a.eng"});
  find<QAction>("menu_import")->trigger();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().simplified(), "1 B6 Estes");
  EXPECT_TRUE(find<QPushButton>("button_export_list")->isEnabled());

  // And so does another file opened.
  QTest::keyClicks(klass, "9");
  EXPECT_FALSE(find<QLabel>("filter_problem")->isHidden());
  s.platform.file_answers.push_back(common::FileChoice{s.path, s.dir.path(), "TEST.MOT"});
  find<QAction>("menu_open")->trigger();
  EXPECT_EQ(klass->text(), "");
  EXPECT_TRUE(find<QLabel>("filter_problem")->isHidden());
  EXPECT_EQ(list->count(), 3);
}

TEST_F(QuillanWindowTest, ExportsTheSelectedRecordsOrAllTheListShows) {
  click_list_row(0);
  // Ctrl adds row 2 to the selection and leaves row 1 between them out.
  click_list_row(2, Qt::ControlModifier);
  const std::string out = s.dir.file("picked.eng");
  s.platform.file_answers.push_back(common::FileChoice{out, s.dir.path(), "picked.eng"});
  click("button_export_list");
  std::vector<unsigned char> bytes = common::read_file(out);
  std::string text(bytes.begin(), bytes.end());
  // The trailing blank matches a whole designation followed by the next field of its header line.
  EXPECT_NE(text.find("A8-3 "), std::string::npos);
  EXPECT_EQ(text.find("C6-5 "), std::string::npos);
  EXPECT_NE(text.find("G40-10W "), std::string::npos);

  click_list_row(1);  // one record selected: the export takes all the list shows
  s.platform.file_answers.push_back(common::FileChoice{out, s.dir.path(), "picked.eng"});
  find<QAction>("menu_export_records")->trigger();
  bytes = common::read_file(out);
  text.assign(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("C6-5 "), std::string::npos);
  // C6-5 is the selected record itself, so finding it does not prove the rest was exported. The
  // count of 3 does.
  EXPECT_EQ(s.editor.status(), "3 records exported to picked.eng.");
}

TEST_F(QuillanWindowTest, HelpOpensTheManualAndRestoreIsOffWithoutACatalogue) {
  find<QAction>("menu_manual")->trigger();
  ASSERT_EQ(s.platform.documents_opened.size(), 1u);
  EXPECT_NE(s.platform.documents_opened[0].find("quillan.html"), std::string::npos);
  // The open file is TEST.MOT, and only records of MASTER.MOT can be restored.
  EXPECT_FALSE(find<QAction>("menu_restore_shipped")->isEnabled());
  find<QAction>("menu_about")->trigger();
  EXPECT_EQ(s.last_message().title, "About quillan");
}

// A 1600x1000 screen at scale factor 2 gives the window 800x500 (or less): every part
// is within reach without sideways scrolling.
TEST_F(QuillanWindowTest, ASmallWindowNeedsNoSidewaysScrolling) {
  auto* scroll = find<QScrollArea>("scroll");
  auto* tabs = find<QTabWidget>("panels");
  for (const QSize size : {QSize(800, 500), QSize(800, 440), QSize(1260, 680)}) {
    window->resize(size);
    QCoreApplication::processEvents();
    const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
    // A maximum of 0 means the scroll bar has nowhere to go, so the content fits the width.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << at;
    // Whole within the visible part of the window, side by side.
    const QRect seen = scroll->viewport()->rect();
    auto within = [&](QWidget* w) {
      // Translated into the scroll area's viewport coordinates, so that it can be compared with
      // the visible rectangle. A widget that is partly cut off does not pass.
      const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
      return w->isVisible() && seen.contains(r);
    };
    for (const char* name : {"button_open", "button_prev", "button_next", "button_find",
                             "button_save", "button_new", "button_copy", "button_delete",
                             "button_import", "button_export", "designation", "total_impulse"})
      EXPECT_TRUE(within(find<QWidget>(name))) << name << " at " << at;
    QTableWidget* t = table();
    const QRect thrust = t->visualItemRect(t->item(0, 1));
    // The cell rectangle starts out in the table's viewport coordinates and has to be translated
    // before the comparison. The table as a whole may run past the bottom edge; what must be in
    // view is its first thrust cell.
    EXPECT_TRUE(seen.contains(
        QRect(t->viewport()->mapTo(scroll->viewport(), thrust.topLeft()), thrust.size())))
        << "Thrust column at " << at;
    auto* plot = find<view::CurvePlot>("plot");
    EXPECT_TRUE(within(plot)) << at;
    EXPECT_GE(plot->height(), size.height() / 2) << at;
    EXPECT_GE(plot->width(), 240) << at;
    // The record list is a tab away on the small window, beside the form on the large.
    const bool small = size.width() < 1000;
    EXPECT_EQ(tabs->isVisible(), small) << at;
    if (small) {
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(within(find<QListWidget>("record_list"))) << at;
    click_list_row(2);
    EXPECT_EQ(find<QLineEdit>("designation")->text(), "G40-10W") << at;
    click_list_row(0);
    // Back to the form's tab, because the next size checks the form's widgets first. The large
    // size comes last, so the list also has to move out of the tabs again.
    if (small) tabs->setCurrentIndex(0);
  }
}

TEST_F(QuillanWindowTest, AnEngFileNamedInAnyEncodingOpensFromTheCommandLine) {
  // The command line adds motors to MASTER.MOT, not to the TEST.MOT the fixture has open, so that
  // file must exist in the working folder.
  test::write_bytes(s.dir.file("MASTER.MOT"), test::motor_file_bytes(test::three_motors()));
  // A Latin-1 name, as a file manager hands it over from an older disk: not UTF-8.
  const std::string eng = s.dir.file("Caf\xE9 curves.eng");
  test::write_text(eng, "B6 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.8 0\n");
  s.platform.message_answers = {common::kAnswerYes};
  window->open_command_line({eng});
  // The question comes first and the report second. Only the question's first line is compared, up
  // to the line break.
  ASSERT_EQ(s.platform.messages.size(), 2u);
  EXPECT_EQ(s.platform.messages[0].text.substr(0, s.platform.messages[0].text.find('\n')),
            "Add the motors of \"Caf\xE9 curves.eng\" to MASTER.MOT?");
  EXPECT_EQ(s.last_message().text, "Imported 1 motor into MASTER.MOT as record 4; refused 0.");
  EXPECT_EQ(window->windowTitle(), "quillan - MASTER.MOT - record 4 of 4");
  EXPECT_EQ(find<QLineEdit>("designation")->text(), "B6");
}

// A message box through the real platform, as the program shows it.
TEST(QuillanWindowMessages, ALongImportReportKeepsItsBoxAndOkButtonOnTheScreen) {
  test_support::qt_app();
  test::ScratchDir work;
  test::write_bytes(work.file("TEST.MOT"), test::motor_file_bytes(test::three_motors()));
  // Shows real message boxes in place of recorded ones, which is why this test does not use the
  // fixture.
  common::qtview::QtPlatform platform;
  Editor editor(platform, work.path());
  ASSERT_TRUE(editor.open_file("TEST", 1));
  view::QuillanWindow window(editor);
  window.show();
  // 45 motors whose times run backwards: a refusal each, each line long.
  std::string eng;
  for (int i = 0; i < 45; ++i)
    eng += "B6-" + std::to_string(i) + " 18 70 0 0.0062 0.0194 Estes\n 0.2 12\n 0.1 0\n";
  const std::string path = work.file("a-long-file-name-of-many-curves-to-import.eng");
  test::write_text(path, eng);

  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  bool seen = false;
  QRect box_rect, ok_rect;
  QString text, details;
  // Set up before the import, which does not return until the box is closed. The handler measures
  // the box and reads its texts first and clicks OK last, since the click closes it.
  test_support::when_modal<QMessageBox>([&](QMessageBox* box) {
    seen = true;
    box_rect = box->frameGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    ok_rect = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    text = box->text();
    details = box->detailedText();
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  editor.import_eng_files({path});
  // Without this, a box that never appeared would leave the rectangles and texts empty and the
  // checks below would mean nothing.
  ASSERT_TRUE(seen);
  EXPECT_LE(box_rect.height(), screen.height());
  EXPECT_TRUE(screen.contains(ok_rect)) << ok_rect.y() << " of " << screen.height();
  EXPECT_EQ(text, "Imported 0 motors into TEST.MOT; refused 45.");
  // The whole report is there, under Show Details.
  EXPECT_TRUE(details.startsWith("a-long-file-name-of-many-curves-to-import.eng:"))
      << details.toStdString();
  EXPECT_TRUE(details.endsWith("... and 5 more")) << details.toStdString();
  // 40 of the 45 refusals are listed, one to a line, and the closing line counts the other 5: 41
  // lines with 40 breaks between them.
  EXPECT_EQ(details.count(QLatin1Char('\n')), 40);
}

TEST(QuillanWindowShipped, RestoreShippedRecordFromTheMenu) {
  test_support::qt_app();
  test::ScratchDir work;
  const std::string shipped_dir = work.file("share");
  std::filesystem::create_directories(shipped_dir);
  std::vector<MotorRecord> mine = test::three_motors();
  // Element 2 of the array is table row 1, the cell read further down as 45 and, once restored, as
  // 40.
  mine[2].curve_thrust[2] = 45.0f;  // the user's change to G40-10W
  test::write_bytes(work.file("MASTER.MOT"), test::motor_file_bytes(mine));
  test::write_bytes(common::join_path(shipped_dir, "MASTER.MOT"),
                    test::motor_file_bytes(test::three_motors()));
  common::ScriptedPlatform platform;
  Editor editor(platform, work.path());
  editor.set_shipped_catalogue(common::join_path(shipped_dir, "MASTER.MOT"));
  ASSERT_TRUE(editor.open_file("MASTER", 1));
  view::QuillanWindow window(editor);
  window.show();
  auto* restore = window.findChild<QAction*>("menu_restore_shipped");
  ASSERT_NE(restore, nullptr);
  EXPECT_FALSE(restore->isEnabled());  // A8-3 is as shipped
  window.findChild<QAction*>("menu_next")->trigger();
  window.findChild<QAction*>("menu_next")->trigger();
  EXPECT_TRUE(restore->isEnabled());
  auto* table = window.findChild<QTableWidget*>("curve_table");
  EXPECT_EQ(table->item(1, 1)->text(), "45");
  platform.message_answers = {common::kAnswerOk};
  restore->trigger();
  EXPECT_EQ(platform.messages.back().title, "Restore shipped record");
  EXPECT_EQ(table->item(1, 1)->text(), "40");
  // Off again because the record now equals the shipped copy, not because the command has been
  // used once.
  EXPECT_FALSE(restore->isEnabled());
  EXPECT_EQ(window.windowTitle(), "quillan - MASTER.MOT - record 3 of 3");
}

// Pasted pairs are in the unit the table shows: with thrust in lbf each thrust is
// converted to the newtons the record keeps, and the table shows the pounds pasted.
TEST_F(QuillanWindowTest, APasteWhileThrustIsShownInPoundsForceIsTakenInPoundsForce) {
  test::ScratchDir dir;
  QSettings settings(QString::fromStdString(dir.file("quillan.ini")), QSettings::IniFormat);
  auto w = std::make_unique<view::QuillanWindow>(s.editor, &settings);
  w->show();
  w->findChild<QAction*>("menu_unit_lbf")->trigger();
  QTableWidget* t = w->findChild<QTableWidget*>("curve_table");
  QApplication::clipboard()->setText(
      QStringLiteral("Time (s)\tThrust (lbf)\n0.1\t1\n0.5\t2.5\n0.9\t0\n"));
  t->setCurrentCell(0, 0);
  t->setFocus();
  QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  const struct {
    const char* time;
    double pounds;
  } pasted[] = {{"0.1", 1.0}, {"0.5", 2.5}, {"0.9", 0.0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.editor.form().rows[i].time, pasted[i].time);
    // The form keeps thrust as rounded text, so the newtons are compared within a tolerance.
    EXPECT_NEAR(std::stod(s.editor.form().rows[i].thrust), pasted[i].pounds * 4.4482216152605,
                1e-5);
    // Exact on purpose. 2.5 lbf is 11.120554 N; cut to seven digits, 11.12055, it would convert
    // back to about 2.499999, and the table must still show 2.5.
    EXPECT_EQ(t->item(i, 1)->text().toDouble(), pasted[i].pounds)
        << t->item(i, 1)->text().toStdString();
  }
  s.platform.message_answers = {common::kAnswerNo};
}

}  // namespace
}  // namespace quillan
