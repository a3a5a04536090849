// SPDX-License-Identifier: GPL-3.0-or-later
// mainform's behaviour outside the computation, the diagram and the files: start-up,
// activation, the key filter and the Enter chain, focus colouring, the information
// messages, Clear, Exit, Help and the about box.
#include "pivara/program.h"

#include <vector>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/format.h"
#include "common/help.h"
#include "common/record.h"
#include "common/unsaved_changes.h"
#include "pivara/stability.h"

namespace pivara {

using common::TextBox;

// Connects the events of the form to the actions behind them and carries those out. Loading the
// form sets the version and an empty design; after that, keys pass a filter, Enter walks through
// the fields, and menus change the configuration. Calc hands the texts of the fields and the
// configuration to the calculation, then writes the returned captions back by control name and
// works out the margin. The modified flag links typing to Clear and Exit, which ask about saving
// when it is set. The handlers hold this object's address, so it must stay in place while the form
// is in use.
Program::Program(common::Platform& platform, Version version)
    : platform_(platform), version_(version) {
  mainform.on_load = [this] { form_load(); };
  mainform.on_activate = [this] { form_activate(); };
  // The key itself is ignored, so even one that leaves no text behind, such as Enter, marks the
  // design as modified.
  mainform.on_key_press = [this](int&) {
    mainform.comments.caption.clear();
    modified = 1;
  };
  mainform.on_click = [this] { mainform.comments.caption.clear(); };
  mainform.on_dbl_click = [this] { mainform.comments.caption.clear(); };
  mainform.on_query_unload = [this] { return query_unload(); };
  mainform.calc.on_click = [this] { calc_Click(); };
  aboutform.on_load = [this] {
    aboutform.centre(platform_.screen_width_twips(), platform_.screen_height_twips());
  };
  wire_fields();
  wire_labels();
  wire_menus();
}

void Program::wire_fields() {
  auto boxes = mainform.fields();
  std::vector<TextBox*> all(boxes.begin(), boxes.end());
  // The CG box is not among the design fields, so it is added here to get the same key filter and
  // focus colours.
  all.push_back(&mainform.cg);
  for (TextBox* box : all) {
    // The box is captured by value because the loop variable is gone once the loop ends. The key
    // comes by reference so that the filter can change it.
    box->on_key_press = [this, box](int& key) { field_key_press(*box, key); };
    box->on_got_focus = [box] { box->back_color = common::kYellow; };
    box->on_lost_focus = [box] { box->back_color = common::kSysWindowBackground; };
  }
}

void Program::wire_labels() {
  MainForm& f = mainform;
  f.Label3.on_click = [this] {
    info(
        "Barrowman supports these nosecone types:\n\tCone\n\tOgive (pointed tip)\n"
        "\tParabola or hemisphere\nComplex nosecones can be estimated or divided.");
  };
  f.Label8.on_click = [this] {
    info(
        "Conic sections are used to connect 2\nbody tubes of different diameters.\n"
        "Barrowman works for both expanding and\nreducing adapters. Don't let the diagram\n"
        "fool you - the program will work for both\nkinds. Just type in the correct values.");
  };
  // Calc shows the same text when it stops on the number of fins, so the wording is shared.
  f.Label15.on_click = [this] { info(kFinCountMessage); };
  f.Label17.on_click = [this] {
    info(
        "Barrowman supports two kinds of fins:\neliptical (rounded) or trapizoid (straight).\n"
        "Complex fins can be estimated or divided up.");
  };
  f.Label18.on_click = [this] {
    info("Body diameter at fins.\nUsed for drag interferance factor.");
  };
  f.Label20.on_click = [this] { info("CP Distance from top of part."); };
  f.Label21.on_click = [this] {
    info(
        "A conic boat tail uses the same equation\nas an expanding or reducing adapter. Pivara\n"
        "gives you the option to calulate both at once.");
  };
  f.Label27.on_click = [this] { info("Aerodynamic force on the part."); };
  f.Label29.on_click = [this] {
    info("Click 'Include Last' to add the last calculations\nto your current calculations.",
         "Include Last");
  };
  f.margin_lbl.on_click = [this] { info(kMarginMessage, "Margin"); };
  f.cg_lbl.on_click = [this] {
    info(
        "Centre of gravity: its distance from the tip of the nose,\nwith the motor in and the "
        "rocket ready to fly.",
        "CG");
  };
  f.flbl[1].on_click = [this] {
    info("Median line of fin, from 1/2 root to 1/2 tip.\nPivara will figure this for you.",
         "LENGTH");
  };
}

void Program::wire_menus() {
  MainForm& f = mainform;
  // Opening any top-level menu empties the comments line.
  for (common::MenuItem* top : f.menus)
    top->on_click = [this] { mainform.comments.caption.clear(); };

  f.menu_open.on_click = [this] { menu_open_click(); };
  f.menu_save.on_click = [this] { save(); };
  f.menu_saveas.on_click = [this] { save_as(); };
  f.menu_exit.on_click = [this] { menu_exit_click(); };
  f.menu_calc.on_click = [this] { calc_Click(); };
  f.menu_clear.on_click = [this] { menu_clear_click(); };
  // The argument is the nose_type of the design record: 1 cone, 2 ogive, 3 parabola. No nose, type
  // 0, has its own procedure.
  f.menu_cone.on_click = [this] { choose_nose(1); };
  f.menu_ogive.on_click = [this] { choose_nose(2); };
  f.menu_parabola.on_click = [this] { choose_nose(3); };
  f.menu_nonose.on_click = [this] { choose_no_nose(); };
  // All three conic choices run nose_rule after the conic section has changed; a new choice should
  // keep that order.
  f.menu_expanding.on_click = [this] {
    show_conic_expanding();
    nose_rule();
  };
  f.menu_reducing.on_click = [this] {
    show_conic_reducing();
    nose_rule();
  };
  f.menu_noconic.on_click = [this] {
    hide_conic();
    nose_rule();
  };
  // The two fin items work as a pair: ticking one clears the other, so exactly one is ticked after
  // either click.
  f.menu_straight.on_click = [this] {
    mainform.menu_straight.checked = true;
    mainform.menu_rounded.checked = false;
    show_fins_straight();
  };
  f.menu_rounded.on_click = [this] {
    mainform.menu_rounded.checked = true;
    mainform.menu_straight.checked = false;
    show_fins_rounded();
  };
  f.menu_boattail.on_click = [this] { toggle_boat_tail(); };
  f.menu_contents.on_click = [this] { help_contents(); };
  f.menu_about.on_click = [this] { show_about(); };
}

// Uses version_number, so form_load has to set that first. The pattern asks for two decimals, so a
// version of 1.5 reads "Pivara 1.50 Lite".
std::string Program::startup_caption() const {
  return "Pivara " + common::format_number(version_number, "#.00") + " Lite";
}

void Program::form_load() {
  mainform.centre(platform_.screen_width_twips(), platform_.screen_height_twips());
  // Save As stays available so a design typed from scratch can be kept.
  mainform.menu_print.enabled = false;
  // Must come before the captions below, and before clear_text, which builds the window caption
  // again from this number.
  version_number = common::version_number(version_);
  aboutform.set_version(version_number);
  aboutform.centre(platform_.screen_width_twips(), platform_.screen_height_twips());
  mainform.caption = startup_caption();
  mainform.comments.caption.clear();
  reset_design();
  clear_text();
  mainform.menu_save.enabled = false;
}

void Program::form_activate() {
  // If draw_arrows raises a RuntimeError, the clearing of the comments line is skipped and the
  // fault is reported. Other kinds of exception pass through.
  try {
    draw_arrows();
    mainform.comments.caption.clear();
  } catch (const common::RuntimeError& e) {
    // Reported once; retrying a fault that keeps recurring would loop for ever.
    report("Pivara activate", e.number());
  }
}

// Returns the window to an empty design. It does not itself reset the design record, so both
// callers run reset_design first, and the ticks set here match that record's defaults: ogive, no
// conic section, straight fins, no boat tail.
void Program::clear_text() {
  MainForm& f = mainform;
  for (TextBox* box : f.fields()) box->text.clear();
  f.cg.text.clear();
  // cp_last and force_last are left out of this list, so the Last column survives a Clear and can
  // still be included in the next calculation.
  for (common::Label* l :
       {&f.length, &f.cp_model, &f.cp_nose, &f.cp_conic, &f.cp_fins, &f.cp_tail, &f.force_nose,
        &f.force_conic, &f.force_fins, &f.force_tail, &f.margin, &f.stability})
    l->caption.clear();
  // The stored number goes together with the margin caption blanked above, so that neither
  // outlives the other.
  margin_calibres.reset();
  f.caption = startup_caption();
  f.menu_noconic.checked = true;
  f.menu_expanding.checked = f.menu_reducing.checked = false;
  f.menu_ogive.checked = true;
  f.menu_cone.checked = f.menu_parabola.checked = f.menu_nonose.checked = false;
  f.menu_straight.checked = true;
  f.menu_rounded.checked = false;
  f.menu_boattail.checked = false;
  // The ticks above only mark the menu items; these calls bring the diagram and fields into line
  // with them.
  hide_boat_tail();
  hide_conic();
  show_fins_straight();
  show_nose_normal();
  // Comes last, so whatever the calls above do, the cleared form counts as unchanged and Exit will
  // not ask about saving.
  modified = 0;
}

// Setting key to 0 swallows it. Enter (13) moves the focus instead of entering a character, and
// backspace (8) must be let through or nothing could be deleted. Of the rest only digits and the
// decimal point pass, so '-' is dropped and a negative number cannot be typed.
void Program::field_key_press(TextBox& box, int& key) {
  if (key == 13) {
    key = 0;
    enter_pressed(box);
    return;
  }
  if (key == 8) return;
  // Fins are counted in whole numbers, so in num_fins the point falls through to the digit test
  // and is dropped.
  if (key == '.' && &box != &mainform.num_fins) return;
  if (key < '0' || key > '9') key = 0;
}

// Enter moves on through the fields of the parts that are switched on, in the order
// a user fills in a rocket: nose, conic section, fins, boat tail, then Calc.
void Program::enter_pressed(TextBox& box) {
  MainForm& f = mainform;
  // Where the chain goes after the fins: into the boat tail if its first box is usable, otherwise
  // straight to Calc. The cast gives both branches one type, since a TextBox and a Button share
  // only their base.
  common::Control& calc_or_tail =
      common::is_usable(f.top_tail) ? static_cast<common::Control&>(f.top_tail) : f.calc;
  common::Control* next = nullptr;
  // With no conic section or boat tail and a usable sweep box, the path is len_nose, dia_nose,
  // dist_fins, dia_fins, num_fins, root, span, sweep, tip, Calc. If sweep is not usable, span
  // skips tip as well, because tip is reached only from sweep.
  if (&box == &f.len_nose)
    next = &f.dia_nose;
  else if (&box == &f.dia_nose)
    next = common::is_usable(f.dist_conic) ? &f.dist_conic : &f.dist_fins;
  else if (&box == &f.dist_conic)
    next = &f.top_conic;
  else if (&box == &f.top_conic)
    next = &f.len_conic;
  else if (&box == &f.len_conic)
    next = &f.bot_conic;
  else if (&box == &f.bot_conic)
    next = &f.dist_fins;
  else if (&box == &f.dist_fins)
    next = &f.dia_fins;
  else if (&box == &f.dia_fins)
    next = &f.num_fins;
  else if (&box == &f.num_fins)
    next = &f.root;
  else if (&box == &f.root)
    next = &f.span;
  else if (&box == &f.span)
    next = common::is_usable(f.sweep) ? &f.sweep : &calc_or_tail;
  else if (&box == &f.sweep)
    next = &f.tip;
  else if (&box == &f.tip)
    next = &calc_or_tail;
  else if (&box == &f.top_tail)
    next = &f.len_tail;
  else if (&box == &f.len_tail)
    next = &f.bot_tail;
  else if (&box == &f.bot_tail)
    next = &f.dist_tail;
  else if (&box == &f.dist_tail || &box == &f.cg)
    next = &f.calc;
  // Each box wired in wire_fields has a branch above. One added there without a branch would leave
  // the focus where it is.
  if (next != nullptr) mainform.set_focus(next);
}

void Program::info(const std::string& text, const std::string& title) {
  platform_.message_box(text, common::MsgButtons::ok, common::MsgIcon::none, title);
}

void Program::report(const std::string& title, int error_number) {
  common::report_fault(platform_, error_number, title);
}

int Program::change() { return common::ask_save_changes(platform_, "PIVARA"); }

// A changed design gets the save question and an unchanged one a plain confirmation, so the user
// always answers one of them. Any answer to the save question other than yes or no leaves
// everything as it was.
void Program::menu_clear_click() {
  if (modified != 0) {
    const int answer = change();
    // A save that did not happen (cancelled or failed) keeps the design on screen.
    if (answer == common::kAnswerYes) {
      if (!save()) return;
    } else if (answer != common::kAnswerNo) {
      return;
    }
  } else if (platform_.message_box("Are you sure?", common::MsgButtons::ok_cancel,
                                   common::MsgIcon::question, "CLEAR") != common::kAnswerOk) {
    return;
  }
  // The record goes back to its defaults before the window is cleared to match, the same order as
  // in form_load.
  reset_design();
  clear_text();
}

// True means stay open, false means the program may end. Closing the window and choosing Exit both
// come through here, so the questions are the same either way.
bool Program::query_unload() {
  if (modified != 0) {
    // The save runs from inside the helper, which needs its result: a false return from the helper
    // keeps the window open.
    if (!common::go_on_after_answer(change(), [this] { return save(); })) return true;
  } else if (platform_.message_box("Are you sure?", common::MsgButtons::ok_cancel,
                                   common::MsgIcon::question, "Exit PIVARA") != common::kAnswerOk) {
    return true;
  }
  platform_.end_program();
  return false;
}

void Program::menu_exit_click() {
  // The window is hidden only after query_unload has agreed, and by then end_program has already
  // been called.
  if (!query_unload()) mainform.hide();
}

void Program::help_contents() {
  // Without a help viewer the manual opens in the desktop's viewer instead.
  common::open_help(platform_, {"winhelp.exe", "pivara.hlp"}, "pivara.html");
}

void Program::show_about() { platform_.show_modal(aboutform); }

// The values are matched by position, and all four are int16_t in the design record, so swapping
// two would still compile. Keep the order nose, conic, fin, boat tail.
Configuration Program::configuration() const {
  return Configuration{design.nose_type, design.conic_type, design.fin_type, design.boat_tail};
}

// Passes the field contents on as text, with no conversion here. Boxes of parts that are switched
// off are copied too; the configuration passed alongside tells the calculation which parts the
// rocket has.
void Program::calc_Click() {
  MainForm& f = mainform;
  CalcInput in;
  in.dia_nose = f.dia_nose.text;
  in.len_nose = f.len_nose.text;
  in.top_conic = f.top_conic.text;
  in.bot_conic = f.bot_conic.text;
  in.len_conic = f.len_conic.text;
  in.dist_conic = f.dist_conic.text;
  in.num_fins = f.num_fins.text;
  in.dist_fins = f.dist_fins.text;
  in.root = f.root.text;
  in.span = f.span.text;
  in.dia_fins = f.dia_fins.text;
  in.tip = f.tip.text;
  in.sweep = f.sweep.text;
  in.top_tail = f.top_tail.text;
  in.bot_tail = f.bot_tail.text;
  in.len_tail = f.len_tail.text;
  in.dist_tail = f.dist_tail.text;
  // The previous results are read back from the captions of the Last column, so what is included
  // is what the window shows there.
  in.include_last = f.last.value != 0;
  in.cp_last = f.cp_last.caption;
  in.force_last = f.force_last.caption;

  const CalcOutcome out = barrowman_calc(in, configuration());
  // Results come as pairs of control name and text. A name that is not found, or belongs to
  // something other than a label, is skipped without a message; the kind test also makes the cast
  // valid. This runs before the stop reason is looked at, so captions from a calculation that
  // stopped are shown as well.
  for (const auto& [label, text] : out.captions) {
    if (common::Control* c = f.find(label); c != nullptr && c->kind == common::ControlKind::label)
      static_cast<common::Label*>(c)->caption = text;
  }
  // Called before the switch, so an old margin is already gone when a message box opens.
  show_margin(out);
  switch (out.stop) {
    case CalcOutcome::Stop::none:
      break;
    case CalcOutcome::Stop::missing_value:
      f.comments.caption = out.comment;
      platform_.beep();
      // The calculation names the control to correct, and find turns that name into the control.
      // The fin count case does the same after its message is closed, while a fault only reports
      // its number and leaves the focus alone.
      f.set_focus(f.find(out.focus));
      break;
    case CalcOutcome::Stop::fin_count:
      platform_.beep();
      info(kFinCountMessage);
      f.set_focus(f.find(out.focus));
      break;
    case CalcOutcome::Stop::fault:
      report("Pivara Error", out.error_number);
      break;
  }
}

std::optional<double> Program::cg_value() const { return cg_from_text(mainform.cg.text); }

// The margin of a completed Calc with a CG given; a Calc that stopped, or one without
// a CG, leaves the margin and its verdict blank rather than showing an old one.
void Program::show_margin(const CalcOutcome& out) {
  MainForm& f = mainform;
  // Everything is blanked first, so each early return below leaves an empty margin without further
  // work.
  margin_calibres.reset();
  f.margin.caption.clear();
  f.stability.caption.clear();
  const std::optional<double> cg = cg_value();
  if (!cg || out.stop != CalcOutcome::Stop::none || !out.cp_model) return;
  margin_calibres = static_margin(*out.cp_model, *cg, out.largest_diameter);
  // The margin itself can also come back empty, in which case the caption and verdict stay blank.
  if (!margin_calibres) return;
  f.margin.caption = margin_caption(*margin_calibres);
  f.stability.caption = stability_verdict(*margin_calibres);
  // Below 1 is red, 1 to 3 with both ends included is green, and above 3 is dark red: 0.9 shows
  // red, 3 green and 3.1 dark red. The limits are written here apart from stability_verdict, so
  // check that the colour and the wording still agree when changing either.
  f.stability.fore_color = *margin_calibres < 1    ? common::kRed
                           : *margin_calibres <= 3 ? kGreen
                                                   : kDarkRed;
}

}  // namespace pivara
