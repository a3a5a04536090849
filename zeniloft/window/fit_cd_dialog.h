// SPDX-License-Identifier: GPL-3.0-or-later
// Options > "Fit Cd to a flight...": the dialog's handlers. The fit is the window's
// fit_cd (run_driver.h), the same core fit zeniloft-cli fit-cd calls, on the inputs as
// Calc reads them; the window changes only when "Use this Cd" is pressed, which types the
// Cd found into the fitted burn's Cd box as the user would (the simulation counts as
// modified). Cancel and the close box change nothing. A fault of a step is reported as
// "Fit Cd".
#pragma once

namespace zeniloft {

class Program;

// The menu command: refused while a flight runs; shows the dialog (the burns of the
// window listed) until Use or Cancel.
void menufitcd_click(Program& program);

// "From a log...": asks for an altimeter log and puts its apogee into the box (in the
// unit chosen); a log that cannot be read leaves the box as it was and says why.
void fitcd_log_click(Program& program);
// "Fit": the measured apogee and the burn chosen, fitted; the result shows the Cd and
// the prediction's apogee with it, or why no Cd can be fitted.
void fitcd_fit_click(Program& program);
// "Use this Cd": into the box of the burn whose Cd was fitted, and the dialog closes.
void fitcd_use_click(Program& program);
// Cancel, Escape and the close box: the dialog closes, nothing changes.
void fitcd_cancel_click(Program& program);
// A change of the apogee, its unit or the burn: a result found before no longer holds.
void fitcd_inputs_changed(Program& program);

}  // namespace zeniloft
