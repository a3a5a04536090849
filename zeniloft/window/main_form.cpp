// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/main_form.h"

#include <algorithm>
#include <string>

namespace zeniloft {

namespace {

// Builds the main window. The constructor places the controls, gives them their starting captions,
// colours and visibility, and leaves the fixed captions to add_labels and the menus to add_menus.
// The controls are members of the form, and the form's list holds pointers to them, in an order
// that also decides what lies on top; moving a block can therefore hide a control. Several
// starting values repeat a choice that a menu entry shows as checked, and such pairs have to be
// changed together.
std::string indexed(const char* name, int i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

// The rows are 420 twips apart and 315 high, which leaves a gap of 105 between them. The frames
// Shape1 and Shape2 are sized from these numbers, so they must follow a change here.
constexpr int kRowTop[3] = {3480, 3900, 4320};
constexpr int kRowHeight = 315;

// Gives a result panel the look shared by the whole group. No caption is set, because show_results
// writes it after a display pass. Panels without a unit conversion hint pass an empty tooltip.
void result_panel(common::Form& f, common::Label& panel, const char* name, common::Rect r,
                  const char* tooltip) {
  f.add(panel, name, r);
  panel.panel_3d = true;
  panel.tooltip = tooltip;
  panel.align = common::Align::center;
  panel.font.bold = true;
}

}  // namespace

MainForm::MainForm() {
  name = "zeniloft";
  rect = {0, 0, 9480, 6375};
  back_color = common::kLightGrey;
  key_preview = true;

  // Motor list and the curve of the motor shown (upper left).
  add(motordes, "motordes", {120, 120, 3015, 315});
  motordes.font = {"Courier New", 8.25, false};
  motordes.back_color = common::kWhite;
  motordes.fore_color = common::kBlack;
  add(recnum, "recnum", {960, 480, 495, 255});
  add(motorfile, "motorfile", {1680, 480, 855, 255});
  motorfile.panel_3d = true;
  motorfile.caption = "MASTER";
  motorfile.tooltip = "Current motor file";
  add(Picture1, "Picture1", {480, 840, 2655, 1335});
  Picture1.back_color = common::kWhite;
  add(max_thrust, "max_thrust", {0, 840, 465, 195});
  max_thrust.tooltip = "Peak thrust";
  max_thrust.align = common::Align::right;
  add(burn_time, "burn_time", {2640, 2190, 495, 195});
  burn_time.tooltip = "Burn time";
  add(label2, "label2", {240, 2040, 225, 195});
  label2.caption = "0";
  add(Label68, "Label68", {480, 2190, 225, 195});
  Label68.caption = "0";
  add(Label66, "Label66", {1440, 2190, 735, 195});
  Label66.caption = "Seconds";
  add(impulse_total, "impulse_total", {1920, 2460, 1215, 255});
  add(impulse_average, "impulse_average", {1920, 2760, 1215, 255});
  add(motormfg, "motormfg", {1920, 3060, 1215, 255});
  for (common::Label* p : {&impulse_total, &impulse_average, &motormfg}) p->panel_3d = true;
  add(motorcomments, "motorcomments", {120, 3360, 3015, 255});
  motorcomments.panel_3d = true;

  // Buttons of the motor list.
  add(button_prev, "button_prev", {120, 3720, 735, 315});
  button_prev.caption = "&Prev";
  add(button_next, "button_next", {960, 3720, 735, 315});
  button_next.caption = "&Next";
  add(button_edit, "button_edit", {1800, 3720, 735, 315});
  button_edit.caption = "&Edit";
  add(button_calc, "button_calc", {120, 4140, 1215, 435});
  button_calc.caption = "&Calc";

  // Burn rows: the motor panel and its ">" button left of the input grid.
  for (int i = 0; i < 3; ++i) {
    // Each control is registered under its indexed name, so the middle row holds "motor(1)" and
    // its neighbours at top 3900.
    add(button_input[i], indexed("button_input", i), {3240, kRowTop[i], 315, kRowHeight});
    button_input[i].caption = ">";
    add(motor[i], indexed("motor", i), {3600, kRowTop[i], 1095, kRowHeight});
    motor[i].panel_3d = true;
    motor[i].tooltip = "Click to display curve, Double-click to clear";
    add(num_motor[i], indexed("num_motor", i), {4800, kRowTop[i], 375, kRowHeight});
    num_motor[i].tooltip = "Number of motors";
    add(stage_delay[i], indexed("stage_delay", i), {5280, kRowTop[i], 555, kRowHeight});
    stage_delay[i].tooltip = "Delay before motor starts";
    add(stage_cd[i], indexed("stage_cd", i), {6360, kRowTop[i], 615, kRowHeight});
    stage_cd[i].tooltip = "Coefficent of Drag";
    add(stage_dia[i], indexed("stage_dia", i), {7080, kRowTop[i], 735, kRowHeight});
    // The unit label is 195 high beside a box of 315; the offset of 60 is half the difference of
    // 120 and centres it on the row.
    add(in_label[i], indexed("in_label", i), {7860, kRowTop[i] + 60, 375, 195});
    add(stage_weight[i], indexed("stage_weight", i), {8280, kRowTop[i], 735, kRowHeight});
    stage_weight[i].tooltip = "Weight w/o motors";
    add(wgt_label[i], indexed("wgt_label", i), {9060, kRowTop[i] + 60, 375, 195});
    for (common::TextBox* b :
         {&num_motor[i], &stage_delay[i], &stage_cd[i], &stage_dia[i], &stage_weight[i]})
      b->font.bold = true;
  }
  // Burn 1 always starts at lift-off: its delay box is grey and holds "0".
  stage_delay[0].text = "0";
  stage_delay[0].back_color = common::kLightGrey;
  stage_delay[0].tab_stop = false;  // Tab passes over it as Enter does
  stage_delay[0].pointer = common::Pointer::arrow;
  add(total_weight, "total_weight", {8280, 4740, 735, 255});
  total_weight.panel_3d = true;
  total_weight.tooltip = "Total weight w/o motors";
  // The fourth weight label belongs to the total, not to a burn row, so it is added outside the
  // loop.
  add(wgt_label[3], "wgt_label(3)", {9060, 4800, 375, 195});
  // These units match the "Small Metric" entry that add_menus checks. The weight loop stops before
  // wgt_label[4], which is added further down and gets its caption there.
  for (int i = 0; i < 3; ++i) in_label[i].caption = "mm";
  for (int i = 0; i < 4; ++i) wgt_label[i].caption = "gm";
  add(comments, "comments", {3600, 4800, 4035, 315});
  // Both frames surround the motor panels with a margin of 30 twips. Shape1 runs from 3450 to 3450
  // + 795 = 4245 and encloses the first two rows, the second of which ends at 3900 + 315 = 4215.
  // Shape2 ends at 4665 and encloses all three, the last ending at 4635.
  add(Shape1, "Shape1", {3570, 3450, 1155, 795});
  add(Shape2, "Shape2", {3570, 3450, 1155, 1215});
  for (common::ShapeRect* s : {&Shape1, &Shape2}) {
    s->fore_color = 0x00000080;  // dark red
    s->visible = false;          // drawn only for burns that ignite together
  }

  // Flight graph (upper right).
  add(gpanel, "gpanel", {3480, 120, 5775, 2775});
  gpanel.panel_3d = true;
  // The positions of Picture4 and Picture3 are measured from the corner of gpanel, which becomes
  // their container below. Picture3 ends at 240 + 2520 = 2760, which keeps it 15 twips inside the
  // panel's height of 2775.
  add(Picture4, "Picture4", {10, 15, 5750, 245});
  add(Picture3, "Picture3", {10, 240, 5750, 2520});
  for (common::PictureBox* p : {&Picture4, &Picture3}) {
    p->container = &gpanel;
    p->border = false;
    p->back_color = common::kSysWindowBackground;
  }
  // Kept inside the window while hidden (a fixed-size window must not grow for it):
  // the batch chart shows it straight under gpanel.
  add(Picture5, "Picture5", {3480, 2895, 5775, 375});
  Picture5.border = false;
  Picture5.visible = false;
  // The four legend arrays run in parallel: altitude, velocity, acceleration, drag. An entry moved
  // in one of them must move in the others, and the captions "Alt", "Vel", "Acc" and "Drag" in
  // add_labels end just left of these positions.
  const int legend_x[4] = {3960, 5160, 6360, 7560};
  common::LineShape* legend[4] = {&linealt, &linevel, &lineacc, &linedrag};
  const char* legend_names[4] = {"linealt", "linevel", "lineacc", "linedrag"};
  // The lowest byte is red and the third byte is blue, so these are blue, green, red and purple.
  // They are only starting values: set_colors replaces them with the colours of the curves.
  const common::Color legend_colors[4] = {0x00FF0000, 0x00008000, 0x000000FF, 0x00C000C0};
  for (int i = 0; i < 4; ++i) {
    // The strip is added before its sample line so that the line lies on top of it. Its width of 3
    // against the line's 2 lets white show beside the colour whatever the form's background is.
    // The rectangles are empty because the end points set below give a line its place.
    add(legend_strip[i], indexed("legend_strip", i), {});
    legend_strip[i].draw_mode = common::DrawMode::whiteness;
    legend_strip[i].border_width = 3;
    add(*legend[i], legend_names[i], {});
    for (common::LineShape* l : {&legend_strip[i], legend[i]}) {
      l->x1 = legend_x[i];
      l->x2 = legend_x[i] + 480;
      l->y1 = l->y2 = 3060;
    }
    legend[i]->fore_color = legend_colors[i];
    legend[i]->border_width = 2;
  }

  // Result panels (bottom).
  result_panel(*this, max_alt, "max_alt", {120, 5160, 2535, 495}, "Click to convert units");
  // The larger size matches the "Maximum Altitude:" heading that add_labels puts above this panel.
  max_alt.font.size = 9.75;
  result_panel(*this, max_acc, "max_acc", {4440, 5280, 1575, 255}, "Click to convert units");
  result_panel(*this, max_vel, "max_vel", {4440, 5640, 1575, 255}, "Click to convert units");
  result_panel(*this, time_peak, "time_peak", {4440, 6000, 1575, 255}, "");
  result_panel(*this, burnout, "burnout", {7440, 5280, 1575, 255}, "Click to convert units");
  result_panel(*this, lrod_vel, "lrod_vel", {7440, 5640, 1575, 255}, "Click to convert units");
  result_panel(*this, rec_delay, "rec_delay", {7440, 6000, 1575, 255}, "");
  add(res, "res", {2040, 4230, 615, 255});
  // Agrees with the Resolution entry that add_menus checks and with kResolutionSteps[1];
  // menures_click rewrites it on a change.
  res.caption = "0.01";
  add(combox, "combox", {2520, 3000, 2535, 375});
  combox.panel_3d = true;
  combox.visible = false;

  // Has to run before the batch panel is added, since that panel must cover the captions of the
  // motor area.
  add_labels();
  // Under the maximum altitude, where the window has room for two lines.
  add(descent, "descent", {120, 5700, 2535, 555});
  descent.word_wrap = true;
  descent.visible = false;

  // The batch panel lies over the motor area and its report list over the results, so
  // it comes last; the weight unit of its range inputs is wgt_label(4).
  batch.add_to(*this);
  // The batch chart's scale strip lies over the legend while it is shown, so it comes
  // last (on top).
  controls.erase(std::find(controls.begin(), controls.end(), &Picture5));
  controls.push_back(&Picture5);
  // add returns the control, so its container can be set in the same statement. The position is
  // therefore one inside batch.optowgt, not on the form.
  add(wgt_label[4], "wgt_label(4)", {2400, 2205, 375, 195}).container = &batch.optowgt;
  wgt_label[4].caption = "gm";
  wgt_label[4].visible = false;  // shown by the Weight mode only

  add_menus();
}

// Creates the captions that never change from one table. A row's position decides which label it
// fills and how that label is named: the first row, "Record #", becomes labels_[0] with the name
// "label_0". Inserting a row therefore renames the labels after it.
void MainForm::add_labels() {
  struct Fixed {
    const char* caption;
    common::Rect r;
    const char* tooltip;
    common::Align align;
    double font_size;
  };
  constexpr auto L = common::Align::left;
  constexpr auto R = common::Align::right;  // captions that lead into a result panel
  constexpr auto C = common::Align::center;
  static const Fixed kFixed[] = {
      {"Record #", {120, 480, 795, 255}, "", L, 8.25},
      {".MOT", {2580, 480, 435, 255}, "", L, 8.25},
      {"Total Impulse:", {120, 2460, 1695, 255}, "", L, 8.25},
      {"Average Impulse:", {120, 2760, 1695, 255}, "", L, 8.25},
      {"Manufacturer:", {120, 3060, 1695, 255}, "", L, 8.25},
      {"#", {4800, 3240, 375, 195}, "", L, 8.25},
      {"Start Delay", {5280, 3240, 975, 195}, "", L, 8.25},
      {"sec", {5880, 3540, 375, 195}, "", L, 8.25},
      {"Cd", {6360, 3240, 615, 195}, "", L, 8.25},
      {"Diameter", {7080, 3240, 735, 195}, "", L, 8.25},
      {"Weight", {8280, 3240, 735, 195}, "", L, 8.25},
      {"Tot wgt:", {7680, 4800, 555, 195}, "Total weight w/o motors", R, 8.25},
      {"Cmts:", {3000, 4860, 555, 195}, "Comments", L, 8.25},
      {"Res:", {1440, 4230, 555, 255}, "", R, 8.25},
      {"Alt", {3540, 2970, 405, 195}, "Altitude", L, 8.25},
      {"Vel", {4740, 2970, 405, 195}, "Velocity", L, 8.25},
      {"Acc", {5940, 2970, 405, 195}, "Acceleration", L, 8.25},
      {"Drag", {7100, 2970, 445, 195}, "Drag", L, 8.25},
      {"Maximum Altitude:", {120, 4920, 2535, 240}, "", C, 9.75},
      {"Max Acceleration:", {2760, 5280, 1635, 255}, "", R, 8.25},
      {"Max Velocity:", {2760, 5640, 1635, 255}, "", R, 8.25},
      {"Time to peak:", {2760, 6000, 1635, 255}, "", R, 8.25},
      {"Burnout at:", {6120, 5280, 1275, 255}, "", R, 8.25},
      {"Launch rod vel:", {6120, 5640, 1275, 255}, "", R, 8.25},
      {"Recmd. Delay:", {6120, 6000, 1275, 255}, "", R, 8.25},
  };
  // Table and array must both have 25 entries. A surplus row would make the loop write past the
  // end of labels_, and a missing one would leave a label that is never added to the form.
  static_assert(sizeof kFixed / sizeof kFixed[0] == sizeof labels_ / sizeof labels_[0],
                "one label per caption");
  for (std::size_t i = 0; i < sizeof kFixed / sizeof kFixed[0]; ++i) {
    add(labels_[i], "label_" + std::to_string(i), kFixed[i].r);
    labels_[i].caption = kFixed[i].caption;
    labels_[i].tooltip = kFixed[i].tooltip;
    labels_[i].transparent = true;
    labels_[i].align = kFixed[i].align;
    labels_[i].font.size = kFixed[i].font_size;
  }
}

// Builds the menu tree. The children lists hold the addresses of this form's own members, so the
// form has to stay where it was constructed for as long as the menus are in use.
void MainForm::add_menus() {
  // Returns the entry it has just named, so that a starting state such as enabled, checked or
  // shortcut can be set in the same statement.
  auto item = [this](common::MenuItem& m, const char* n, const char* caption) -> common::MenuItem& {
    m.name = n;
    m.caption = caption;
    return m;
  };
  // Replaces the whole list of children, and the order given here is the order of the entries in
  // the menu. An entry that is set up with item but left out of such a list belongs to no menu.
  auto children = [](common::MenuItem& parent, std::initializer_list<common::MenuItem*> list) {
    parent.children.assign(list.begin(), list.end());
  };

  add_menu(menufile, "menufile", "&File");
  item(menuopen, "menuopen", "&Open...");
  item(menusave, "menusave", "&Save").enabled = false;
  item(menusaveas, "menusaveas", "Save &As...");
  item(menuprint, "menuprint", "&Print...").enabled = false;
  item(menuprintwin, "menuprintwin", "&Window");
  item(menuprintdata, "menuprintdata", "&Data points");
  item(menuprintbatch, "menuprintbatch", "&Batch results").enabled = false;
  children(menuprint, {&menuprintwin, &menuprintdata, &menuprintbatch});
  item(menumotor, "menumotor", "Choose &Motor file...");
  item(menuexit, "menuexit", "E&xit");
  children(menufile, {&menuopen, &menusave, &menusaveas, &menuprint, &menumotor, &menuexit});

  add_menu(menubatch, "menubatch", "&Batch");
  item(menunormal, "menunormal", "&Normal Mode").checked = true;
  item(menucdmode, "menucdmode", "&Cd Mode").enabled = false;
  item(menumotormode, "menumotormode", "&Motor Mode").enabled = false;
  item(menuweightmode, "menuweightmode", "&Weight Mode").enabled = false;
  children(menubatch, {&menunormal, &menucdmode, &menumotormode, &menuweightmode});

  add_menu(menuoptions, "menuoptions", "&Options");
  item(menuprops, "menuprops", "&Properties...").shortcut = "F4";
  item(menurecovery, "menurecovery", "Re&covery...");
  item(menumes, "menumes", "&Measure In");
  static const char* const kMes[4] = {"&English - in,oz,ft", "&Big English - in,lb,ft",
                                      "&Metric - cm,kg,M", "&Small Metric - mm,gm,M"};
  static const char* const kMesNames[4] = {"menumes1", "menumes2", "menumes3", "menumes4"};
  // Here the entries are appended one by one, so this function must run only once per form; a
  // second run would list each entry twice.
  for (int i = 0; i < 4; ++i)
    menumes.children.push_back(&item(menumes_n[i], kMesNames[i], kMes[i]));
  // Small Metric, matching the "mm" and "gm" captions set in the constructor.
  menumes_n[3].checked = true;
  item(menures, "menures", "&Resolution");
  // The order must match kResolutionSteps, because menures_click uses one index for both the entry
  // and the step. Entry 1, ".01 sec - Fast", stands for 0.01f.
  static const char* const kRes[4] = {".02 sec - Fastest", ".01 sec - Fast", ".005 sec - Slow",
                                      ".001 sec - Accurate"};
  static const char* const kResNames[4] = {"menures02", "menures01", "menures005", "menures001"};
  for (int i = 0; i < 4; ++i)
    menures.children.push_back(&item(menures_n[i], kResNames[i], kRes[i]));
  menures_n[1].checked = true;
  item(menulr, "menulr", "&Launch Rod length");
  // The order must match kRodLengths, which menulr_click reads with the index of the entry. The
  // entry checked below, index 2, is the 6 ft rod and stands for 1.8f.
  static const char* const kLr[5] = {"3 ft  (.9 meter)", "4 ft (1.2 meters)", "6 ft (1.8 meters)",
                                     "8 ft (2.4 meters)", "10 ft (3 meters)"};
  static const char* const kLrNames[5] = {"menulr3", "menulr4", "menulr6", "menulr8", "menulr10"};
  for (int i = 0; i < 5; ++i) menulr.children.push_back(&item(menulr_n[i], kLrNames[i], kLr[i]));
  menulr_n[2].checked = true;
  item(menufitcd, "menufitcd", "&Fit Cd to a flight...");
  // The list, not the order of the item calls, places the entries: menufitcd is set up last but
  // comes third, straight after Recovery.
  children(menuoptions, {&menuprops, &menurecovery, &menufitcd, &menumes, &menures, &menulr});

  add_menu(menudisplay, "menudisplay", "&Display");
  item(menucolors, "menucolors", "&Line colors");
  item(menucolalt, "menucolalt", "A&ltitude");
  item(menucolvel, "menucolvel", "&Velocity");
  item(menucolacc, "menucolacc", "&Acceleration");
  item(menucoldrag, "menucoldrag", "&Drag");
  children(menucolors, {&menucolalt, &menucolvel, &menucolacc, &menucoldrag});
  item(menuback, "menuback", "&Background color");
  item(menublack, "menublack", "&Black");
  // Matches the system window background that the constructor gives Picture3 and Picture4.
  item(menuwhite, "menuwhite", "&White").checked = true;
  children(menuback, {&menublack, &menuwhite});
  item(menuoutput, "menuoutput", "Output to Orvend &Graph");
  children(menudisplay, {&menucolors, &menuback, &menuoutput});

  add_menu(menuhelp, "menuhelp", "&Help");
  item(menucontents, "menucontents", "&Contents...").shortcut = "F1";
  item(menuabout, "menuabout", "&About Zeniloft...");
  children(menuhelp, {&menucontents, &menuabout});
}

}  // namespace zeniloft
