// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation-properties dialog (propform) as a headless form: drag options,
// launch-site elevation, burn arrangement, staging and the physical constants, and the
// procedures that fill it from the state block and take its values back.
#pragma once

#include <array>
#include <string>

#include "common/forms.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

class PropertiesForm : public common::Form {
 public:
  PropertiesForm();

  // The pages of SSTab1.
  enum Page { kDragPage = 0, kStagesPage = 1, kConstantsPage = 2 };

  common::Frame SSTab1;  // pages "Drag", "Stages", "Constants"
  // Drag page
  common::CheckBox check_dens, check_mach;
  common::TextBox elevation, base_drag;
  common::Label elevlbl;  // "feet" or "meters"
  // Stages page
  common::Frame frame_burn, frame_sep;
  common::OptionButton radio_b1, radio_b2, radio_b3, radio_s1, radio_s2;
  // Constants page
  common::TextBox const_gas, const_mach, const_g;

  // The five boxes that take numbers.
  std::array<common::TextBox*, 5> number_boxes() {
    return {&elevation, &base_drag, &const_gas, &const_mach, &const_g};
  }

  // The burn arrangement and staging option selected (1..3 and 1..2).
  int16_t burn_mode() const;
  int16_t stage_sep() const;
  void select_burn_mode(int mode);  // a mode outside 1..3 selects none
  void select_stage_sep(int sep);   // a value outside 1..2 selects none

 private:
  common::Label labels_[11];
};

// The elevation box in the English systems: the metres kept in the state shown as
// whole feet, rounded down ("999" for 304.8 m).
std::string whole_feet_text(float elevation_m);

// Creation of the dialog: boxes filled from the state as shortest texts. The dialog
// counts as loaded from then on, so showing it later runs no second Load.
void propform_load(PropertiesForm& form, const State& state);
// Each time it is shown: base drag, elevation (whole feet or "0.0" metres) and constants.
void propform_activate(PropertiesForm& form, const State& state);

// The key filter of the five number boxes: digits, "." and Backspace pass; Enter and
// every other character are swallowed (key becomes 0). Returns whether it was Enter.
bool number_box_key(int& key);

// Enter in `elevation`: a box that is not empty sets `sim.elevation` (typed in feet in
// the English systems, kept in metres); a negative result becomes 0. Enter in
// `base_drag`: a box that is not empty sets `sim.base_drag`, 0 becoming 0.92 and
// anything above 1 becoming 1; the box keeps what was typed. Both raise
// common::RuntimeError 6 for a number too large for its field, leaving `sim` as it was.
void elevation_enter(const PropertiesForm& form, State& state);
void base_drag_enter(const PropertiesForm& form, State& state);

// The close box: the options go into `sim`; the constants are taken when any key was
// pressed (`modified`), with the Mach ramp limits following the speed of sound, and the
// dialog is hidden (it stays loaded). Every number is read before anything is stored:
// a value too large for its field stores nothing, leaves the dialog shown and returns
// its error number (the caller reports it as "Properties Error"); otherwise returns 0.
int propform_close(PropertiesForm& form, State& state);

}  // namespace zeniloft
