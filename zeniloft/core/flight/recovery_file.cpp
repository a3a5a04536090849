// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/recovery_file.h"

#include <cmath>
#include <map>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/number_text.h"
#include "common/text.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {
namespace {

// Turns typed lengths, speeds and times into SI numbers, and a recovery setup into the text of its
// sidecar file and back. One number-and-unit parser serves the typed values, each caller passing
// the units it accepts. The encoder writes the keys that apply to the devices in use. The decoder
// first gathers all lines into a map, so keys may come in any order after the header, and then
// builds the setup from it. A defect it finds gives a default Recovery, not a partly filled one.
struct Unit {
  const char* name;
  double factor;
};

// The number at the start of `text` times the factor of the unit after it.
std::optional<double> parse_with_units(std::string_view text, std::initializer_list<Unit> units) {
  const std::string t = common::trim(text);
  std::size_t end = 0;
  // The scan stops at the first character that is not a digit, a dot or a leading minus, so an
  // exponent is not read: "1e3" leaves "e3" as the unit, which matches nothing.
  while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' ||
                            (end == 0 && t[end] == '-')))
    ++end;
  const std::optional<double> number = common::parse_double(std::string_view(t).substr(0, end));
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const std::string unit = common::lower(common::trim(std::string_view(t).substr(end)));
  if (unit.empty()) return *number;
  // The typed unit is already in lower case, so names in the tables must be too. "45 CM" becomes
  // 45 * 0.01 = 0.45.
  for (const Unit& u : units)
    if (unit == u.name) return *number * u.factor;
  return std::nullopt;
}

const char* kind_name(DeviceKind k) {
  switch (k) {
    case DeviceKind::parachute:
      return "parachute";
    case DeviceKind::streamer:
      return "streamer";
    case DeviceKind::none:
      break;
  }
  return "none";
}

}  // namespace

std::optional<double> parse_length(std::string_view text) {
  return parse_with_units(text, {{"m", 1.0},
                                 {"cm", 0.01},
                                 {"mm", 0.001},
                                 {"in", kMetersPerFoot / 12.0},
                                 {"ft", kMetersPerFoot}});
}

std::optional<double> parse_speed(std::string_view text) {
  // Each factor is meters per hour over 3600 seconds, so 36 km/h gives 10 m/s.
  return parse_with_units(text, {{"m/s", 1.0},
                                 {"km/h", 1.0 / 3.6},
                                 {"mph", 1609.344 / 3600.0},
                                 {"kn", 1852.0 / 3600.0},
                                 {"kt", 1852.0 / 3600.0}});
}

// With no units to match, text after the number makes the value invalid: "1.5 m" gives nothing.
std::optional<double> parse_plain(std::string_view text) { return parse_with_units(text, {}); }

std::optional<double> parse_seconds(std::string_view text) {
  return parse_with_units(text, {{"s", 1.0}});
}

std::string recovery_file_name(const std::string& sim_name) {
  const std::size_t n = sim_name.size();
  // A name that is only ".znl" has nothing before the extension and gets ".ZNR" appended.
  if (n > 4 && common::ends_with_no_case(sim_name, ".znl")) {
    std::string name = sim_name;
    name[n - 1] = name[n - 1] == 'l' ? 'r' : 'R';
    return name;
  }
  return sim_name + ".ZNR";
}

std::vector<unsigned char> encode_recovery(const Recovery& r) {
  std::string s = "ZNR 1\n";
  auto put = [&s](const char* key, double value) {
    s += std::string(key) + "=" + common::double_to_text(value) + "\n";
  };
  auto put_device = [&](const Device& d, const std::string& prefix) {
    // Every kind but a parachute is written as a streamer, so callers must first rule out a device
    // of kind none.
    if (d.kind == DeviceKind::parachute) {
      put((prefix + "diameter_m").c_str(), d.diameter);
    } else {
      put((prefix + "length_m").c_str(), d.length);
      put((prefix + "width_m").c_str(), d.width);
    }
    put((prefix + "cd").c_str(), d.cd);
  };
  s += std::string("device=") + kind_name(r.device.kind) + "\n";
  if (r.active()) {
    put_device(r.device, "");
    s += std::string("deploy=") + (r.deploy == Deploy::ejection ? "ejection" : "apogee") + "\n";
    if (r.deploy == Deploy::ejection) put("delay_s", r.delay);
    if (r.main.kind != DeviceKind::none) {
      put_device(r.main, "main_");
      put("main_at_m", r.main_at);
    }
    put("wind_mps", r.wind);
  }
  return std::vector<unsigned char>(s.begin(), s.end());
}

Recovery decode_recovery(std::string_view text) {
  std::map<std::string, std::string> values;
  bool first = true;
  std::size_t pos = 0;
  // The test is <= so that an empty text still yields one empty line, which fails the header test.
  // After the last line pos is size + 1, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // written on another system
    const std::string line = common::trim(raw);
    pos = end + 1;
    if (first) {
      if (line != "ZNR 1") return Recovery{};
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return Recovery{};
    // The split is at the first '=', and a repeated key keeps its last value.
    values[common::trim(line.substr(0, eq))] = common::trim(line.substr(eq + 1));
  }
  auto text_of = [&values](const char* key) -> std::string {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
  // The helpers below only set this flag and go on with 0.0; the single test before the return
  // turns it into no recovery.
  bool bad = false;
  auto number = [&](const char* key) {
    const std::optional<double> v = common::parse_double(text_of(key));
    if (!v || !std::isfinite(*v)) bad = true;
    return v.value_or(0.0);
  };
  auto device = [&](const std::string& kind, const std::string& prefix) {
    Device d;
    if (kind == "parachute") {
      d.kind = DeviceKind::parachute;
      d.diameter = number((prefix + "diameter_m").c_str());
    } else if (kind == "streamer") {
      d.kind = DeviceKind::streamer;
      d.length = number((prefix + "length_m").c_str());
      d.width = number((prefix + "width_m").c_str());
    } else {
      // A missing device key counts as "none"; an unknown kind is an error.
      if (kind != "none" && !kind.empty()) bad = true;
      return d;
    }
    d.cd = number((prefix + "cd").c_str());
    return d;
  };
  Recovery r;
  r.device = device(text_of("device"), "");
  if (!r.active()) return Recovery{};
  const std::string deploy = text_of("deploy");
  if (deploy == "ejection") {
    r.deploy = Deploy::ejection;
    r.delay = number("delay_s");
  } else if (deploy != "apogee") {
    bad = true;
  }
  // The presence of this key is what announces a main, and it is read as a parachute.
  if (values.count("main_diameter_m") != 0) {
    r.main = device("parachute", "main_");
    r.main_at = number("main_at_m");
  }
  // The wind may be left out and is then 0, but a wind that is present and malformed still spoils
  // the file.
  r.wind = values.count("wind_mps") != 0 ? number("wind_mps") : 0.0;
  if (bad || !recovery_problem(r).empty()) return Recovery{};
  return r;
}

Recovery read_recovery_file(const std::string& path) {
  try {
    if (!common::file_exists(path)) return Recovery{};
    // Asking for one byte past the limit lets the size test tell a file of exactly 65536 bytes,
    // which is accepted, from a longer one.
    const std::vector<unsigned char> bytes = common::read_file(path, kRecoveryFileMaxBytes + 1);
    if (bytes.size() > kRecoveryFileMaxBytes) return Recovery{};
    return decode_recovery(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const common::RuntimeError&) {
    return Recovery{};
  }
}

}  // namespace zeniloft
