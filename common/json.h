// SPDX-License-Identifier: GPL-3.0-or-later
// JSON values as the command-line tools print them.
#pragma once

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/scripted_platform.h"  // json_escape

namespace common {

// A real with 9 significant digits (enough to give back any 32-bit real exactly);
// null for a value JSON cannot hold.
inline std::string json_real(double v) {
  if (!std::isfinite(v)) return "null";
  return significant_text(v, 9);
}

inline std::string json_string(const std::string& s) { return "\"" + json_escape(s) + "\""; }

}  // namespace common
