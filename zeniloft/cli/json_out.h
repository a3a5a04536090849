// SPDX-License-Identifier: GPL-3.0-or-later
// Small JSON output helpers shared by the subcommands.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/report.h"
#include "common/scripted_platform.h"

namespace zeniloft::cli {

// A real with 9 significant digits (enough to give back any 32-bit real exactly);
// null for a value JSON cannot hold.
inline std::string json_real(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  return std::string(buf, r.ptr);
}

inline std::string json_string(const std::string& s) {
  return "\"" + common::json_escape(s) + "\"";
}

// The message boxes a run showed, as [{"title": ..., "text": ...}, ...].
inline std::string json_messages(const common::ScriptedPlatform& platform, std::size_t from = 0) {
  std::string s = "[";
  for (std::size_t i = from; i < platform.messages.size(); ++i) {
    if (i > from) s += ", ";
    s += "{\"title\": " + json_string(platform.messages[i].title) +
         ", \"text\": " + json_string(platform.messages[i].text) + "}";
  }
  return s + "]";
}

// The faults a tool collected from the headless procedures, written as json_messages
// writes the message boxes of a run.
struct CollectedFaults : common::Report {
  std::vector<common::Fault> faults;
  void fault(const common::Fault& f) override { faults.push_back(f); }
};

inline std::string json_messages(const std::vector<common::Fault>& faults) {
  std::string s = "[";
  for (std::size_t i = 0; i < faults.size(); ++i) {
    if (i > 0) s += ", ";
    s += "{\"title\": " + json_string(faults[i].title) +
         ", \"text\": " + json_string(faults[i].text) + "}";
  }
  return s + "]";
}

}  // namespace zeniloft::cli
