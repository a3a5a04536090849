// SPDX-License-Identifier: GPL-3.0-or-later
// The window built from a form model: keys, focus, clicks, lists and menus go through
// the model's handlers, and the widgets follow the model after every handler.
#include "common/qtview/form_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qtview/qt_platform.h"
#include "demo_form.h"

namespace {

using common::qtview::FormWindow;
using common::qtview::QtPlatform;

// Runs a DemoForm in a real window. A test sets up the model and its handlers, calls open(), sends
// Qt events to the widgets, and then compares the model, the log and the widgets with each other.
class FormWindowTest : public ::testing::Test {
 protected:
  FormWindowTest() { qt_test::app(); }

  void open() {
    window = std::make_unique<FormWindow>(form, platform);
    ASSERT_TRUE(window->start());
    // Key events and QApplication::focusWidget() depend on the window being active, so being
    // visible is not enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  template <class W>
  W* find(const char* name) const {
    // Widgets and menu actions carry the name of their model control as object name. The window
    // owns what is returned, so the pointer must not outlive it. A wrong name or widget type fails
    // the test with that name.
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(form.log.begin(), form.log.end(), entry));
  }
  // The base colour of the palette is what a line edit paints behind its text, so this tells
  // whether the model's back_color has reached the widget.
  QColor base_of(const char* name) const {
    return find<QLineEdit>(name)->palette().color(QPalette::Base);
  }

  // Members are destroyed in reverse order, so the window goes first, while the form and platform
  // it was built on still exist.
  qt_test::DemoForm form;
  QtPlatform platform;
  std::unique_ptr<FormWindow> window;
};

TEST_F(FormWindowTest, TypedKeysPassThePreviewAndTheKeyFilterBeforeTheText) {
  form.first.on_key_press = [](int& key) {
    if (key == 'x')
      key = 0;  // swallowed
    else if (key == 'a')
      key = 'A';  // changed
  };
  open();
  QLineEdit* edit = find<QLineEdit>("first");
  // The form sees 49, 120, 50 and 97. The field's filter then drops x and turns a into A, which
  // leaves 12A.
  QTest::keyClicks(edit, "1x2a");
  EXPECT_EQ(form.first.text, "12A");
  EXPECT_EQ(edit->text(), QStringLiteral("12A"));
  EXPECT_EQ(count("preview 120"), 1);  // the swallowed key was still previewed
  // The last key is previewed as 97, not 65, because the preview runs before the filter changes
  // it.
  EXPECT_EQ(count("preview 49") + count("preview 50") + count("preview 97"), 3);

  // The caret stays where the user typed.
  QTest::keyClick(edit, Qt::Key_Home);
  // The caret now stands after the 1, so typing 9 gives 192A with the caret at 2. Backspace takes
  // the 9 away again and leaves the caret at 1. A caret thrown to the end by the text update would
  // fail here.
  QTest::keyClick(edit, Qt::Key_Right);
  QTest::keyClicks(edit, "9");
  EXPECT_EQ(form.first.text, "192A");
  EXPECT_EQ(edit->cursorPosition(), 2);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form.first.text, "12A");
  EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(FormWindowTest, TypingOverASelectionReplacesIt) {
  form.first.text = "12345";
  open();
  QLineEdit* edit = find<QLineEdit>("first");
  // The 9 takes the place of 23, so 12345 becomes 1945. Backspace on the selected 94 then removes
  // both characters at once and leaves 15.
  edit->setSelection(1, 2);  // "23"
  QTest::keyClicks(edit, "9");
  EXPECT_EQ(form.first.text, "1945");
  edit->setSelection(1, 2);  // "94"
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form.first.text, "15");
  EXPECT_EQ(edit->text(), QStringLiteral("15"));
}

TEST_F(FormWindowTest, DeleteEditsTheWidgetAndTheModelFollowsWithChange) {
  form.first.text = "123";
  int changes = 0;
  // Counts the change events: one edit must raise exactly one, even though the widget and the
  // model are both brought up to date.
  form.first.on_change = [&] { ++changes; };
  open();
  QLineEdit* edit = find<QLineEdit>("first");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(form.first.text, "23");
  EXPECT_EQ(changes, 1);
}

TEST_F(FormWindowTest, EnterMovesTheFocusWhereTheHandlerSaysAndTheColoursFollow) {
  form.first.on_key_press = [this](int& key) {
    if (key == 13) {
      // Setting the key to 0 swallows Enter, and the focus moves while the key is still being
      // handled.
      key = 0;
      form.set_focus(form.second);
    }
  };
  open();
  // The first field in tab order has the focus from the start.
  EXPECT_EQ(form.focused(), &form.first);
  EXPECT_EQ(base_of("first"), QColor(255, 255, 0));
  // Opening the window has already logged the first field gaining the focus, so the log is emptied
  // to leave the effects of the key alone.
  form.log.clear();
  QTest::keyClick(find<QLineEdit>("first"), Qt::Key_Return);
  EXPECT_EQ(form.focused(), &form.second);
  EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("second"));
  EXPECT_EQ(base_of("second"), QColor(255, 255, 0));
  EXPECT_EQ(base_of("first"), QColor(255, 255, 255));
  std::vector<std::string> expected = {"preview 13", "lost first", "got second"};
  EXPECT_EQ(form.log, expected);
}

TEST_F(FormWindowTest, AClickOnAFieldMovesTheFocusThroughTheModelOnce) {
  open();
  form.log.clear();
  QTest::mouseClick(find<QLineEdit>("second"), Qt::LeftButton);
  EXPECT_EQ(form.focused(), &form.second);
  // The click reaches Qt's focus and the model's focus. Each handler must still run once, with the
  // loss before the gain, and not again when one side follows the other.
  std::vector<std::string> expected = {"lost first", "got second"};
  EXPECT_EQ(form.log, expected);
}

TEST_F(FormWindowTest, AHandlerThatRefusesTheFocusChangeWins) {
  // Validation: leaving the first field puts the focus straight back.
  form.first.on_lost_focus = [this] { form.set_focus(form.first); };
  open();
  QTest::mouseClick(find<QLineEdit>("second"), Qt::LeftButton);
  // The model and Qt have to agree on the first field afterwards; checking one of them would miss
  // a caret left blinking in the other field.
  EXPECT_EQ(form.focused(), &form.first);
  EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("first"));
}

// A handler (a menu choice, a key) hides or disables the focused field: the focus goes
// on to the next field in tab order through the model, and Qt's focus goes with it.
TEST_F(FormWindowTest, HidingOrDisablingTheFocusedFieldMovesTheFocusOnThroughTheModel) {
  struct Case {
    const char* what;
    std::function<void(qt_test::DemoForm&)> act;
  };
  const std::vector<Case> cases = {
      {"hidden", [](qt_test::DemoForm& f) { f.first.visible = false; }},
      {"disabled", [](qt_test::DemoForm& f) { f.first.enabled = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one form, so what the previous case hid or disabled is restored before the
    // next window opens.
    form.first.visible = form.first.enabled = true;
    // The handler refers to the loop's current case. That holds because it is triggered within
    // this round and replaced in the next.
    form.mark.on_click = [this, &c] { c.act(form); };
    open();
    ASSERT_EQ(form.focused(), &form.first);
    form.log.clear();
    // Triggering the action directly runs the handler without opening the menu, so the focus is
    // still in the first field when that field goes away.
    find<QAction>("menu_mark")->trigger();
    EXPECT_EQ(form.focused(), &form.second);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("second"));
    EXPECT_EQ(base_of("second"), QColor(255, 255, 0));
    EXPECT_EQ(base_of("first"), QColor(255, 255, 255));
    EXPECT_EQ(form.log, (std::vector<std::string>{"lost first", "got second"}));
    // The window is closed before the model's focus is cleared. With no field focused, the next
    // open() puts the focus on the first field again, as the check after it demands.
    window.reset();
    form.set_focus(nullptr);
  }
}

TEST_F(FormWindowTest, AFieldHiddenByAKeyAndShownAgainByTheSameHandlerKeepsTheFocus) {
  form.first.on_key_press = [this](int& key) {
    if (key != 'h') return;
    key = 0;
    form.first.visible = false;
    // Qt takes the focus from a widget that is hidden, so this brings on that state in the middle
    // of the handler. The model must not pass the focus on until the handler has finished.
    platform
        .sync_windows();  // the window shows the field hidden meanwhile, as events are processed
    form.first.visible = true;
  };
  open();
  form.log.clear();
  QTest::keyClick(find<QLineEdit>("first"), Qt::Key_H);
  EXPECT_EQ(form.focused(), &form.first);
  EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("first"));
  // The preview of h, code 104, is the sole entry: no loss or gain of focus may be reported for a
  // field that ends up visible again.
  EXPECT_EQ(form.log, (std::vector<std::string>{"preview 104"}));
}

TEST_F(FormWindowTest, AKeyThatHidesTheLastReachableFieldLeavesNoFieldFocused) {
  // These are the other controls the focus could move to, as the picture box is no tab stop.
  // Disabling the first field then leaves nowhere to go.
  form.second.visible = form.ok.visible = form.check.visible = form.list.visible = false;
  form.first.on_key_press = [this](int& key) {
    key = 0;
    form.first.enabled = false;
  };
  open();
  form.log.clear();
  QTest::keyClick(find<QLineEdit>("first"), Qt::Key_X);
  EXPECT_EQ(form.focused(), nullptr);
  EXPECT_EQ(form.log, (std::vector<std::string>{"preview 120", "lost first"}));
  // Qt may still give its focus to the window or to an unnamed widget. What must not happen is
  // that a widget named after a control keeps it.
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == nullptr || focus->objectName().isEmpty() || focus == window.get())
      << focus->objectName().toStdString();
}

TEST_F(FormWindowTest, TabFollowsTheTabIndexAndSkipsHiddenControls) {
  // The order becomes first 0, ok 2, check 3, list 4, second 9. Tab passes over the hidden ok, and
  // also over the picture at 8, which is no tab stop. Backtab from second leads back to the list.
  form.second.tab_index = 9;  // last
  form.ok.visible = false;
  open();
  QTest::keyClick(find<QLineEdit>("first"), Qt::Key_Tab);
  EXPECT_EQ(form.focused(), &form.check);
  QTest::keyClick(find<QCheckBox>("check"), Qt::Key_Tab);
  EXPECT_EQ(form.focused(), &form.list);
  QTest::keyClick(find<QListWidget>("list"), Qt::Key_Tab);
  EXPECT_EQ(form.focused(), &form.second);
  QTest::keyClick(find<QLineEdit>("second"), Qt::Key_Backtab);
  EXPECT_EQ(form.focused(), &form.list);
}

TEST_F(FormWindowTest, LabelsAreClickableWithTheirPointer) {
  form.info.on_click = [this] { form.log.push_back("click"); };
  form.info.on_dbl_click = [this] { form.log.push_back("dbl"); };
  open();
  QLabel* label = find<QLabel>("info");
  EXPECT_EQ(label->cursor().shape(), Qt::UpArrowCursor);
  QTest::mouseClick(label, Qt::LeftButton);
  // Checked before the double click, because that also sends ordinary presses and could add
  // further click entries.
  EXPECT_EQ(count("click"), 1);
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_EQ(count("dbl"), 1);
}

TEST_F(FormWindowTest, ButtonsClickByMouseSpaceAndEnter) {
  form.ok.on_click = [this] { form.log.push_back("ok"); };
  open();
  QPushButton* button = find<QPushButton>("ok");
  QTest::mouseClick(button, Qt::LeftButton);
  // The mouse click moves the model's focus to the button as well, not just Qt's. Space and Enter
  // then each add one more click, which makes three.
  EXPECT_EQ(form.focused(), &form.ok);
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(count("ok"), 3);
}

// Where a user clicks a check box: on its box. Its middle may lie past a short caption,
// where a click does nothing, depending on the font.
QPoint on_the_box(QCheckBox* box) { return QPoint(6, box->height() / 2); }

TEST_F(FormWindowTest, TheCheckBoxValueIsStoredBeforeItsClick) {
  // Starting at -1 tells a handler that never ran apart from one that saw an unchecked box.
  int seen = -1;
  form.check.on_click = [&] { seen = form.check.value; };
  open();
  QTest::mouseClick(find<QCheckBox>("check"), Qt::LeftButton, {},
                    on_the_box(find<QCheckBox>("check")));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(form.check.value, 1);
  // A handler that refuses the change is obeyed by the widget.
  form.check.on_click = [&] { form.check.value = 0; };
  QTest::mouseClick(find<QCheckBox>("check"), Qt::LeftButton, {},
                    on_the_box(find<QCheckBox>("check")));
  EXPECT_FALSE(find<QCheckBox>("check")->isChecked());
}

TEST_F(FormWindowTest, ListSelectionsReachTheModelBeforeTheClick) {
  std::vector<bool> seen;
  form.list.on_click = [&] { seen = form.list.selected; };
  open();
  QListWidget* list = find<QListWidget>("list");
  // With simple multiple selection a plain click toggles its own row and leaves the others alone,
  // so rows 1 and 2 are both selected after two clicks. The handler's copy shows that the model
  // was up to date before the click was raised.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(form.list.list_index, 2);

  // Items and selection set by a handler show in the widget.
  form.ok.on_click = [this] {
    form.list.add_item("four");
    // Sizes the selection to the four items and clears it, so that index 3 exists and rows 1 and 2
    // lose their earlier selection.
    form.list.selected.assign(form.list.items.size(), false);
    form.list.selected[3] = true;
  };
  QTest::mouseClick(find<QPushButton>("ok"), Qt::LeftButton);
  ASSERT_EQ(list->count(), 4);
  EXPECT_TRUE(list->item(3)->isSelected());
  EXPECT_FALSE(list->item(1)->isSelected());
}

TEST_F(FormWindowTest, ExtendedSelectionListTakesClicksShiftAndCtrlAsUsual) {
  form.list.multi_select = common::MultiSelect::extended;
  form.list.selected.assign(3, false);
  // A selection made by the program has to give way to the first plain click, just like one made
  // by the user.
  form.list.selected[0] = true;  // selected by the program
  form.list.list_index = 0;
  open();
  QListWidget* list = find<QListWidget>("list");
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  auto click = [list](int row, Qt::KeyboardModifiers keys) {
    // The item rectangles are in the coordinates of the viewport, and the viewport is what
    // receives the mouse, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                      list->visualItemRect(list->item(row)).center());
  };
  click(1, {});
  EXPECT_EQ(form.list.selected, (std::vector<bool>{false, true, false}));
  // Ctrl toggles a single row: here it adds row 2 to row 1, and the next click takes row 1 out
  // again.
  click(2, Qt::ControlModifier);
  EXPECT_EQ(form.list.selected, (std::vector<bool>{false, true, true}));
  click(1, Qt::ControlModifier);
  EXPECT_EQ(form.list.selected, (std::vector<bool>{false, false, true}));
  click(0, {});
  EXPECT_EQ(form.list.selected, (std::vector<bool>{true, false, false}));
  // Shift selects from the row of the last plain click, 0, through row 2, so all three rows are
  // selected and the index ends on the clicked one.
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(form.list.selected, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(form.list.list_index, 2);
}

TEST_F(FormWindowTest, MenusFollowTheModelAndRaiseTheirClicks) {
  form.mark.checked = true;
  form.locked.enabled = false;
  form.file.on_click = [this] { form.log.push_back("file opened"); };
  form.open.on_click = [this] { form.mark.checked = false; };
  open();
  QAction* mark = find<QAction>("menu_mark");
  EXPECT_TRUE(mark->isChecked());
  EXPECT_FALSE(find<QAction>("menu_locked")->isEnabled());
  EXPECT_TRUE(find<QAction>("menu_sep")->isSeparator());
  EXPECT_EQ(find<QAction>("menu_contents")->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(find<QAction>("menu_open")->text(), QStringLiteral("&Open..."));

  // The handler clears the check mark in the model alone; the action has to lose its mark through
  // the update that follows the handler.
  find<QAction>("menu_open")->trigger();
  EXPECT_FALSE(mark->isChecked());

  QMenu* file = find<QMenu>("menu_file");
  // Showing the menu is what raises the click of a top level item. popup() returns at once, so the
  // log can be checked while the menu is up, and the menu is hidden afterwards so that it doesn't
  // hold on to the input.
  file->popup(QPoint(0, 0));
  EXPECT_EQ(count("file opened"), 1);
  file->hide();
}

TEST_F(FormWindowTest, EveryWidgetFollowsTheModelAfterAHandler) {
  form.ok.on_click = [this] {
    // As in a menu caption, a doubled ampersand stands for one visible character, so the label
    // must show a single one.
    form.info.caption = "Done && dusted";
    form.first.text = "7";
    form.second.visible = false;
    form.panel.enabled = false;
    form.caption = "Demo 2";
    form.panel.rect.left = 1800;
  };
  open();
  QTest::mouseClick(find<QPushButton>("ok"), Qt::LeftButton);
  EXPECT_EQ(find<QLabel>("info")->text(), QStringLiteral("Done & dusted"));
  EXPECT_EQ(find<QLineEdit>("first")->text(), QStringLiteral("7"));
  EXPECT_FALSE(find<QLineEdit>("second")->isVisible());
  EXPECT_FALSE(find<QLabel>("panel")->isEnabled());
  // The new left edge of 1800 twips is pixel 120 at 15 twips per pixel.
  EXPECT_EQ(find<QLabel>("panel")->x(), 120);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Demo 2"));
}

// A tip may name what a file holds (a motor's name): what the tip shows is that text as
// written, whether or not it looks like markup.
TEST_F(FormWindowTest, ToolTipsShowTheirTextAsWritten) {
  open();
  for (const std::string tip :
       {"Peak thrust", "<img src=\"/dev/zero\"><h1>C6-5</h1>", "A & B <b>", "5 < 6 > 4"}) {
    form.info.tooltip = tip;
    window->sync();
    const QString shown = find<QLabel>("info")->toolTip();
    QString read = shown;
    // Qt itself decides from the text whether a tool tip is markup. The test takes the same
    // decision and renders markup back to plain text, so it compares what a user would read,
    // however the tip was encoded.
    if (Qt::mightBeRichText(shown)) {
      QTextDocument document;
      document.setHtml(shown);
      read = document.toPlainText();
    }
    EXPECT_EQ(read.toStdString(), tip);
  }
}

TEST_F(FormWindowTest, TheCloseBoxAsksTheForm) {
  bool keep = true;
  int asked = 0;
  // A result of true keeps the window open, false lets it close. The handler is asked once for
  // each attempt.
  form.on_query_unload = [&] {
    ++asked;
    return keep;
  };
  open();
  window->close();
  EXPECT_TRUE(window->isVisible());
  keep = false;
  window->close();
  EXPECT_FALSE(window->isVisible());
  // Closing also has to reach the model, otherwise the form would still count as shown.
  EXPECT_FALSE(form.visible);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormWindowTest, TheBackgroundRaisesTheFormsClicks) {
  form.on_click = [this] { form.log.push_back("form click"); };
  open();
  // Pixel 5 is 75 twips, left of the controls and lines, which start at 120, so the click lands on
  // the bare surface.
  QTest::mouseClick(window->surface(), Qt::LeftButton, {}, QPoint(5, 200));
  EXPECT_EQ(count("form click"), 1);
}

}  // namespace

namespace {

// A tab control with a frame of option buttons on its second page, and a combo box.
struct PagesForm : common::Form {
  common::Frame tabs, group;
  common::CheckBox on_first;
  common::OptionButton a, b;
  common::ComboBox combo;
  std::vector<std::string> log;
  PagesForm() {
    name = "pages";
    rect = common::Rect{0, 0, 5000, 4000};
    add(tabs, "tabs", common::Rect{120, 120, 4500, 2500});
    tabs.tab_captions = {"One", "Two"};
    add(on_first, "on_first", common::Rect{240, 480, 2000, 255});
    on_first.container = &tabs;
    // Pages count from 0. This check box and the group share the same corner on different pages,
    // so one of them has to be hidden at any time.
    on_first.tab_page = 0;
    add(group, "group", common::Rect{240, 480, 4000, 1500});
    group.caption = "Group";
    group.container = &tabs;
    group.tab_page = 1;
    for (common::OptionButton* o : {&a, &b}) {
      add(*o, o == &a ? "a" : "b", common::Rect{120, o == &a ? 300 : 700, 2000, 255});
      o->container = &group;
      o->caption = o == &a ? "A" : "B";
      // Each handler captures its own button by pointer value, so the log names the button that
      // was clicked.
      o->on_click = [this, o] { log.push_back("click " + o->name); };
    }
    // With a chosen at the start, choosing b has to clear it, which is how the test sees that the
    // options exclude each other.
    a.value = true;
    add(combo, "combo", common::Rect{120, 3000, 2000, 315});
    for (const char* item : {"red", "green", "blue"}) combo.add_item(item);
    // Logging the text from within the handler shows whether it was already stored when the click
    // was raised.
    combo.on_click = [this] { log.push_back("combo " + combo.text); };
    tabs.on_click = [this] { log.push_back("tab " + std::to_string(tabs.tab)); };
  }
};

TEST(FormWindowPagesTest, TabPagesShowTheirControlsAndOptionsStayExclusive) {
  qt_test::app();
  QtPlatform platform;
  PagesForm form;
  FormWindow window(form, platform);
  ASSERT_TRUE(window.start());
  auto* first = window.findChild<QCheckBox*>(QStringLiteral("on_first"));
  auto* group = window.findChild<QWidget*>(QStringLiteral("group"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(group->isVisible());

  auto* bar = window.findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // Clicks the second tab. The model's page number has to change, and the controls of the two
  // pages have to swap their visibility.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(form.tabs.tab, 1);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(group->isVisible());

  auto* b = window.findChild<QRadioButton*>(QStringLiteral("b"));
  // Near the left edge, since the middle of a wide button may lie past its short caption, where a
  // click does nothing.
  QPoint on_button(6, b->height() / 2);  // on the indicator
  QTest::mouseClick(b, Qt::LeftButton, {}, on_button);
  EXPECT_TRUE(form.b.value);
  EXPECT_FALSE(form.a.value);
  EXPECT_FALSE(window.findChild<QRadioButton*>(QStringLiteral("a"))->isChecked());
  // Clicking the chosen option again keeps it chosen.
  QTest::mouseClick(b, Qt::LeftButton, {}, on_button);
  EXPECT_TRUE(b->isChecked());

  // A handler turning the page back is obeyed.
  form.tabs.tab = 0;
  // The page was changed outside a handler, so nothing has updated the window yet and the test has
  // to ask for it.
  window.sync();
  EXPECT_EQ(bar->currentIndex(), 0);
  EXPECT_TRUE(first->isVisible());
  // A second click on b is reported again although nothing changes. Turning the page back from the
  // program adds no entry, as there is no user click behind it.
  std::vector<std::string> expected = {"tab 1", "click b", "click b"};
  EXPECT_EQ(form.log, expected);
}

TEST(FormWindowPagesTest, AComboChoiceStoresIndexAndTextBeforeTheClick) {
  qt_test::app();
  QtPlatform platform;
  PagesForm form;
  FormWindow window(form, platform);
  ASSERT_TRUE(window.start());
  auto* combo = window.findChild<QComboBox*>(QStringLiteral("combo"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  // No entry is chosen at first, even though the list is filled.
  EXPECT_EQ(combo->currentIndex(), -1);
  combo->setCurrentIndex(2);
  // Qt emits activated for a choice by the user, not for setCurrentIndex(), so the test sends the
  // signal itself. Index 2 of red, green and blue is blue.
  emit combo->activated(2);
  EXPECT_EQ(form.combo.list_index, 2);
  EXPECT_EQ(form.log.back(), "combo blue");
  // Replacing the whole list from the program must drop the old entries from the widget too, and
  // leave the one new entry as the current one.
  form.combo.clear();
  form.combo.add_item("only");
  form.combo.list_index = 0;
  window.sync();
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentText(), QStringLiteral("only"));
}

}  // namespace
