// SPDX-License-Identifier: GPL-3.0-or-later
// The static stability margin: how far the centre of pressure lies behind the centre
// of gravity, in calibres (largest body diameters), and the plain verdict on it.
//
//   margin = (CP - CG) / D, CP and CG measured from the nose tip, D the largest body
//   diameter, all in the design's length unit.
//
// Below 0 the rocket is unstable (the CP is ahead of the CG); from 0 to 1 calibre it
// is marginal; 1 to 3 is stable; above 3 it is overstable and turns into the wind.
#pragma once

#include <optional>
#include <string>

namespace pivara {

// The margin in calibres; none when the diameter is not a positive number or a
// figure is not finite.
std::optional<double> static_margin(double cp, double cg, double diameter);

// The verdict on a margin, one word that fits under the margin in the window:
// "unstable" below 0, "marginal" below 1, "stable" up to 3, "overstable" above.
const char* stability_verdict(double calibres);

// What a click on the margin's caption explains.
extern const char* const kMarginMessage;

// The margin as the window shows it: "1.62 cal".
std::string margin_caption(double calibres);

// The CG box's text as a value: none when it is blank, else its leading-digits value
// (the rule of the other input fields).
std::optional<double> cg_from_text(const std::string& text);

}  // namespace pivara
