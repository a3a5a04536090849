// SPDX-License-Identifier: GPL-3.0-or-later
// mainform as a whole: start-up, layout, key filter, Enter chain, focus colouring,
// the comments line, Clear and Exit with their questions, information messages, Help
// and the about box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/files.h"
#include "session.h"

namespace pivara {
namespace {

using common::MsgButtons;
using common::MsgIcon;
using testing::Session;

TEST(MainWindow, StartUp) {
  Session s;
  MainForm& f = s.form;
  EXPECT_EQ(f.caption, "Pivara 4.00 Lite");
  EXPECT_EQ(f.rect.width, 9375);
  EXPECT_EQ(f.rect.height, 6495);
  // The window is centred: half of what the screen has left over goes to either side, measured in
  // twips.
  EXPECT_EQ(f.rect.left, (s.platform.screen_width_twips() - 9375) / 2);
  EXPECT_EQ(f.rect.top, (s.platform.screen_height_twips() - 6495) / 2);
  EXPECT_TRUE(f.key_preview);
  for (common::TextBox* box : f.fields()) EXPECT_EQ(box->text, "") << box->name;
  EXPECT_TRUE(f.menu_ogive.checked);
  EXPECT_TRUE(f.menu_noconic.checked);
  EXPECT_TRUE(f.menu_straight.checked);
  EXPECT_FALSE(f.menu_boattail.checked);
  EXPECT_FALSE(f.menu_save.enabled);
  EXPECT_TRUE(f.menu_saveas.enabled);  // a typed design can always be kept
  EXPECT_FALSE(f.menu_print.enabled);
  EXPECT_EQ(s.program.modified, 0);
  EXPECT_EQ(s.program.design.nose_type, 2);
  EXPECT_EQ(s.program.aboutform.Label1.caption, "PIVARA.EXE v4.00 Lite");
}

TEST(MainWindow, VersionFormsTheCaption) {
  // Built without the Session helper because the version has to be passed in, so the load event is
  // called by hand; the caption is checked after it.
  common::ScriptedPlatform platform;
  Program program(platform, Version{4, 1, 2});
  program.mainform.on_load();
  // The second and third version numbers are written side by side with no dot between them, so 4,
  // 1, 2 becomes "4.12".
  EXPECT_EQ(program.mainform.caption, "Pivara 4.12 Lite");
}

TEST(MainWindow, LayoutOfFieldsAndResults) {
  Session s;
  // A width or height of -1 means that the size is not checked, only the position.
  struct Row {
    const char* name;
    int left, top, width, height;
  };
  const Row rows[] = {
      {"len_nose", 600, 360, 585, 285},    {"dia_nose", 1680, 1320, 585, 285},
      {"dist_tail", 5760, 3120, 585, 285}, {"span", 8520, 4920, 585, 285},
      {"nlbl", 600, 120, -1, -1},          {"Label18", 6000, 1080, -1, -1},
      {"length", 7200, 4920, 615, 255},    {"cp_model", 960, 4200, 1335, 375},
      {"calc", 2520, 4200, 1335, 495},     {"comments", 120, 5040, 4575, 255},
      {"cp_last", 3480, 5760, 615, 255},   {"force_tail", 2760, 6120, 615, 255},
      {"last", 4200, 5880, 1215, 375},     {"Label29", 3480, 5520, -1, -1},
  };
  for (const Row& r : rows) {
    const common::Control* c = s.form.find(r.name);
    // The name must be found before the rectangle is read; the message tells which row was wrong.
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_EQ(c->rect.left, r.left) << r.name;
    EXPECT_EQ(c->rect.top, r.top) << r.name;
    if (r.width >= 0) {
      EXPECT_EQ(c->rect.width, r.width) << r.name;
    }
    if (r.height >= 0) {
      EXPECT_EQ(c->rect.height, r.height) << r.name;
    }
  }
  EXPECT_EQ(s.form.len_nose.align, common::Align::right);
  EXPECT_EQ(s.form.root.align, common::Align::left);
  EXPECT_TRUE(s.form.root.font.bold);
  EXPECT_EQ(s.form.cslbl[1].caption, "CS dist");
  EXPECT_EQ(s.form.cslbl[1].fore_color, kPurple);
  EXPECT_EQ(s.form.btlabel3.fore_color, kGreen);
  EXPECT_EQ(s.form.comments.fore_color, common::kRed);
  EXPECT_EQ(s.form.calc.caption, "&Calc");
  // These labels show a message when clicked, and the tooltip and pointer say so beforehand.
  for (const char* name :
       {"Label3", "Label8", "Label15", "Label17", "Label18", "Label21", "Label29", "flbl(1)"}) {
    const common::Control* c = s.form.find(name);
    EXPECT_EQ(c->tooltip, "Click for more info") << name;
    EXPECT_EQ(c->pointer, common::Pointer::up_arrow) << name;
  }
  // These two answer a click as well and carry the pointer, but have no tooltip.
  for (const char* name : {"Label20", "Label27"}) {
    EXPECT_EQ(s.form.find(name)->tooltip, "") << name;
    EXPECT_EQ(s.form.find(name)->pointer, common::Pointer::up_arrow) << name;
  }
  // Menus in their order.
  ASSERT_EQ(s.form.menus.size(), 4u);
  EXPECT_EQ(s.form.menus[0]->caption, "&File");
  EXPECT_EQ(s.form.menus[2]->caption, "&Settings");
  EXPECT_EQ(s.form.menu_contents.shortcut, "F1");
}

TEST(MainWindow, KeyFilter) {
  struct Row {
    const char* field;
    std::vector<int> keys;
    const char* text;
  };
  // Letters, signs, spaces and commas are dropped, and the fin count refuses the point as well.
  // The filter judges single keys and not the whole text, so "1..2" gets through. Key 8 is the
  // backspace: 1, 2, back, 3 leaves "13".
  const Row rows[] = {
      {"root", {'1', '2', 'a', '.', '5'}, "12.5"},
      {"num_fins", {'4', '.'}, "4"},
      {"span", {'-', '3'}, "3"},
      {"dia_nose", {'1', '.', '.', '2'}, "1..2"},
      {"tip", {'1', '2', 8, '3'}, "13"},
      {"sweep", {' ', 'e', '+', ','}, ""},
  };
  for (const Row& r : rows) {
    Session s;
    common::TextBox& box = *s.form.field(r.field);
    // The field gets the focus first, as it would have before a user could type in it.
    common::dispatch::focus(s.form, box);
    for (int key : r.keys) common::dispatch::type_key(s.form, box, key);
    EXPECT_EQ(box.text, r.text) << r.field;
  }
}

TEST(MainWindow, AnyKeySetsModifiedAndEmptiesComments) {
  Session s;
  s.form.comments.caption = "Nose diameter required!";
  common::dispatch::type_key(s.form, s.form.root, 'x');  // swallowed, still counts
  // The flag is set by the key press and not by a change of text, so even a refused key makes
  // Clear and Exit ask about saving.
  EXPECT_EQ(s.program.modified, 1);
  EXPECT_EQ(s.form.comments.caption, "");
  EXPECT_EQ(s.form.root.text, "");
}

TEST(MainWindow, CommentsAreEmptiedByMenusBackgroundAndActivation) {
  Session s;
  // The actions share one session by reference and run in order. They have to stay inside this
  // test, since they refer to its local variable.
  const std::vector<std::function<void()>> actions = {
      [&] { common::dispatch::choose_menu(s.form.menu_file); },
      [&] { common::dispatch::choose_menu(s.form.menu_options); },
      [&] { common::dispatch::choose_menu(s.form.menu_settings); },
      [&] { common::dispatch::choose_menu(s.form.menu_help); },
      [&] { s.form.on_click(); },
      [&] { s.form.on_dbl_click(); },
      [&] { s.form.on_activate(); },
  };
  for (const auto& act : actions) {
    // Filled again before each action; otherwise the first one would leave the line empty and the
    // others would pass without doing anything.
    s.form.comments.caption = "x";
    act();
    EXPECT_EQ(s.form.comments.caption, "");
  }
}

TEST(MainWindow, FocusColouring) {
  Session s;
  common::dispatch::focus(s.form, s.form.root);
  EXPECT_EQ(s.form.root.back_color, common::kYellow);
  common::dispatch::focus(s.form, s.form.span);
  // Losing the focus must restore the system's window colour, so that one field at a time is
  // yellow.
  EXPECT_EQ(s.form.root.back_color, common::kSysWindowBackground);
  EXPECT_EQ(s.form.span.back_color, common::kYellow);
}

// Where Enter in each field goes, by which parts are switched on.
TEST(MainWindow, EnterChain) {
  struct Row {
    const char* from;
    const char* to;
    bool conic, boat_tail, rounded;
  };
  // The chain skips parts that are switched off: dia_nose leads to dist_conic with a conic section
  // and straight to dist_fins without one. Rounded fins hide sweep and tip, so span leads on from
  // there. The last fin field goes to top_tail with a boat tail, otherwise to calc.
  const Row rows[] = {
      {"len_nose", "dia_nose", false, false, false},
      {"dia_nose", "dist_fins", false, false, false},
      {"dia_nose", "dist_conic", true, false, false},
      {"dist_conic", "top_conic", true, false, false},
      {"top_conic", "len_conic", true, false, false},
      {"len_conic", "bot_conic", true, false, false},
      {"bot_conic", "dist_fins", true, false, false},
      {"dist_fins", "dia_fins", false, false, false},
      {"dia_fins", "num_fins", false, false, false},
      {"num_fins", "root", false, false, false},
      {"root", "span", false, false, false},
      {"span", "sweep", false, false, false},
      {"span", "calc", false, false, true},
      {"span", "top_tail", false, true, true},
      {"sweep", "tip", false, false, false},
      {"tip", "calc", false, false, false},
      {"tip", "top_tail", false, true, false},
      {"top_tail", "len_tail", false, true, false},
      {"len_tail", "bot_tail", false, true, false},
      {"bot_tail", "dist_tail", false, true, false},
      {"dist_tail", "calc", false, true, false},
  };
  for (const Row& r : rows) {
    // A new session for each row, because the part switches stay on once chosen and the boat tail
    // entry would toggle.
    Session s;
    if (r.conic) common::dispatch::choose_menu(s.form.menu_expanding);
    if (r.boat_tail) common::dispatch::choose_menu(s.form.menu_boattail);
    if (r.rounded) common::dispatch::choose_menu(s.form.menu_rounded);
    common::TextBox& box = *s.form.field(r.from);
    common::dispatch::focus(s.form, box);
    // Set directly and not typed, so that the check after Enter compares against a known text.
    box.text = "7";
    s.press_enter(box);
    EXPECT_EQ(s.focus_name(), r.to) << "Enter in " << r.from;
    EXPECT_EQ(box.text, "7") << "Enter is swallowed";
    EXPECT_TRUE(s.platform.messages.empty());
  }
}

TEST(MainWindow, ClearAfterTypingAsksToSave) {
  Session s;
  s.type(s.form.root, "2");
  // One caption from the Last column and one current result are filled, because Clear must keep
  // the first and empty the second.
  s.form.cp_last.caption = "9.91";
  s.form.cp_nose.caption = "1.4";
  // Cancel: nothing happens.
  s.platform.message_answers = {common::kAnswerCancel};
  common::dispatch::choose_menu(s.form.menu_clear);
  // The message must exist before its parts are read by index.
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].text, "Save changes?");
  EXPECT_EQ(s.platform.messages[0].title, "PIVARA");
  EXPECT_EQ(s.platform.messages[0].buttons, MsgButtons::yes_no_cancel);
  EXPECT_EQ(s.platform.messages[0].icon, MsgIcon::question);
  EXPECT_EQ(s.form.root.text, "2");
  // No: cleared without saving; the Last column stays.
  s.platform.message_answers = {common::kAnswerNo};
  common::dispatch::choose_menu(s.form.menu_clear);
  EXPECT_EQ(s.form.root.text, "");
  // The current results go together with the fields they were calculated from.
  EXPECT_EQ(s.form.cp_nose.caption, "");
  EXPECT_EQ(s.form.cp_last.caption, "9.91");
  EXPECT_EQ(s.program.modified, 0);
  // Answering No must lead straight to clearing, without a file dialog in between.
  EXPECT_TRUE(s.platform.file_requests.empty());
}

TEST(MainWindow, ClearAnsweredYesSavesFirstAndACancelledSaveKeepsTheDesign) {
  Session s;
  s.type(s.form.root, "2");
  // Only the question is answered. With no file answer queued the Save As dialog counts as
  // cancelled, and the clearing must then be called off, or the typed design would be lost.
  s.platform.message_answers = {common::kAnswerYes};
  common::dispatch::choose_menu(s.form.menu_clear);  // Save As dialog cancelled
  ASSERT_EQ(s.platform.file_requests.size(), 1u);
  EXPECT_TRUE(s.platform.file_requests[0].save);
  EXPECT_EQ(s.form.root.text, "2");
}

TEST(MainWindow, ClearWithoutTypingAsksAreYouSure) {
  Session s;
  // Choosing a nose does not count as typing, so the modified flag stays 0 and Clear asks the
  // plain question and not the one about saving.
  common::dispatch::choose_menu(s.form.menu_cone);
  s.platform.message_answers = {common::kAnswerCancel};
  common::dispatch::choose_menu(s.form.menu_clear);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].text, "Are you sure?");
  EXPECT_EQ(s.platform.messages[0].title, "CLEAR");
  EXPECT_EQ(s.platform.messages[0].buttons, MsgButtons::ok_cancel);
  EXPECT_EQ(s.platform.messages[0].icon, MsgIcon::question);
  EXPECT_TRUE(s.form.menu_cone.checked);
  s.platform.message_answers = {common::kAnswerOk};
  common::dispatch::choose_menu(s.form.menu_clear);
  // Clearing returns to the start-up design with the ogive, type 2, and not to a window without a
  // nose.
  EXPECT_TRUE(s.form.menu_ogive.checked);
  EXPECT_FALSE(s.form.menu_cone.checked);
  EXPECT_EQ(s.program.design.nose_type, 2);
}

TEST(MainWindow, ExitQuestions) {
  {
    Session s;
    s.platform.message_answers = {common::kAnswerCancel};
    // The result tells whether the window closed. After Cancel it stays and the program must not
    // have ended.
    EXPECT_FALSE(common::dispatch::close(s.form));
    EXPECT_EQ(s.platform.messages.at(0).title, "Exit PIVARA");
    EXPECT_EQ(s.platform.messages.at(0).text, "Are you sure?");
    EXPECT_FALSE(s.platform.ended);
    s.platform.message_answers = {common::kAnswerOk};
    // The menu entry asks the same question as closing the window, so an answer is queued for it
    // too.
    common::dispatch::choose_menu(s.form.menu_exit);
    EXPECT_TRUE(s.platform.ended);
  }
  {
    Session s;
    s.type(s.form.span, "1");
    s.platform.message_answers = {common::kAnswerCancel};
    EXPECT_FALSE(common::dispatch::close(s.form));
    EXPECT_EQ(s.platform.messages.at(0).text, "Save changes?");
    s.platform.message_answers = {common::kAnswerNo};
    // No gives up the typing and closes; after the Cancel above the question must come again,
    // which is why a second answer is queued.
    EXPECT_TRUE(common::dispatch::close(s.form));
    EXPECT_TRUE(s.platform.ended);
  }
  {
    Session s;  // Yes with the Save As dialog cancelled: the window stays
    s.type(s.form.span, "1");
    s.platform.message_answers = {common::kAnswerYes};
    // Yes means save and then close. A save that did not take place must stop the closing as well,
    // or the typing would be gone.
    EXPECT_FALSE(common::dispatch::close(s.form));
    EXPECT_FALSE(s.platform.ended);
  }
}

TEST(MainWindow, InformationMessages) {
  struct Row {
    const char* label;
    const char* title;
    const char* first_line;
  };
  // Most texts run over several lines, so only their beginning is given here. The title differs
  // for Label29 and flbl(1).
  const Row rows[] = {
      {"Label3", "PIVARA", "Barrowman supports these nosecone types:\n\tCone\n"},
      {"Label8", "PIVARA", "Conic sections are used to connect 2\n"},
      {"Label15", "PIVARA", "The Barrowman equations support 3, 4, or 6 fins."},
      {"Label17", "PIVARA", "Barrowman supports two kinds of fins:\n"},
      {"Label18", "PIVARA", "Body diameter at fins.\nUsed for drag interferance factor."},
      {"Label20", "PIVARA", "CP Distance from top of part."},
      {"Label21", "PIVARA", "A conic boat tail uses the same equation\n"},
      {"Label27", "PIVARA", "Aerodynamic force on the part."},
      {"Label29", "Include Last", "Click 'Include Last' to add the last calculations\n"},
      {"flbl(1)", "LENGTH", "Median line of fin, from 1/2 root to 1/2 tip.\n"},
  };
  for (const Row& r : rows) {
    Session s;
    common::dispatch::click(s.form, *s.form.find(r.label));
    ASSERT_EQ(s.platform.messages.size(), 1u) << r.label;
    const auto& m = s.platform.messages[0];
    EXPECT_EQ(m.title, r.title) << r.label;
    // A match at position 0 checks that the message starts with the expected text; whatever
    // follows is left free.
    EXPECT_EQ(m.text.rfind(r.first_line, 0), 0u) << r.label << ": " << m.text;
    EXPECT_EQ(m.icon, MsgIcon::none);
    EXPECT_EQ(m.buttons, MsgButtons::ok);
  }
  Session s;
  // Only the middle one of these three labels gives information, so a click on its neighbours must
  // stay silent.
  common::dispatch::click(s.form, s.form.flbl[0]);
  common::dispatch::click(s.form, s.form.flbl[2]);
  EXPECT_TRUE(s.platform.messages.empty());
}

TEST(MainWindow, HelpStartsTheViewerByArgumentVector) {
  Session s;
  common::dispatch::choose_menu(s.form.menu_contents);
  ASSERT_EQ(s.platform.programs_started.size(), 1u);
  // Program and file name are separate elements and not one command line, so no shell or quoting
  // comes into it.
  EXPECT_EQ(s.platform.programs_started[0],
            (std::vector<std::string>{"winhelp.exe", "pivara.hlp"}));
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_TRUE(s.platform.documents_opened.empty());
}

TEST(MainWindow, HelpWithoutAViewerOpensTheManual) {
  Session s;
  // Makes the start of the viewer fail, which is what sends the command on to the manual.
  s.platform.missing_programs = {"winhelp.exe"};
  common::dispatch::choose_menu(s.form.menu_contents);
  ASSERT_EQ(s.platform.documents_opened.size(), 1u);
  EXPECT_EQ(common::base_name(s.platform.documents_opened[0]), "pivara.html");
  // Looks for a real file on disk, so the manual has to be present where the program searches for
  // it when the test runs.
  EXPECT_TRUE(common::file_exists(s.platform.documents_opened[0]));
  EXPECT_TRUE(s.platform.messages.empty());
}

TEST(MainWindow, AboutBoxClosesWithOkOrEscape) {
  Session s;
  AboutForm& about = s.program.aboutform;
  EXPECT_EQ(about.caption, "About Pivara");
  // One button takes both roles, so Enter and Escape lead to the same way out.
  EXPECT_TRUE(about.cmd_ok.is_default);
  EXPECT_TRUE(about.cmd_ok.is_cancel);
  // The script runs while the box is being shown, so it has to be queued before the menu command
  // that opens the box.
  s.platform.modal_scripts.push_back([&](common::Form& f) {
    EXPECT_TRUE(f.visible);
    // Key 27 is Escape. It is passed by reference, and a value of 0 afterwards means that the form
    // used up the key.
    int key = 27;
    f.on_key_press(key);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(f.visible);
  });
  common::dispatch::choose_menu(s.form.menu_about);
  s.platform.modal_scripts.push_back([&](common::Form& f) {
    common::dispatch::click(f, about.cmd_ok);
    EXPECT_FALSE(f.visible);
  });
  common::dispatch::choose_menu(s.form.menu_about);
  // The same form object is shown twice: closing only hides it, so it can be opened again.
  EXPECT_EQ(s.platform.modal_forms_shown, (std::vector<std::string>{"aboutform", "aboutform"}));
}

}  // namespace
}  // namespace pivara
