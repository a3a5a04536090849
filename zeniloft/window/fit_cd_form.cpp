// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/fit_cd_form.h"

#include <cmath>

#include "common/files.h"
#include "common/number_text.h"
#include "common/text.h"
#include "orvplot/altimeter_log.h"
#include "orvplot/flight_stats.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

namespace {

// Takes metres and converts only for display, to one decimal: 100 m reads "100.0 m" or "328.1 ft".
std::string height_text(double m, bool feet) {
  return common::fixed_text(feet ? m / kMetersPerFoot : m, 1) + (feet ? " ft" : " m");
}

// The Cd as the dialog shows it and puts it into the box: five decimals move no apogee
// measurably.
std::string cd_text(double cd) { return common::fixed_text(cd, 5); }

}  // namespace

FitCdForm::FitCdForm() {
  name = "fitcdform";
  caption = "Fit Cd to a Flight";
  rect = {0, 0, 6120, 4440};
  key_preview = false;
  control_box = true;

  add(labels_[0], "label_apogee", {240, 285, 1695, 255});
  labels_[0].caption = "Measured &apogee:";
  add(apogee, "apogee", {1980, 240, 1095, 285});
  add(frame_unit, "frame_unit", {3240, 120, 1620, 465});
  // Positions of controls in a frame count from the frame's corner: 120 here plus the frame's 3240
  // puts the button 3360 from the form's left edge.
  add(unit_m, "unit_m", {120, 165, 615, 255});
  unit_m.caption = "&m";
  unit_m.container = &frame_unit;
  unit_m.value = true;
  add(unit_ft, "unit_ft", {780, 165, 615, 255});
  unit_ft.caption = "f&t";
  unit_ft.container = &frame_unit;
  add(button_log, "button_log", {240, 720, 1695, 375});
  button_log.caption = "From a &log...";
  add(log_name, "log_name", {1980, 780, 3900, 255});
  add(labels_[1], "label_burn", {240, 1305, 1695, 255});
  labels_[1].caption = "Fit the Cd of:";
  add(burn, "burn", {1980, 1260, 2295, 315});
  add(button_fit, "button_fit", {4440, 1230, 1095, 375});
  button_fit.caption = "&Fit";
  // Enter presses Fit, not "Use this Cd", so the key alone cannot change the window's Cd.
  button_fit.is_default = true;
  add(result, "result", {240, 1800, 5640, 1500});
  result.word_wrap = true;
  result.border = true;
  add(button_use, "button_use", {2760, 3540, 1695, 375});
  button_use.caption = "&Use this Cd";
  button_use.enabled = false;
  add(button_cancel, "button_cancel", {4560, 3540, 1095, 375});
  button_cancel.caption = "Cancel";
  button_cancel.is_cancel = true;
}

// Builds the list lines and form.burns side by side: entry i of burns is the burn behind line i.
// Captions "C6", "" and "A8" give the lines "Burn 1: C6" and "Burn 3: A8", with burns holding 0
// and 2.
void fitform_show(FitCdForm& form, const std::vector<std::string>& motor_captions, int burn_mode,
                  MeasureSystem units) {
  form.burn.clear();
  form.burns.clear();
  int last = -1;
  for (std::size_t b = 0; b < motor_captions.size(); ++b) {
    const std::string motor = common::trim(motor_captions[b]);
    if (motor.empty()) continue;
    last = static_cast<int>(b);
    form.burns.push_back(last);
    form.burn.add_item("Burn " + std::to_string(b + 1) + ": " + common::escape_controls(motor));
  }
  if (last >= 0) {
    // A burn mode outside 1 to 3 is treated as mode 1 before it is turned into the enumeration.
    const int mode = burn_mode >= 1 && burn_mode <= 3 ? burn_mode : 1;
    const int apogee_burn = apogee_burn_of(burn_mode_of(mode), last);
    for (std::size_t i = 0; i < form.burns.size(); ++i)
      if (form.burns[i] == apogee_burn) form.burn.list_index = static_cast<int>(i);
    // The burn that should reach apogee may have no motor and so no line. With burns 0 and 2
    // listed and burn 1 wanted, the last line, burn 2, is chosen. The list has at least one line
    // here because last is not negative.
    if (form.burn.list_index < 0) form.burn.list_index = static_cast<int>(form.burns.size()) - 1;
    form.burn.text = form.burn.items[static_cast<std::size_t>(form.burn.list_index)];
  }
  // An apogee kept from the last showing keeps its unit; an empty box takes the window's.
  if (common::trim(form.apogee.text).empty()) {
    const bool feet = is_english(units);
    form.unit_ft.value = feet;
    form.unit_m.value = !feet;
  }
  // A fit from an earlier showing may rest on motors or inputs changed since, so it is dropped
  // even though the apogee is kept.
  form.result.caption.clear();
  form.fit.reset();
  form.button_use.enabled = false;
}

int chosen_burn(const FitCdForm& form) {
  const int i = form.burn.list_index;
  if (i < 0 || static_cast<std::size_t>(i) >= form.burns.size()) return -1;
  return form.burns[static_cast<std::size_t>(i)];
}

// Fills exactly one of the two fields: meters for a usable apogee, or problem with the reason, so
// callers need test only meters.
MeasuredApogee measured_apogee(const FitCdForm& form) {
  MeasuredApogee a;
  const std::string text = common::trim(form.apogee.text);
  if (text.empty()) {
    a.problem = "Type the apogee measured in flight, or read it from an altimeter log.";
    return a;
  }
  const std::optional<double> value = common::parse_double(text);
  if (!value) {
    a.problem = "\"" + common::escape_controls(text) +
                "\" is not a number: type the measured apogee as a plain number such as 152.4.";
    return a;
  }
  const bool feet = form.unit_ft.value;
  // Everything after this line works in metres: 500 typed with feet chosen becomes 152.4.
  const double m = *value * (feet ? kMetersPerFoot : 1.0);
  // Written as a negated comparison so that a value that is not a number is rejected along with
  // zero and negatives; isfinite turns away infinity.
  if (!(m > 0.0) || !std::isfinite(m)) {
    a.problem = "The measured apogee must be above 0.";
    return a;
  }
  // The limit itself is still accepted, and it is compared in metres whichever unit was typed.
  if (m > kHighestMeasuredApogeeM) {
    a.problem = text + (feet ? " ft" : " m") +
                " is beyond any model rocket's reach: the highest apogee taken is 1000 km "
                "(3280840 ft).";
    return a;
  }
  a.meters = m;
  return a;
}

// Sets said on each path, for success as for failure; meters is set only when the log gives an
// apogee above zero. Text taken from the file or its name goes through escape_controls before it
// is shown.
LogApogee log_apogee(const std::string& path) {
  LogApogee a;
  const std::string name = common::escape_controls(common::base_name(path));
  const orvplot::LogResult r = orvplot::read_altimeter_log(path);
  if (r.status != orvplot::ReadStatus::kOk) {
    a.said = name + ": " +
             (r.message.empty() ? std::string("the log cannot be read.")
                                : common::escape_controls(r.message));
    return a;
  }
  const orvplot::FlightStats s = orvplot::flight_stats(r.data);
  if (r.data.empty() || !(s.apogee_m > 0.0) || !std::isfinite(s.apogee_m)) {
    a.said = name + ": the log never climbs above the pad, so it has no apogee to fit.";
    return a;
  }
  a.meters = s.apogee_m;
  // This line gives metres even when the dialog is set to feet; the caller converts the number it
  // puts into the box.
  a.said = name + ": apogee " + height_text(s.apogee_m, false) + " at " +
           common::fixed_text(s.apogee_time_s, 2) + " s";
  // A guess of the columns is said, so a wrong one is seen before it is fitted to.
  if (!r.confident)
    a.said += " (columns taken: " + common::escape_controls(r.time_column) + ", " +
              common::escape_controls(r.altitude_column) + ")";
  return a;
}

// Burns are 0-based in the fit and shown from 1. fit.burn is the burn chosen and fit.cd_burn the
// one whose Cd was varied; when they differ, as with 1 and 0, a sentence explains why burn 1's Cd
// is fitted for burn 2.
std::string fit_result_text(const CdFit& fit, double measured_m, double old_cd, bool feet) {
  const std::string measured = height_text(measured_m, feet);
  const std::string burn = "burn " + std::to_string(fit.cd_burn + 1);
  std::string airframe;
  if (fit.cd_burn != fit.burn)
    airframe = " Burn " + std::to_string(fit.burn + 1) + " flies in burn 1's airframe: " + burn +
               "'s Cd is the one fitted.";
  switch (fit.outcome) {
    case CdFitOutcome::fitted: {
      std::string text = "Cd " + cd_text(fit.cd) + " for " + burn + " (now " + cd_text(old_cd) +
                         "): the prediction reaches " + height_text(fit.apogee_m, feet) +
                         " against the " + measured + " measured." + airframe;
      // A stage that drops off early has little effect on the apogee, so a small error in the
      // measurement shifts the fitted Cd a lot. The figure is shown without its sign, as a
      // distance.
      if (fit.lower_stage)
        text += " The fit is ill-conditioned: " + burn +
                "'s stage drops off before apogee, and 0.01 of its Cd moves the apogee by only " +
                common::fixed_text(std::fabs(fit.apogee_drop_per_hundredth_m), 2) + " m.";
      return text + " Nothing changes until \"Use this Cd\".";
    }
    // It is the measured apogee that is too high. The smallest Cd means the least drag, so if that
    // flight falls short, a larger Cd cannot do better.
    case CdFitOutcome::too_high:
      return "No Cd reaches " + measured + ": even with Cd " +
             common::fixed_text(kSmallestFitCd, 3) + " the prediction reaches only " +
             height_text(fit.apogee_m, feet) +
             ". Check the measured apogee and its unit, the motors and the weights." + airframe;
    // The opposite case: even the drag of the largest Cd tried leaves the prediction above the
    // measurement.
    case CdFitOutcome::too_low:
      return "No Cd brings the prediction down to " + measured + ": even with Cd " +
             common::fixed_text(kLargestFitCd, 0) + " it reaches " +
             height_text(fit.apogee_m, feet) +
             ". Check the measured apogee and its unit, the motors and the weights." + airframe;
    case CdFitOutcome::no_motor:
      return "Burn " + std::to_string(fit.burn + 1) + " has no motor: no Cd can be fitted.";
    case CdFitOutcome::cannot_run:
      break;
  }
  // Reached for cannot_run. apogee_m is quoted only when flew is set, since otherwise there is no
  // flown apogee to name.
  return fit.flew ? "The flight cannot run with every Cd (the nearest apogee flown is " +
                        height_text(fit.apogee_m, feet) + "): no Cd was fitted."
                  : std::string("The flight cannot run, so no Cd can be fitted.");
}

}  // namespace zeniloft
