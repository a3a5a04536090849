// SPDX-License-Identifier: GPL-3.0-or-later
// The batch panel of the main window: the frame that covers the motor area in the
// batch modes (the batch motor list with its Add and Del buttons, the range inputs of
// the Weight and Cd modes, the burn choice and the Go button) and the report list that
// covers the lower part of the window. Geometry in twips; the children's positions are
// relative to their frame.
#pragma once

#include <array>
#include <string>

#include "common/forms.h"

namespace zeniloft {

struct BatchPanel {
  // --- the frame over the motor area (hidden until a batch mode shows it) -----------
  common::Frame optomot;
  common::Label olbl;
  common::ListBox bmotor;  // every line of the motor list
  common::Button button_add, button_del;
  std::array<common::LineShape, 6> oline;  // arrows: Add goes down, Del goes up
  common::ListBox testlist;                // the batch motor list
  common::Label Label29;
  common::OptionButton Opt_burn1, Opt_burn2, Opt_burn3;
  common::Button button_go;

  // --- the range inputs of the Weight and Cd modes, over the motor lists ---------------
  common::Frame optowgt;
  common::Label oweight;
  common::OptionButton opt_vary1, Opt_vary2, Opt_vary3;
  common::TextBox owgt_low, owgt_high;
  std::array<common::Label, 2> owlbl;  // owlbl(0) progress, owlbl(1) "to"
  // The weight unit beside the range, wgt_label(4), belongs to the main window's
  // wgt_label array; the batch wiring places it in optowgt.

  // --- the report list over the lower part of the window -----------------------------------
  common::ListBox List1;

  // Set while a batch runs. The window's events are processed during the flights, so a
  // mode command chosen meanwhile must not make Go usable for a second, nested batch.
  bool running = false;

  // Registers every control with the form, in stacking order.
  void add_to(common::Form& form);
};

inline void BatchPanel::add_to(common::Form& form) {
  const common::Font courier_small{"Courier New", 8.25, false};

  form.add(optomot, "optomot", {50, 0, 3365, 4695});
  optomot.visible = false;

  form.add(olbl, "olbl", {120, 240, 3245, 195}).container = &optomot;
  olbl.caption = "Chose the batch of motors you want to test:";
  olbl.align = common::Align::center;

  form.add(bmotor, "bmotor", {600, 480, 2055, 1110}).container = &optomot;
  bmotor.multi_select = common::MultiSelect::extended;
  bmotor.font = courier_small;
  bmotor.back_color = common::kWhite;
  bmotor.fore_color = common::kBlack;

  form.add(button_add, "button_add", {720, 1680, 735, 375}).container = &optomot;
  button_add.caption = "&Add";
  form.add(button_del, "button_del", {1800, 1680, 735, 375}).container = &optomot;
  button_del.caption = "&Del";

  // Under Add a shaft at x 1080 with its head down at 2280; under Del a shaft at
  // x 2160 with its head up at 2040.
  struct Seg {
    int x1, y1, x2, y2;
  };
  constexpr Seg kArrows[6] = {{1080, 2040, 1080, 2280}, {960, 2160, 1080, 2280},
                              {1200, 2160, 1080, 2280}, {2160, 2280, 2160, 2040},
                              {2040, 2160, 2160, 2040}, {2280, 2160, 2160, 2040}};
  for (int i = 0; i < 6; ++i) {
    common::LineShape& l = oline[i];
    form.add(l, "oline(" + std::to_string(i) + ")", {0, 0, 0, 0}).container = &optomot;
    l.x1 = kArrows[i].x1;
    l.y1 = kArrows[i].y1;
    l.x2 = kArrows[i].x2;
    l.y2 = kArrows[i].y2;
  }

  form.add(testlist, "testlist", {600, 2280, 2055, 1110}).container = &optomot;
  testlist.multi_select = common::MultiSelect::extended;
  testlist.font = courier_small;
  testlist.back_color = common::kWhite;
  testlist.fore_color = common::kBlack;

  form.add(optowgt, "optowgt", {120, 240, 3135, 3135}).container = &optomot;
  optowgt.visible = false;

  form.add(oweight, "oweight", {0, 720, 3015, 195}).container = &optowgt;
  oweight.caption = "The current total weight is 0 oz";
  oweight.align = common::Align::center;
  form.add(opt_vary1, "opt_vary1", {720, 1080, 2175, 255}).container = &optowgt;
  opt_vary1.caption = "Vary by \xC2\xB1 25%";
  opt_vary1.value = true;
  form.add(Opt_vary2, "Opt_vary2", {720, 1440, 2175, 255}).container = &optowgt;
  Opt_vary2.caption = "Vary by \xC2\xB1 50%";
  form.add(Opt_vary3, "Opt_vary3", {720, 1800, 2175, 255}).container = &optowgt;
  Opt_vary3.caption = "Use range below:";
  form.add(owgt_low, "owgt_low", {360, 2160, 855, 285}).container = &optowgt;
  form.add(owlbl[1], "owlbl(1)", {1320, 2205, 240, 195}).container = &optowgt;
  owlbl[1].caption = "to";
  form.add(owgt_high, "owgt_high", {1560, 2160, 855, 285}).container = &optowgt;
  form.add(owlbl[0], "owlbl(0)", {0, 2640, 3015, 195}).container = &optowgt;
  owlbl[0].caption = "Working sim 1 of 11...";
  owlbl[0].align = common::Align::center;

  form.add(Label29, "Label29", {120, 3480, 3135, 195}).container = &optomot;
  Label29.caption = "In which burn should this data be used?";
  Label29.align = common::Align::center;
  form.add(Opt_burn1, "Opt_burn1", {360, 3720, 915, 255}).container = &optomot;
  Opt_burn1.caption = "Burn 1";
  Opt_burn1.value = true;
  form.add(Opt_burn2, "Opt_burn2", {1320, 3720, 915, 255}).container = &optomot;
  Opt_burn2.caption = "Burn 2";
  form.add(Opt_burn3, "Opt_burn3", {2280, 3720, 915, 255}).container = &optomot;
  Opt_burn3.caption = "Burn 3";
  form.add(button_go, "button_go", {1200, 4140, 975, 435}).container = &optomot;
  button_go.caption = "&Go";

  form.add(List1, "List1", {120, 4800, 9255, 1500});
  List1.visible = false;
  List1.font = {"Courier New", 9.75, false};
  List1.back_color = common::kWhite;
  List1.fore_color = common::kBlack;
}

}  // namespace zeniloft
