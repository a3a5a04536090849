// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/scripted_platform.h"

#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "common/forms.h"
#include "common/text.h"

namespace common {
namespace {

TEST(RecordingCanvas, RecordsOperationsAsText) {
  ScriptedPlatform p;
  auto canvas = p.make_canvas(3000, 1500);
  // The list of operations belongs to the recording class, so the canvas has to be cast down
  // before its log can be read.
  auto* rec = dynamic_cast<RecordingCanvas*>(canvas.get());
  ASSERT_NE(rec, nullptr);
  rec->scale(0, 100, 10, 0);
  rec->line(0, 0, 10, 5, 0xFF);
  rec->box(1, 2, 3, 4.5, kSysWindowBackground, true);
  rec->circle(5, 5, 0.25, 0xFF0000);
  rec->set_fore_color(0x8000);
  rec->set_current(2, 50);
  rec->print("Altitude");
  rec->cls();
  rec->set_draw_width(2);
  rec->scale_default();
  // Numbers appear without trailing zeros and colours as &H hexadecimal. The system colour stays
  // in its symbolic form, &H80000005, instead of being resolved to a real one. Printing logs the
  // current position before the text, here the 2 50 set just before, and clearing logs the
  // background colour.
  EXPECT_EQ(rec->ops,
            (std::vector<std::string>{"scale 0 100 10 0", "line 0 0 10 5 &HFF",
                                      "box 1 2 3 4.5 &H80000005 filled", "circle 5 5 0.25 &HFF0000",
                                      "fore_color &H8000", "current 2 50", "print 2 50 Altitude",
                                      "cls &HFFFFFF", "draw_width 2", "scale_default"}));
}

TEST(RecordingCanvas, TextSizeInUserUnits) {
  RecordingCanvas c;
  c.width_twips = 1800;
  c.height_twips = 1950;
  // Two characters take 180 twips, so one is 90 wide.
  EXPECT_DOUBLE_EQ(c.text_width("ab"), 180);  // no scale yet: twips
  c.scale(0, 100, 10, 0);
  // The scale spreads 10 units over 1800 twips, so 180 twips become 180 / 1800 * 10 = 1.
  EXPECT_DOUBLE_EQ(c.text_width("ab"), 1.0);
  // The vertical scale runs downwards from 100 to 0, yet the height comes out positive: 10 of 100
  // units over 1950 twips is a line of 195 twips.
  EXPECT_DOUBLE_EQ(c.text_height("ab"), 10.0);
  c.set_current(3, 50);
  c.print("x");
  // The next line starts at the left edge one line further down the (upward) axis.
  EXPECT_DOUBLE_EQ(c.current_x, 0);
  EXPECT_DOUBLE_EQ(c.current_y, 40);
}

TEST(ScriptedPlatform, CanvasesDiscardWhenNotRecording) {
  ScriptedPlatform p;
  // The flag has to be cleared before the canvas is made, since it decides which class is created.
  p.record_canvases = false;
  auto canvas = p.make_canvas(100, 100);
  EXPECT_EQ(dynamic_cast<RecordingCanvas*>(canvas.get()), nullptr);
  EXPECT_NE(dynamic_cast<NullCanvas*>(canvas.get()), nullptr);
}

TEST(ScriptedPlatform, MessageBoxesRecordAndAnswer) {
  ScriptedPlatform p;
  // With no answer queued, a box is answered by its agreeing button: OK here and for OK/Cancel,
  // Yes for Yes/No.
  EXPECT_EQ(p.message_box("# 53 - File not found", MsgButtons::ok, MsgIcon::critical, "Load Combo"),
            kAnswerOk);
  EXPECT_EQ(p.message_box("Sure?", MsgButtons::ok_cancel, MsgIcon::question, "Exit"), kAnswerOk);
  EXPECT_EQ(p.message_box("Sure?", MsgButtons::yes_no, MsgIcon::question, "Exit"), kAnswerYes);
  // A queued answer takes the place of the default OK that the same question got above.
  p.message_answers = {kAnswerCancel};
  EXPECT_EQ(p.message_box("Sure?", MsgButtons::ok_cancel, MsgIcon::question, "Exit"),
            kAnswerCancel);
  // Boxes are recorded whether their answer was queued or a default, in the order shown.
  ASSERT_EQ(p.messages.size(), 4u);
  EXPECT_EQ(p.messages[0].title, "Load Combo");
  EXPECT_EQ(p.messages[0].text, "# 53 - File not found");
  EXPECT_EQ(p.messages[0].icon, MsgIcon::critical);
}

TEST(ScriptedPlatform, DialogsProgramsAndBeeps) {
  ScriptedPlatform p;
  FileDialogRequest req;
  req.title = "Open";
  // An empty answer queue acts like a user who cancels. The request is still recorded, which is
  // why two are counted after the second call.
  EXPECT_EQ(p.file_dialog(req), std::nullopt);
  p.file_answers.push_back(FileChoice{"/w/A.ZNL", "/w", "A.ZNL"});
  auto choice = p.file_dialog(req);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->file_title, "A.ZNL");
  EXPECT_EQ(p.file_requests.size(), 2u);
  EXPECT_EQ(p.choose_color(kRed, "Altitude"), std::nullopt);
  p.color_answers.push_back(kYellow);
  EXPECT_EQ(p.choose_color(kRed, "Drag"), kYellow);
  EXPECT_EQ(p.color_titles, (std::vector<std::string>{"Altitude", "Drag"}));
  EXPECT_TRUE(p.start_program({"winhelp.exe", "pivara.hlp"}));
  EXPECT_EQ(p.programs_started.at(0), (std::vector<std::string>{"winhelp.exe", "pivara.hlp"}));
  // A program listed as missing fails to start by its name, the first element of the command;
  // another name still starts.
  p.missing_programs = {"winhelp.exe"};
  EXPECT_FALSE(p.start_program({"winhelp.exe", "pivara.hlp"}));
  EXPECT_TRUE(p.start_program({"orvplot.exe", "ZLOUTPUT.PRN"}));
  EXPECT_TRUE(p.open_document("/doc/pivara.html", {}));
  EXPECT_EQ(p.documents_opened, (std::vector<std::string>{"/doc/pivara.html"}));
  p.beep();
  p.do_events();
  // Ending the program just sets a flag, so the test carries on and can check it.
  p.end_program();
  EXPECT_EQ(p.beeps, 1);
  EXPECT_EQ(p.events_processed, 1);
  EXPECT_TRUE(p.ended);
}

TEST(ScriptedPlatform, ShowModalLoadsOnceAndActivatesEachTime) {
  ScriptedPlatform p;
  Form dialog;
  std::vector<std::string> log;
  dialog.on_load = [&] { log.push_back("load"); };
  dialog.on_activate = [&] {
    log.push_back(dialog.visible ? "activate visible" : "activate hidden");
  };
  p.show_modal(dialog);
  p.show_modal(dialog);  // only hidden: still loaded
  // Returning false does not hold the form back: the close in the script below unloads it, as the
  // second "load" in the log shows.
  dialog.on_query_unload = [] { return false; };
  p.modal_scripts.push_back([](Form& f) { dispatch::close(f); });
  p.show_modal(dialog);  // closed: unloaded
  p.show_modal(dialog);
  // The four shows give load and activate, activate, activate, then load and activate. Hiding
  // keeps the form loaded, while the close during the third show makes the fourth load it again.
  // The form is already visible when its activate handler runs.
  EXPECT_EQ(log, (std::vector<std::string>{"load", "activate visible", "activate visible",
                                           "activate visible", "load", "activate visible"}));
}

TEST(ScriptedPlatform, ShowModalRunsScript) {
  ScriptedPlatform p;
  Form dialog;
  dialog.name = "properties";
  TextBox box;
  dialog.add(box, "box", {0, 0, 100, 20});
  bool was_visible = false;
  // The script plays the user while the dialog is up. It is used for one show, so the second show
  // finds none and returns by itself, leaving the typed text as it was.
  p.modal_scripts.push_back([&](Form& f) {
    was_visible = f.visible;
    dispatch::type_text(f, box, "12");
    f.hide();
  });
  p.show_modal(dialog);
  p.show_modal(dialog);  // no script: simply closed
  EXPECT_TRUE(was_visible);
  EXPECT_EQ(box.text, "12");
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(p.modal_forms_shown, (std::vector<std::string>{"properties", "properties"}));
}

TEST(JsonEscape, Escapes) {
  EXPECT_EQ(json_escape("plain"), "plain");
  EXPECT_EQ(json_escape("a\"b\\c"), "a\\\"b\\\\c");
  EXPECT_EQ(json_escape("l1\r\nl2\t"), "l1\\r\\nl2\\t");
  EXPECT_EQ(json_escape(std::string("\x01", 1)), "\\u0001");
  EXPECT_EQ(json_escape("caf\xc3\xa9"), "caf\xc3\xa9");  // UTF-8 kept
  EXPECT_EQ(json_escape("caf\xe9"), "caf\\u00e9");       // 8-bit code page byte
  EXPECT_EQ(json_escape("\xc3"), "\\u00c3");             // cut sequence
  // These bytes are read as Windows-1252, where 0x80 is U+20AC and 0x96 is U+2013, not as the
  // control codes with the same numbers.
  EXPECT_EQ(json_escape("\x80\x96"), "\\u20ac\\u2013");  // euro sign, en dash
  EXPECT_EQ(json_escape("\x1b]0;t\x07\x1b[2J"), "\\u001b]0;t\\u0007\\u001b[2J");
  // One reading for the whole text: an overlong sequence makes every byte 8-bit, the
  // well-formed "é" beside it too, as a window shows the same text.
  EXPECT_EQ(json_escape("\xc3\xa9\xe0\x80\x80"), "\\u00c3\\u00a9\\u00e0\\u20ac\\u20ac");
  // Whatever the bytes, the literal is valid UTF-8.
  std::string every_byte;
  // The bytes from 0x80 up, in rising order, do not form UTF-8, so this text goes through the
  // 8-bit reading. Zero is left out.
  for (int b = 1; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  EXPECT_TRUE(is_utf8(json_escape(every_byte)));
  // Three sequences that look like UTF-8 but are not allowed: an encoded surrogate (U+D800), a
  // value above U+10FFFF, and an overlong slash.
  EXPECT_TRUE(is_utf8(json_escape("\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf")));
}

}  // namespace
}  // namespace common
