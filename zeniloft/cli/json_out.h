// SPDX-License-Identifier: GPL-3.0-or-later
// Small JSON output helpers shared by the subcommands.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/json.h"
#include "common/report.h"
#include "common/scripted_platform.h"

namespace zeniloft::cli {

using common::json_real;
using common::json_string;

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
