// SPDX-License-Identifier: GPL-3.0-or-later
#include "pivara/stability.h"

#include <cmath>

#include "common/format.h"
#include "common/number_text.h"
#include "common/text.h"

namespace pivara {

// Turns a CP, a CG and a body diameter into a margin in calibres, and that margin into a
// two-decimal caption and a one-word verdict, keeping no state between calls.
const char* const kMarginMessage =
    "Static margin = (CP - CG) / largest body diameter, in calibres.\n"
    "Below 0: unstable, the CG is behind the CP.\n"
    "0 to 1: marginal; add nose weight to move the CG forward.\n"
    "1 to 3: stable.\n"
    "Above 3: overstable; it will weathercock into the wind.";

std::optional<double> static_margin(double cp, double cg, double diameter) {
  if (!std::isfinite(cp) || !std::isfinite(cg) || !std::isfinite(diameter) || !(diameter > 0))
    return std::nullopt;
  const double margin = (cp - cg) / diameter;
  // Finite figures can still overflow in the division: 1e10 over a diameter of 1e-300 gives
  // infinity.
  if (!std::isfinite(margin)) return std::nullopt;
  return margin;
}

const char* stability_verdict(double calibres) {
  // The tests run upward, so each needs only its upper bound: exactly 1 and exactly 3 are both
  // stable.
  if (calibres < 0) return "unstable";
  if (calibres < 1) return "marginal";
  if (calibres <= 3) return "stable";
  return "overstable";
}

std::string margin_caption(double calibres) { return common::fixed_text(calibres, 2) + " cal"; }

std::optional<double> cg_from_text(const std::string& text) {
  if (common::trim(text).empty()) return std::nullopt;
  const double value = common::leading_digits_value(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pivara
