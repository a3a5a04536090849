// SPDX-License-Identifier: GPL-3.0-or-later
// The "Fit Cd to a flight" dialog as a headless form: the apogee measured in flight
// (typed in metres or feet, or read from an altimeter log), the burn whose Cd is
// fitted, and the Cd and prediction the fit finds, shown before anything changes. The
// procedures here fill it and read it; the handlers are in fit_cd_dialog.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/forms.h"
#include "zeniloft/core/flight/cd_fit.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

class MainForm;

class FitCdForm : public common::Form {
 public:
  FitCdForm();

  common::TextBox apogee;  // the measured apogee, in the unit chosen beside it
  common::Frame frame_unit;
  common::OptionButton unit_m, unit_ft;
  common::Button button_log;  // "From a &log...": the apogee of an altimeter log
  common::Label log_name;     // the log read and what was read from it
  common::ComboBox burn;      // the burns with a motor, "Burn 2: A8"
  common::Button button_fit;  // "&Fit"
  common::Label result;       // the Cd and the prediction found, or why there is none
  common::Button button_use;  // "&Use this Cd": enabled after a fit
  common::Button button_cancel;

  // The burn (0-based) of each line of `burn`.
  std::vector<int> burns;
  // The last fit that found a Cd, and the apogee it was fitted to: what "Use this Cd"
  // puts into the window.
  std::optional<CdFit> fit;

 private:
  common::Label labels_[2];
};

// Each time the dialog is shown: the burns with a motor in the window (`motor_captions`,
// burn 1 first) listed, the burn that reaches apogee in `burn_mode` chosen, the apogee
// and its unit kept from the last showing (an empty box takes the unit of the window's
// measurement system, `units`), and no result.
void fitform_show(FitCdForm& form, const std::vector<std::string>& motor_captions, int burn_mode,
                  MeasureSystem units);

// The burn chosen (0-based), or -1 when none is.
int chosen_burn(const FitCdForm& form);

// The measured apogee in metres as the box and the unit say it, or the reason it cannot
// be fitted to, in a sentence for the user.
struct MeasuredApogee {
  std::optional<double> meters;
  std::string problem;
};
MeasuredApogee measured_apogee(const FitCdForm& form);

// The apogee of the altimeter log at `path` in metres above the pad (as orvplot reads
// it), and a line saying what was read ("PRACTICE.CSV: apogee 201.6 m at 5.75 s"); or
// the reason it cannot be read.
struct LogApogee {
  std::optional<double> meters;
  std::string said;
};
LogApogee log_apogee(const std::string& path);

// What a fit found, in words, for the result line; `feet` gives its heights in feet.
// `old_cd` is the Cd the fitted burn's box holds now.
std::string fit_result_text(const CdFit& fit, double measured_m, double old_cd, bool feet);

}  // namespace zeniloft
