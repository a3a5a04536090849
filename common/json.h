// SPDX-License-Identifier: GPL-3.0-or-later
// JSON values as the command-line tools print them.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

#include "common/scripted_platform.h"  // json_escape

namespace common {

// A real with 9 significant digits (enough to give back any 32-bit real exactly);
// null for a value JSON cannot hold.
inline std::string json_real(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  return std::string(buf, r.ptr);
}

inline std::string json_string(const std::string& s) { return "\"" + json_escape(s) + "\""; }

}  // namespace common
