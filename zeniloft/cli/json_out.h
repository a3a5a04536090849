// Small JSON output helpers shared by the subcommands.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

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

inline std::string json_string(const std::string& s) { return "\"" + common::json_escape(s) + "\""; }

// The message boxes a run showed, as [{"title": ..., "text": ...}, ...].
inline std::string json_messages(const common::ScriptedPlatform& platform, std::size_t from = 0) {
  std::string s = "[";
  for (std::size_t i = from; i < platform.messages.size(); ++i) {
    if (i > from) s += ", ";
    s += "{\"title\": " + json_string(platform.messages[i].title) + ", \"text\": " +
         json_string(platform.messages[i].text) + "}";
  }
  return s + "]";
}

}  // namespace zeniloft::cli
