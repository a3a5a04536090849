// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_delays.h"

#include <charconv>

#include "common/text.h"

namespace zeniloft {

// "6-10-P" gives seconds 6 and 10 with `plugged` set. Empty tokens, as in "6--10", are ignored,
// and a token must be a number to its last character, so "10s" goes to `bad`.
DelayList parse_delays(std::string_view text) {
  DelayList d;
  std::string token;
  auto flush = [&] {
    if (token.empty()) return;
    const std::string low = common::lower(token);
    int v = 0;
    auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    if (low == "p" || low == "plugged") {
      d.plugged = true;
    } else if (r.ec == std::errc() && r.ptr == token.data() + token.size() && v >= 0 &&
               v <= 32767) {
      d.seconds.push_back(v);
    } else {
      d.bad.push_back(token);
    }
    token.clear();
  };
  for (char c : text) {
    if (c == '-' || c == ',' || c == ' ' || c == '\t') {
      flush();
    } else {
      token += c;
    }
  }
  // The last token has no separator after it and would be lost without this call.
  flush();
  return d;
}

bool is_plugged(const MotorRecord& rec) {
  return common::lower(common::trim(rec.plugged)) == "plugged";
}

// The first delay is written even when 0, later zeros are skipped: 6, 10, 0 gives "6-10", or
// "6-10-P" when marked.
std::string delays_text(const MotorRecord& rec, bool plugged_mark) {
  std::string d = std::to_string(rec.delays[0]);
  for (std::size_t k = 1; k < rec.delays.size(); ++k) {
    if (rec.delays[k] != 0) d += "-" + std::to_string(rec.delays[k]);
  }
  if (!plugged_mark || !is_plugged(rec)) return d;
  return d == "0" ? "P" : d + "-P";
}

}  // namespace zeniloft
