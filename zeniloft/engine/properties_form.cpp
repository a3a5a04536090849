/*
 * Builds the properties dialog with its three tabs and moves simulation settings between it and a
 * State. The constructor lays out the controls and their starting choices. propform_load and
 * propform_activate write the State's numbers into the text boxes, and propform_close parses the
 * boxes back into the State and hides the form. Neither load nor activate touches the check boxes
 * or option buttons, so those keep whatever was last chosen.
 */
#include "zeniloft/engine/properties_form.h"

#include <cmath>

#include "common/errors.h"
#include "common/format.h"
#include "zeniloft/engine/flight_display.h"
#include "zeniloft/units_files/units.h"

namespace zeniloft {

namespace {

// The values are positions in SSTab1.tab_captions, so reordering the tabs means changing both
// together.
enum Page { kDragPage = 0, kStagesPage = 1, kConstantsPage = 2 };

void on_page(common::Control& c, common::Control& tab, int page) {
  c.container = &tab;
  c.tab_page = page;
}

}  // namespace

PropertiesForm::PropertiesForm() {
  name = "propform";
  caption = "Simulation Properties";
  rect = {0, 0, 4890, 4545};
  key_preview = true;

  add(SSTab1, "SSTab1", {120, 120, 4575, 3855});
  SSTab1.tab_captions = {"Drag", "Stages", "Constants"};

  add(check_dens, "check_dens", {240, 480, 4095, 255});
  check_dens.caption = "Reduce air density as altitude increases";
  check_dens.value = 1;
  add(check_mach, "check_mach", {240, 1200, 4095, 255});
  check_mach.caption = "Ramp up Cd while passing Mach 1";
  check_mach.value = 1;
  add(elevation, "elevation", {2880, 2040, 855, 285});
  elevation.text = "0";
  add(elevlbl, "elevlbl", {3840, 2085, 615, 195});
  elevlbl.caption = "meters";
  add(base_drag, "base_drag", {2880, 2880, 855, 285});
  base_drag.text = "0.92";
  for (common::Control* c : std::initializer_list<common::Control*>{&check_dens, &check_mach, &elevation,
                                                                    &elevlbl, &base_drag})
    on_page(*c, SSTab1, kDragPage);

  add(frame_burn, "frame_burn", {240, 480, 4095, 1335});
  add(frame_sep, "frame_sep", {240, 2040, 4095, 975});
  on_page(frame_burn, SSTab1, kStagesPage);
  on_page(frame_sep, SSTab1, kStagesPage);
  struct Option {
    common::OptionButton* button;
    const char* name;
    const char* caption;
    common::Frame* frame;
    int top;
  };
  // These buttons have a frame as container, not the tab, so they get no page of their own. Each
  // top counts from the frame's edge, which is why 240 and 600 occur in both groups.
  const Option options[] = {
      {&radio_b1, "radio_b1", "Burn 1-2-3 as separate stages", &frame_burn, 240},
      {&radio_b2, "radio_b2", "Burn 1 && 2 at liftoff and stage #3", &frame_burn, 600},
      {&radio_b3, "radio_b3", "Burn 1-2-3 all at liftoff (cluster)", &frame_burn, 960},
      {&radio_s1, "radio_s1", "Stages separate at ignition", &frame_sep, 240},
      {&radio_s2, "radio_s2", "Stages drag separate at burnout", &frame_sep, 600},
  };
  for (const Option& o : options) {
    add(*o.button, o.name, {120, o.top, 3855, 255});
    o.button->caption = o.caption;
    o.button->container = o.frame;
  }
  // One button in each frame starts selected, so burn_mode() and stage_sep() both read 1 on a new
  // form.
  radio_b1.value = true;
  radio_s1.value = true;

  struct Constant {
    common::TextBox* box;
    const char* name;
    int top;
  };
  // The boxes get no starting text here; propform_load and propform_activate fill them from the
  // State.
  const Constant constants[] = {{&const_gas, "const_gas", 720}, {&const_mach, "const_mach", 1440},
                                {&const_g, "const_g", 2160}};
  for (const Constant& c : constants) {
    add(*c.box, c.name, {2520, c.top, 855, 285});
    on_page(*c.box, SSTab1, kConstantsPage);
  }

  struct Fixed {
    const char* caption;
    common::Rect r;
    int page;
  };
  static const Fixed kFixed[] = {
      {"(standard aeronautical table values)", {480, 780, 3855, 195}, kDragPage},
      {"(max 2x Cd at Mach 1, normal by Mach 3", {480, 1500, 3855, 195}, kDragPage},
      {"Elevation of launch site above sea level:", {240, 1800, 4095, 195}, kDragPage},
      {"Base drag:", {240, 2640, 2535, 195}, kDragPage},
      {"When under thrust multiply Cd by:", {240, 2925, 2535, 195}, kDragPage},
      {"Gas Constant for air density calc:", {240, 480, 4095, 195}, kConstantsPage},
      {"Newton M/Kg deg(K)", {3480, 765, 1095, 195}, kConstantsPage},
      {"Speed of Sound:", {240, 1200, 4095, 195}, kConstantsPage},
      {"meters/sec", {3480, 1485, 1095, 195}, kConstantsPage},
      {"Gravitational Acceleration:", {240, 1920, 4095, 195}, kConstantsPage},
      {"meters/sec^2", {3480, 2205, 1095, 195}, kConstantsPage},
  };
  // The loop below indexes labels_ by position in kFixed, so a caption added without a matching
  // label stops the build instead of running past the array.
  static_assert(sizeof kFixed / sizeof kFixed[0] == sizeof labels_ / sizeof labels_[0], "one label per caption");
  for (std::size_t i = 0; i < sizeof kFixed / sizeof kFixed[0]; ++i) {
    add(labels_[i], "label_" + std::to_string(i), kFixed[i].r);
    labels_[i].caption = kFixed[i].caption;
    on_page(labels_[i], SSTab1, kFixed[i].page);
  }
}

// Falls back to 1 when neither of the other two buttons is set, so the result stays within 1 to 3
// even with nothing selected.
int16_t PropertiesForm::burn_mode() const {
  if (radio_b2.value) return 2;
  if (radio_b3.value) return 3;
  return 1;
}

int16_t PropertiesForm::stage_sep() const { return radio_s2.value ? 2 : 1; }

// Writes all three buttons, so an earlier choice is cleared. A mode outside 1 to 3 leaves none
// selected, which burn_mode() then reports as 1.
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
  form.base_drag.text = common::float_to_text(state.sim.base_drag);
  form.elevlbl.caption = (state.units == kMetric || state.units == kSmallMetric) ? "meters" : "feet";
  form.elevation.text = common::float_to_text(state.sim.elevation);
  form.const_gas.text = common::float_to_text(state.const_gas);
  form.const_mach.text = common::float_to_text(state.const_mach);
  form.const_g.text = common::float_to_text(state.const_g);
}

// Replaces the text of all five boxes on each call, so typing not yet stored by propform_close is
// lost.
void propform_activate(PropertiesForm& form, const State& state) {
  form.base_drag.text = common::float_to_text(state.sim.base_drag);
  if (state.units == kMetric || state.units == kSmallMetric) {
    form.elevlbl.caption = "meters";
    form.elevation.text = common::format_number(state.sim.elevation, "0.0");
  } else {
    form.elevlbl.caption = "feet";
    form.elevation.text = whole_feet_text(state.sim.elevation);
  }
  form.const_gas.text = common::float_to_text(state.const_gas);
  form.const_mach.text = common::float_to_text(state.const_mach);
  form.const_g.text = common::float_to_text(state.const_g);
}

int propform_close(PropertiesForm& form, State& state) {
  try {
    // A ticked box is stored as -1, not 1, so compare these fields with zero.
    state.sim.check_mach = form.check_mach.value ? -1 : 0;
    state.sim.check_dens = form.check_dens.value ? -1 : 0;
    state.sim.base_drag = common::to_single(common::text_to_number(form.base_drag.text));
    // The fields are stored one by one: if a text fails to convert, those assigned before it keep
    // their new values and the later ones their old.
    double elevation = common::text_to_number(form.elevation.text);
    // The State holds metres, so an entry of 1000 ft is stored as about 304.8.
    if (is_english(state.units)) elevation *= kMetersPerFoot;
    state.sim.elevation = common::to_single(elevation);
    state.sim.stage_sep = form.stage_sep();
    state.sim.burn_mode = form.burn_mode();
    // Unless modified is 1, the three constant boxes are not even parsed, so their text can
    // neither change the State nor raise an error.
    if (state.modified == 1) {
      state.const_gas = common::to_single(common::text_to_number(form.const_gas.text));
      state.const_g = common::to_single(common::text_to_number(form.const_g.text));
      state.const_mach = common::to_single(common::text_to_number(form.const_mach.text));
      // Both limits follow from the const_mach stored just above and must be recomputed whenever
      // it changes: 340 gives 272 and 1020.
      state.mach_lo = common::to_single(static_cast<double>(state.const_mach) * 0.8);
      state.mach_hi = common::to_single(static_cast<double>(state.const_mach) * 3.0);
    }
  } catch (const common::RuntimeError& e) {
    // The dialog closes on a conversion error too; the caller learns of it only from the returned
    // error number, where 0 means success.
    form.hide();
    return e.number();
  }
  form.hide();
  return 0;
}

}  // namespace zeniloft
