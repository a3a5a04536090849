// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/properties_form.h"

#include <cmath>
#include <initializer_list>

#include "common/errors.h"
#include "common/format.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

namespace {

void on_page(common::Control& c, common::Control& tab, int page) {
  c.container = &tab;
  c.tab_page = page;
}

// What Enter and the close box read from a box: the leading number as a 32-bit real.
float box_number(const common::TextBox& box) {
  return common::to_single(common::text_to_number(box.text));
}

// The elevation box holds feet in the English systems and metres otherwise; the state
// keeps metres.
float box_elevation_m(const common::TextBox& box, MeasureSystem units) {
  double value = common::text_to_number(box.text);
  if (is_english(units)) value *= kMetersPerFoot;
  return common::to_single(value);
}

}  // namespace

PropertiesForm::PropertiesForm() {
  name = "propform";
  caption = "Simulation Properties";
  rect = {0, 0, 4890, 4545};
  key_preview = true;
  control_box = true;  // closed with its close box; no minimize or maximize button

  add(SSTab1, "SSTab1", {120, 120, 4575, 3855});
  SSTab1.tab_captions = {"Drag", "Stages", "Constants"};

  // --- Drag page: two options, each with its note below, then the two numbers, each
  // under its heading with its box on the line after.
  add(check_dens, "check_dens", {240, 600, 4095, 255});
  check_dens.caption = "Reduce air density as altitude increases";
  check_dens.value = 1;
  add(labels_[0], "label_dens", {510, 870, 3825, 195});
  labels_[0].caption = "(standard aeronautical table values)";
  add(check_mach, "check_mach", {240, 1260, 4095, 255});
  check_mach.caption = "Ramp up Cd while passing Mach 1";
  check_mach.value = 1;
  add(labels_[1], "label_mach", {510, 1530, 3825, 195});
  labels_[1].caption = "(max 2x Cd at Mach 1, normal by Mach 3";
  add(labels_[2], "label_elevation", {240, 2010, 4095, 195});
  labels_[2].caption = "Elevation of launch site above sea level:";
  add(elevation, "elevation", {240, 2280, 1095, 285});
  elevation.text = "0";
  add(elevlbl, "elevlbl", {1440, 2325, 1095, 195});
  elevlbl.caption = "meters";
  add(labels_[3], "label_base_drag", {240, 2820, 4095, 195});
  labels_[3].caption = "Base drag:";
  add(labels_[4], "label_multiply", {240, 3135, 2655, 195});
  labels_[4].caption = "When under thrust multiply Cd by:";
  add(base_drag, "base_drag", {2940, 3090, 855, 285});
  base_drag.text = "0.92";
  for (common::Control* c : std::initializer_list<common::Control*>{
           &check_dens, &labels_[0], &check_mach, &labels_[1], &labels_[2], &elevation, &elevlbl,
           &labels_[3], &labels_[4], &base_drag})
    on_page(*c, SSTab1, kDragPage);

  // --- Stages page: the burn arrangement and the staging option, one frame each.
  add(frame_burn, "frame_burn", {240, 540, 4095, 1395});
  add(frame_sep, "frame_sep", {240, 2100, 4095, 1035});
  on_page(frame_burn, SSTab1, kStagesPage);
  on_page(frame_sep, SSTab1, kStagesPage);
  struct Option {
    common::OptionButton* button;
    const char* name;
    const char* caption;  // "&&" shows one ampersand
    common::Frame* frame;
    int top;
  };
  const Option options[] = {
      {&radio_b1, "radio_b1", "Burn 1-2-3 as separate stages", &frame_burn, 300},
      {&radio_b2, "radio_b2", "Burn 1 && 2 at liftoff and stage #3", &frame_burn, 660},
      {&radio_b3, "radio_b3", "Burn 1-2-3 all at liftoff (cluster)", &frame_burn, 1020},
      {&radio_s1, "radio_s1", "Stages separate at ignition", &frame_sep, 300},
      {&radio_s2, "radio_s2", "Stages drag separate at burnout", &frame_sep, 660},
  };
  for (const Option& o : options) {
    add(*o.button, o.name, {180, o.top, 3795, 255});
    o.button->caption = o.caption;
    o.button->container = o.frame;
  }
  radio_b1.value = true;
  radio_s1.value = true;

  // --- Constants page: each constant under its heading, its unit after the box.
  struct Constant {
    common::TextBox* box;
    const char* name;
    const char* heading;
    const char* unit;
    int top;
  };
  const Constant constants[] = {
      {&const_gas, "const_gas", "Gas Constant for air density calc:", "Newton M/Kg deg(K)", 600},
      {&const_mach, "const_mach", "Speed of Sound:", "meters/sec", 1470},
      {&const_g, "const_g", "Gravitational Acceleration:", "meters/sec^2", 2340},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const Constant& c = constants[i];
    common::Label& heading = labels_[5 + 2 * i];
    common::Label& unit = labels_[6 + 2 * i];
    add(heading, std::string("label_") + c.name, {240, c.top, 4095, 195});
    heading.caption = c.heading;
    add(*c.box, c.name, {240, c.top + 270, 1095, 285});
    add(unit, std::string("unit_") + c.name, {1440, c.top + 315, 2895, 195});
    unit.caption = c.unit;
    for (common::Control* ctl : std::initializer_list<common::Control*>{&heading, c.box, &unit})
      on_page(*ctl, SSTab1, kConstantsPage);
  }

  // The pages lie on the dialog's own light grey, so their labels show it through.
  for (common::Label& l : labels_) l.transparent = true;
  elevlbl.transparent = true;
  // Tab order: page by page, top to bottom, as created.
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i]->tab_index = static_cast<int>(i);
}

int16_t PropertiesForm::burn_mode() const {
  if (radio_b2.value) return 2;
  if (radio_b3.value) return 3;
  return 1;
}

int16_t PropertiesForm::stage_sep() const { return radio_s2.value ? 2 : 1; }

void PropertiesForm::select_burn_mode(int mode) {
  radio_b1.value = mode == 1;
  radio_b2.value = mode == 2;
  radio_b3.value = mode == 3;
}

void PropertiesForm::select_stage_sep(int sep) {
  radio_s1.value = sep == 1;
  radio_s2.value = sep == 2;
}

std::string whole_feet_text(float elevation_m) {
  const double feet = std::floor(static_cast<double>(elevation_m) * kFeetPerMeter);
  return common::double_to_text(feet);
}

void propform_load(PropertiesForm& form, const State& state) {
  form.loaded = true;
  form.base_drag.text = common::float_to_text(state.sim.base_drag);
  form.elevlbl.caption = elevation_unit_label(state.units);
  form.elevation.text = common::float_to_text(state.sim.elevation);
  form.const_gas.text = common::float_to_text(state.const_gas);
  form.const_mach.text = common::float_to_text(state.const_mach);
  form.const_g.text = common::float_to_text(state.const_g);
}

void propform_activate(PropertiesForm& form, const State& state) {
  form.base_drag.text = common::float_to_text(state.sim.base_drag);
  // Feet only in the two English systems, the same test Enter and the close box use
  // to convert back: a system number outside the four (a damaged file) shows metres,
  // so showing and closing the dialog never rescales the stored height.
  form.elevlbl.caption = elevation_unit_label(state.units);
  form.elevation.text = is_english(state.units) ? whole_feet_text(state.sim.elevation)
                                                : common::format_number(state.sim.elevation, "0.0");
  form.const_gas.text = common::float_to_text(state.const_gas);
  form.const_mach.text = common::float_to_text(state.const_mach);
  form.const_g.text = common::float_to_text(state.const_g);
}

bool number_box_key(int& key) {
  const bool enter = key == 13;
  const bool passes = (key >= '0' && key <= '9') || key == '.' || key == 8;
  if (!passes) key = 0;
  return enter;
}

// An empty box keeps the stored value, but the limits hold for whatever is stored (a
// base drag of 0 from closing the dialog, a negative height from a file).
void elevation_enter(const PropertiesForm& form, State& state) {
  if (!form.elevation.text.empty())
    state.sim.elevation = box_elevation_m(form.elevation, state.units);
  if (!(state.sim.elevation >= 0.0f)) state.sim.elevation = 0.0f;
}

void base_drag_enter(const PropertiesForm& form, State& state) {
  if (!form.base_drag.text.empty()) state.sim.base_drag = box_number(form.base_drag);
  if (state.sim.base_drag == 0.0f) state.sim.base_drag = 0.92f;
  if (state.sim.base_drag > 1.0f) state.sim.base_drag = 1.0f;
}

int propform_close(PropertiesForm& form, State& state) {
  SimRecord& sim = state.sim;
  try {
    const float base_drag = box_number(form.base_drag);
    const float elevation = box_elevation_m(form.elevation, state.units);
    const bool take_constants = state.modified == 1;
    float gas = state.const_gas, g = state.const_g, mach = state.const_mach;
    float mach_lo = state.mach_lo, mach_hi = state.mach_hi;
    if (take_constants) {
      gas = box_number(form.const_gas);
      g = box_number(form.const_g);
      mach = box_number(form.const_mach);
      mach_lo = common::to_single(static_cast<double>(mach) * 0.8);
      mach_hi = common::to_single(static_cast<double>(mach) * 3.0);
    }
    sim.check_mach = form.check_mach.value ? -1 : 0;
    sim.check_dens = form.check_dens.value ? -1 : 0;
    sim.base_drag = base_drag;
    sim.elevation = elevation;
    sim.stage_sep = form.stage_sep();
    sim.burn_mode = form.burn_mode();
    state.const_gas = gas;
    state.const_g = g;
    state.const_mach = mach;
    state.mach_lo = mach_lo;
    state.mach_hi = mach_hi;
  } catch (const common::RuntimeError& e) {
    return e.number();
  }
  form.hide();
  return 0;
}

}  // namespace zeniloft
