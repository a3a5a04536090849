// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/errors.h"

namespace common {
namespace {

// A small window whose handlers write what they see into a log.
struct LogForm : Form {
  TextBox a, b;
  Label caption;
  Button ok, cancel;
  CheckBox check;
  OptionButton opt1, opt2, opt3;
  Frame frame;
  ListBox list;
  ComboBox combo;
  std::vector<std::string> log;

  // The order of the add calls matters: controls with equal tab indexes are tabbed through in the
  // order they were added, and the focus tests count on it.
  LogForm() {
    name = "logform";
    add(a, "a", {0, 0, 100, 20});
    add(b, "b", {0, 30, 100, 20});
    add(caption, "caption", {0, 60, 100, 20});
    add(ok, "ok", {0, 90, 100, 20});
    add(cancel, "cancel", {0, 120, 100, 20});
    add(check, "check", {0, 150, 100, 20});
    add(frame, "frame", {200, 0, 100, 100});
    add(opt1, "opt1", {0, 180, 100, 20});
    add(opt2, "opt2", {0, 210, 100, 20});
    // Being inside the frame puts opt3 in an option group of its own and makes it unreachable when
    // the frame is disabled or turned to another tab page.
    add(opt3, "opt3", {10, 10, 80, 20}).container = &frame;
    add(list, "list", {0, 240, 100, 60});
    add(combo, "combo", {0, 310, 100, 20});
    // The handlers hold pointers to this form and its controls, so a copied LogForm would still
    // log into the original. A test that replaces a handler must write its own log entry.
    for (Control* c : controls) {
      Control* self = c;
      c->on_got_focus = [this, self] { log.push_back("got " + self->name); };
      c->on_lost_focus = [this, self] { log.push_back("lost " + self->name); };
      c->on_click = [this, self] { log.push_back("click " + self->name); };
      c->on_change = [this, self] { log.push_back("change " + self->name); };
    }
  }
};

TEST(Focus, LostThenGotOnceEach) {
  LogForm f;
  f.set_focus(f.a);
  // The control already has the focus, so neither event runs again.
  f.set_focus(f.a);
  f.set_focus(f.b);
  EXPECT_EQ(f.log, (std::vector<std::string>{"got a", "lost a", "got b"}));
  EXPECT_EQ(f.focused(), &f.b);
  // A null pointer takes the focus away: LostFocus runs and no GotFocus follows.
  f.set_focus(nullptr);
  EXPECT_EQ(f.log.back(), "lost b");
  EXPECT_EQ(f.focused(), nullptr);
}

TEST(Focus, IgnoresControlsThatCannotTakeIt) {
  LogForm f;
  f.set_focus(f.a);
  // A refused target must be found out before LostFocus runs, otherwise the log would show "lost
  // a" although a keeps the focus.
  f.b.enabled = false;
  f.set_focus(f.b);
  f.ok.visible = false;
  f.set_focus(f.ok);
  f.set_focus(f.caption);
  f.frame.enabled = false;  // the option inside goes with its frame
  f.set_focus(f.opt3);
  EXPECT_EQ(f.focused(), &f.a);
  EXPECT_EQ(f.log, (std::vector<std::string>{"got a"}));
}

TEST(Focus, LostFocusHandlerThatMovesFocusWins) {
  LogForm f;
  f.set_focus(f.a);
  // While this runs, a must no longer count as focused, or the inner set_focus would do nothing
  // and "got a" would be missing. The outer call must then notice that the focus was settled and
  // not go on to b.
  f.a.on_lost_focus = [&] {
    f.log.push_back("lost a");
    f.set_focus(f.a);  // a validation handler keeping the focus
  };
  f.set_focus(f.b);
  EXPECT_EQ(f.focused(), &f.a);
  EXPECT_EQ(f.log, (std::vector<std::string>{"got a", "lost a", "got a"}));
}

TEST(Focus, GotFocusHandlerMayPassTheFocusOn) {
  LogForm f;
  // By the time GotFocus runs, b is already the focused control, which is why passing the focus on
  // logs "lost b" before "got check".
  f.b.on_got_focus = [&] {
    f.log.push_back("got b");
    f.set_focus(f.check);
  };
  f.set_focus(f.b);
  EXPECT_EQ(f.focused(), &f.check);
  EXPECT_EQ(f.log, (std::vector<std::string>{"got b", "lost b", "got check"}));
}

TEST(Focus, TabOrderFollowsTabIndexSkipsWhatTabCannotReachAndWraps) {
  LogForm f;
  // Creation order with equal tab indexes: a b ok cancel check opt1 opt2 opt3 list combo.
  f.ok.tab_stop = false;
  f.cancel.visible = false;
  // The others share a lower index, so the order becomes a, b, check, opt1, opt2, opt3, combo,
  // list.
  f.list.tab_index = 5;  // after everything else
  EXPECT_EQ(f.next_in_tab_order(nullptr), &f.a);
  EXPECT_EQ(f.next_in_tab_order(&f.b), &f.check);
  EXPECT_EQ(f.next_in_tab_order(&f.combo), &f.list);
  EXPECT_EQ(f.next_in_tab_order(&f.list), &f.a);
  EXPECT_EQ(f.next_in_tab_order(&f.a, true), &f.list);
  // With no starting control the search begins at the first one, or at the last when going
  // backwards.
  EXPECT_EQ(f.next_in_tab_order(nullptr, true), &f.list);
  EXPECT_EQ(f.next_in_tab_order(&f.caption), &f.a);  // a label is in no tab order
}

// A handler leaves the focused control unreachable: the focus moves on to the next
// control in tab order, LostFocus and GotFocus once each.
TEST(Focus, MovesOffAControlAHandlerMadeUnreachable) {
  struct Case {
    const char* what;
    std::function<void(LogForm&)> act;
    // A function rather than a pointer, because every case builds a fresh LogForm and the
    // control's address is not known when the table is made.
    Control* (*focus_first)(LogForm&);
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"hidden",
       [](LogForm& f) { f.a.visible = false; },
       [](LogForm& f) -> Control* { return &f.a; },
       {"lost a", "got b"}},
      {"disabled",
       [](LogForm& f) { f.a.enabled = false; },
       [](LogForm& f) -> Control* { return &f.a; },
       {"lost a", "got b"}},
      {"container disabled",
       [](LogForm& f) { f.frame.enabled = false; },
       [](LogForm& f) -> Control* { return &f.opt3; },
       {"lost opt3", "got list"}},
      {"next ones unusable too",
       [](LogForm& f) {
         // Three different obstacles lie between a and check: b is hidden, ok is disabled and
         // cancel has no tab stop.
         f.b.visible = false;
         f.ok.enabled = false;
         f.cancel.tab_stop = false;
         f.a.visible = false;
       },
       [](LogForm& f) -> Control* { return &f.a; },
       {"lost a", "got check"}},
      {"wraps round",
       [](LogForm& f) { f.combo.visible = false; },
       [](LogForm& f) -> Control* { return &f.combo; },
       {"lost combo", "got a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogForm f;
    f.set_focus(c.focus_first(f));
    // Drops the "got" entry of the setup, leaving just what the move itself logs.
    f.log.clear();
    c.act(f);
    // Changing visible or enabled runs no focus event by itself; this call does the moving and
    // returns true when it had something to do.
    EXPECT_TRUE(f.move_focus_off_unreachable());
    EXPECT_EQ(f.log, c.expected);
    EXPECT_FALSE(f.move_focus_off_unreachable());  // settled: nothing more runs
    EXPECT_EQ(f.log, c.expected);
  }
}

TEST(Focus, MovesOffAControlOnATabPageTurnedAway) {
  LogForm f;
  f.frame.tab_captions = {"One", "Two"};
  f.opt3.tab_page = 0;
  f.set_focus(f.opt3);
  f.log.clear();
  EXPECT_FALSE(f.move_focus_off_unreachable());
  // opt3 belongs to page 0, so turning to page 1 makes it unreachable though its own visible and
  // enabled are untouched. The next control after it in tab order is list.
  f.frame.tab = 1;
  EXPECT_FALSE(is_reachable(f.opt3));
  EXPECT_TRUE(f.move_focus_off_unreachable());
  EXPECT_EQ(f.focused(), &f.list);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost opt3", "got list"}));
}

TEST(Focus, MovingOffEndsWhereAGotFocusHandlerLeavesIt) {
  LogForm f;
  f.set_focus(f.a);
  f.log.clear();
  // b's GotFocus hides b itself: the focus goes on to the next one.
  f.b.on_got_focus = [&] {
    f.log.push_back("got b");
    f.b.visible = false;
  };
  f.a.visible = false;
  EXPECT_TRUE(f.move_focus_off_unreachable());
  EXPECT_EQ(f.focused(), &f.ok);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost a", "got b", "lost b", "got ok"}));
}

TEST(Focus, NothingLeftToFocusClearsIt) {
  LogForm f;
  f.set_focus(f.a);
  f.log.clear();
  // With no candidate left, the focused control still gets its LostFocus and the form ends with no
  // focus. The second call then finds nothing to move.
  for (Control* c : f.controls) c->enabled = false;
  EXPECT_TRUE(f.move_focus_off_unreachable());
  EXPECT_EQ(f.focused(), nullptr);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost a"}));
  EXPECT_FALSE(f.move_focus_off_unreachable());
}

TEST(TypeKey, HandlerChainOrder) {
  LogForm f;
  // Lets the form see each KeyPress before the control does.
  f.key_preview = true;
  f.on_key_press = [&](int& key) { f.log.push_back("form " + std::to_string(key)); };
  f.a.on_key_press = [&](int& key) { f.log.push_back("press " + std::to_string(key)); };
  f.a.on_key_down = [&](int code, int shift) {
    f.log.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
  };
  dispatch::type_key(f, f.a, 13);
  dispatch::type_key(f, f.a, 'x');
  // Enter logs a KeyDown but no Change, as it adds no text; 'x' logs a Change but no KeyDown.
  // There is no "got a" either, so type_key does not move the focus.
  EXPECT_EQ(f.log, (std::vector<std::string>{"down 13 0", "form 13", "press 13", "form 120",
                                             "press 120", "change a"}));
  EXPECT_EQ(f.a.text, "x");
}

TEST(TypeKey, SwallowedKeysStop) {
  LogForm f;
  f.key_preview = true;
  // The key comes by reference and zero swallows it. Of "1q2a5" the form drops q, the box drops a
  // and turns 5 into 6, leaving "126".
  f.on_key_press = [](int& key) {
    if (key == 'q') key = 0;
  };
  f.a.on_key_press = [](int& key) {
    if (key < '0' || key > '9') key = 0;
    if (key == '5') key = '6';  // a handler may replace the key
  };
  dispatch::type_text(f, f.a, "1q2a5");
  EXPECT_EQ(f.a.text, "126");
}

TEST(TypeKey, EditingAtTheCaret) {
  LogForm f;
  f.a.text = "abc";
  // Without a position the caret is at the end of the text, so Backspace takes the c.
  dispatch::type_key(f, f.a, 8);
  EXPECT_EQ(f.a.text, "ab");
  dispatch::type_key(f, f.a, 'X', 0);
  EXPECT_EQ(f.a.text, "Xab");
  // The last argument is the caret position: at 2 in "Xab", Backspace removes the a before it and
  // leaves the b after it.
  dispatch::type_key(f, f.a, 8, 2);
  EXPECT_EQ(f.a.text, "Xb");
  dispatch::type_key(f, f.a, 8, 0);  // nothing before the caret
  EXPECT_EQ(f.a.text, "Xb");
  f.a.text.clear();
  f.log.clear();
  dispatch::type_key(f, f.a, 8);
  EXPECT_TRUE(f.log.empty());  // no change, no Change event
  // Characters beyond the limit are dropped one by one, so the 3 is lost and "12" stays.
  f.a.max_length = 2;
  dispatch::type_text(f, f.a, "123");
  EXPECT_EQ(f.a.text, "12");
  f.b.locked = true;
  dispatch::type_text(f, f.b, "zz");
  EXPECT_EQ(f.b.text, "");
}

TEST(TypeKey, EnterAndEscapePressDefaultAndCancel) {
  LogForm f;
  // No button is marked as default or cancel yet, so both keys do nothing.
  dispatch::type_key(f, f.a, 13);
  dispatch::type_key(f, f.a, 27);
  EXPECT_TRUE(f.log.empty());
  f.ok.is_default = true;
  f.cancel.is_cancel = true;
  dispatch::type_key(f, f.a, 13);
  dispatch::type_key(f, f.a, 27);
  // The buttons are clicked without taking the focus, as no "got" is logged.
  EXPECT_EQ(f.log, (std::vector<std::string>{"click ok", "click cancel"}));
  EXPECT_EQ(f.a.text, "");
  f.log.clear();
  // A disabled default button is not clicked by Enter.
  f.ok.enabled = false;
  dispatch::type_key(f, f.a, 13);
  EXPECT_TRUE(f.log.empty());
}

TEST(TypeKey, FocusedButtonClicksOnEnterAndSpace) {
  LogForm f;
  f.ok.is_default = true;
  // A focused button takes Enter for itself, so the default button ok is not clicked.
  dispatch::type_key(f, f.cancel, 13);
  dispatch::type_key(f, f.cancel, 32);
  dispatch::type_key(f, f.cancel, 'x');
  EXPECT_EQ(f.log, (std::vector<std::string>{"click cancel", "click cancel"}));
}

TEST(Click, FocusesThenActs) {
  LogForm f;
  f.set_focus(f.a);
  dispatch::click(f, f.check);
  EXPECT_EQ(f.check.value, 1);
  // check already has the focus, so this click logs no focus events and just turns the value back
  // to 0.
  dispatch::click(f, f.check);
  EXPECT_EQ(f.check.value, 0);
  dispatch::click(f, f.caption);  // a label takes no focus but is clicked
  EXPECT_EQ(f.log, (std::vector<std::string>{"got a", "lost a", "got check", "click check",
                                             "click check", "click caption"}));
  EXPECT_EQ(f.focused(), &f.check);
  f.log.clear();
  f.ok.enabled = false;
  // A disabled control gets neither the focus nor the click.
  dispatch::click(f, f.ok);
  EXPECT_TRUE(f.log.empty());
}

TEST(Click, OptionButtonsGroupByContainer) {
  LogForm f;
  // opt3 sits in the frame while opt1 and opt2 sit on the form itself, so clicking those two must
  // not clear it.
  f.opt3.value = true;
  dispatch::click(f, f.opt1);
  EXPECT_TRUE(f.opt1.value);
  dispatch::click(f, f.opt2);
  EXPECT_FALSE(f.opt1.value);
  EXPECT_TRUE(f.opt2.value);
  EXPECT_TRUE(f.opt3.value);  // another group
}

TEST(Lists, AddRemoveKeepSelectionInStep) {
  ListBox l;
  l.add_item("b");
  l.add_item("d");
  l.list_index = 1;
  l.selected[1] = true;
  l.sorted = true;
  // Each sorted insert before "d" must shift the selection with it: "A" moves it from 1 to 2, then
  // "c" from 2 to 3.
  l.add_item("A");
  l.add_item("c");
  EXPECT_EQ(l.items, (std::vector<std::string>{"A", "b", "c", "d"}));
  ASSERT_EQ(l.selected.size(), l.items.size());
  EXPECT_EQ(l.list_index, 3);
  EXPECT_TRUE(l.selected[3]);
  l.remove_item(0);
  EXPECT_EQ(l.list_index, 2);
  EXPECT_TRUE(l.selected[2]);
  // Removing the current line itself leaves no current line, rather than passing the selection to
  // a neighbour.
  l.remove_item(2);
  EXPECT_EQ(l.list_index, -1);
  EXPECT_EQ(l.list_count(), 2);
  EXPECT_EQ(l.selected.size(), 2u);
  // Two items are left, so 2 is the first index past the end.
  EXPECT_THROW(l.remove_item(2), RuntimeError);
  EXPECT_THROW(l.remove_item(-1), RuntimeError);
  l.clear();
  EXPECT_EQ(l.list_count(), 0);
  EXPECT_TRUE(l.selected.empty());
  EXPECT_EQ(l.list_index, -1);
}

TEST(Lists, SelectItem) {
  LogForm f;
  f.list.add_item("one");
  f.list.add_item("two");
  dispatch::select_item(f, f.list, 1);
  EXPECT_EQ(f.list.list_index, 1);
  EXPECT_EQ(f.list.selected, (std::vector<bool>{false, true}));
  // In a single-selection list, choosing one line clears the other.
  dispatch::select_item(f, f.list, 0);
  EXPECT_EQ(f.list.selected, (std::vector<bool>{true, false}));
  // In simple mode each click toggles its own line: 1 goes on beside 0, then 0 goes off.
  f.list.multi_select = MultiSelect::simple;
  dispatch::select_item(f, f.list, 1);
  EXPECT_EQ(f.list.selected, (std::vector<bool>{true, true}));
  dispatch::select_item(f, f.list, 0);
  EXPECT_EQ(f.list.selected, (std::vector<bool>{false, true}));
  dispatch::select_item(f, f.list, 5);  // past the end: nothing happens

  f.combo.add_item("C6-5");
  dispatch::select_item(f, f.combo, 0);
  EXPECT_EQ(f.combo.text, "C6-5");
  EXPECT_EQ(f.combo.list_index, 0);
  // Four list clicks for five calls: the index past the end raised no event. The combo takes the
  // focus from the list before its own click.
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"got list", "click list", "click list", "click list",
                                      "click list", "lost list", "got combo", "click combo"}));
  f.combo.clear();
  EXPECT_EQ(f.combo.text, "");
  EXPECT_EQ(f.combo.list_index, -1);
}

TEST(Lists, ExtendedSelectionClickShiftAndCtrl) {
  LogForm f;
  for (const char* item : {"a", "b", "c", "d", "e"}) f.list.add_item(item);
  f.list.multi_select = MultiSelect::extended;
  f.list.selected[0] = true;  // a line the program selected
  f.list.list_index = 0;
  using V = std::vector<bool>;
  struct Step {
    int index;
    ClickKeys keys;
    V after;
  };
  // The steps build on each other. A plain or Ctrl click sets where later Shift ranges start, even
  // a Ctrl click that removes its line; a Shift click leaves that start alone and replaces the old
  // selection.
  const Step steps[] = {
      {2, ClickKeys::none, V{false, false, true, false, false}},  // a click selects its line alone
      {4, ClickKeys::ctrl, V{false, false, true, false, true}},   // Ctrl adds one
      {3, ClickKeys::ctrl, V{false, false, true, true, true}},
      {4, ClickKeys::ctrl, V{false, false, true, true, false}},  // and removes one
      {1, ClickKeys::shift,
       V{false, true, true, true, true}},  // Shift: from the last Ctrl-click (4)
      {3, ClickKeys::shift, V{false, false, false, true, true}},  // the range starts there still
      {0, ClickKeys::none, V{true, false, false, false, false}},
      {2, ClickKeys::shift, V{true, true, true, false, false}},
  };
  for (const Step& s : steps) {
    dispatch::select_item(f, f.list, s.index, s.keys);
    EXPECT_EQ(f.list.selected, s.after) << "click on " << s.index;
    EXPECT_EQ(f.list.list_index, s.index);
  }
  // A Shift-click before any click runs from the current line.
  f.list.clear();
  for (const char* item : {"a", "b", "c"}) f.list.add_item(item);
  f.list.list_index = 2;
  dispatch::select_item(f, f.list, 0, ClickKeys::shift);
  EXPECT_EQ(f.list.selected, (V{true, true, true}));
}

TEST(Menus, FindRecursiveAndChooseWhenEnabled) {
  Form f;
  MenuItem file, open, recent, last;
  // Just the top item is registered with the form; the others are reached through children, with
  // last two levels below file.
  f.add_menu(file, "menufile", "&File");
  open.name = "menuopen";
  recent.name = "menurecent";
  last.name = "menulast";
  file.children = {&open, &recent};
  recent.children = {&last};
  EXPECT_EQ(f.find_menu("menufile"), &file);
  EXPECT_EQ(f.find_menu("menulast"), &last);
  EXPECT_EQ(f.find_menu("nothing"), nullptr);
  EXPECT_EQ(f.menus.size(), 1u);
  int clicks = 0;
  open.on_click = [&] { ++clicks; };
  dispatch::choose_menu(open);
  open.enabled = false;
  // A disabled item ignores the choice, so the count stays at 1.
  dispatch::choose_menu(open);
  EXPECT_EQ(clicks, 1);
}

TEST(Form, FindCentreClose) {
  LogForm f;
  EXPECT_EQ(f.find("opt3"), &f.opt3);
  EXPECT_EQ(f.find("nothing"), nullptr);
  f.rect = {0, 0, 3000, 2000};
  // Half the space left over goes before the form: (9000 - 3000) / 2 = 3000 and (6000 - 2000) / 2
  // = 2000.
  f.centre(9000, 6000);
  EXPECT_EQ(f.rect.left, 3000);
  EXPECT_EQ(f.rect.top, 2000);
  f.visible = true;
  bool keep = true;
  // True from this handler means stay open, the opposite of what close returns: true there means
  // the form was closed and hidden.
  f.on_query_unload = [&] { return keep; };
  EXPECT_FALSE(dispatch::close(f));
  EXPECT_TRUE(f.visible);
  keep = false;
  EXPECT_TRUE(dispatch::close(f));
  EXPECT_FALSE(f.visible);
}

TEST(Surface, SameEndPointsReplaceColourInPlace) {
  Surface s;
  s.line(0, 0, 10, 10, kBlack);
  s.line(10, 10, 20, 0, kBlack);
  // A match on all four coordinates recolours the old segment where it stands, so the count stays
  // 2 and the drawing order is kept.
  s.line(0, 0, 10, 10, kRed);
  ASSERT_EQ(s.segments().size(), 2u);
  EXPECT_EQ(s.segments()[0].color, kRed);
  EXPECT_EQ(s.segments()[1].x1, 10);
  s.line(10, 10, 0, 0, kWhite);  // the other direction is another segment
  EXPECT_EQ(s.segments().size(), 3u);
  s.clear();
  EXPECT_TRUE(s.segments().empty());
  // Repeats end points drawn before the clear. They must count as new, not match a segment that is
  // gone.
  s.line(0, 0, 10, 10, kBlack);
  EXPECT_EQ(s.segments().size(), 1u);
}

}  // namespace
}  // namespace common
