// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/cli/recovery_options.h"

#include "common/json.h"
#include "zeniloft/core/flight/recovery_file.h"

namespace zeniloft::cli {

namespace {

using Parse = std::optional<double> (*)(std::string_view);

// One row per option that takes a single value: how its text is read, and which member of
// RecoveryOptions receives the number.
struct Option {
  const char* name;
  Parse parse;
  const char* example;  // of a good value
  // A pointer to member, so the table names a field without needing an object;
  // take_recovery_option applies it to the caller's options.
  std::optional<double> RecoveryOptions::*field;
};

// --at-apogee and --streamer have no row, since the first takes no value and the second fills two
// fields. A new row gets an option parsed, but any() and apply_recovery_options must also learn
// its field for it to take effect.
const Option kOptions[] = {
    {"--chute", parse_length, "a length such as 0.45m, 45cm, 18in or 1.5ft",
     &RecoveryOptions::chute},
    {"--chute-cd", parse_plain, "a number such as 1.5", &RecoveryOptions::chute_cd},
    {"--streamer-cd", parse_plain, "a number such as 0.4", &RecoveryOptions::streamer_cd},
    {"--main", parse_length, "a length such as 0.9m", &RecoveryOptions::main},
    {"--main-cd", parse_plain, "a number such as 1.5", &RecoveryOptions::main_cd},
    {"--main-at", parse_length, "an altitude such as 150m or 500ft", &RecoveryOptions::main_at},
    {"--delay", parse_seconds, "the seconds after burnout, such as 5 or 5s",
     &RecoveryOptions::delay},
    {"--wind", parse_speed, "a speed such as 5m/s, 18km/h, 10mph or 10kn", &RecoveryOptions::wind},
};

}  // namespace

// streamer_width needs no test of its own because take_recovery_option sets it only together with
// streamer_length.
bool RecoveryOptions::any() const {
  return chute || chute_cd || streamer_length || streamer_cd || main || main_cd || main_at ||
         delay || wind || at_apogee;
}

// True means the argument was consumed, even when its value was bad, so the caller must look at
// `problem` as well. `problem` is written only on failure and has to be empty on entry.
bool take_recovery_option(const std::vector<std::string>& args, std::size_t& i, RecoveryOptions& o,
                          std::string& problem) {
  const std::string& a = args[i];
  if (a == "--at-apogee") {
    o.at_apogee = true;
    return true;
  }
  const Option* option = nullptr;
  for (const Option& candidate : kOptions)
    if (a == candidate.name) option = &candidate;
  // Past this line a null `option` can only mean --streamer.
  if (option == nullptr && a != "--streamer") return false;
  if (i + 1 >= args.size()) {
    problem = a + " needs a value";
    return true;
  }
  const std::string& v = args[++i];
  if (option == nullptr) {  // --streamer LENGTH,WIDTH
    // For "1.2m,8cm" the comma is at 4, giving "1.2m" and "8cm". Without a comma both halves stay
    // empty and the check below refuses the text.
    const std::size_t comma = v.find(',');
    const std::optional<double> length =
        comma == std::string::npos ? std::nullopt : parse_length(v.substr(0, comma));
    const std::optional<double> width =
        comma == std::string::npos ? std::nullopt : parse_length(v.substr(comma + 1));
    if (!length || !width || *length <= 0.0 || *width <= 0.0) {
      problem = "--streamer takes LENGTH,WIDTH such as 1.2m,8cm, not \"" + v + "\"";
      return true;
    }
    o.streamer_length = length;
    o.streamer_width = width;
    return true;
  }
  const std::optional<double> value = option->parse(v);
  // Zero passes here, unlike for --streamer; the finished recovery is judged as a whole by
  // recovery_problem.
  if (!value || *value < 0.0) {
    problem = a + " takes " + option->example + ", not \"" + v + "\"";
    return true;
  }
  o.*(option->field) = value;
  return true;
}

// Works on `r` in place, so a returned problem can leave it partly changed; the caller must then
// give up the run, as run_command does.
std::optional<std::string> apply_recovery_options(const RecoveryOptions& o, Recovery& r) {
  // With no option given the kept recovery stays untouched and unchecked, and having no device is
  // no error.
  if (!o.any()) return std::nullopt;
  if (o.chute && o.streamer_length) return std::string("--chute and --streamer exclude each other");
  if (o.delay && o.at_apogee) return std::string("--delay and --at-apogee exclude each other");
  const Device kept = r.device;
  // The device is settled before the Cd options, so they test the kind that will fly: --chute with
  // --chute-cd works even over a kept streamer, whose own Cd is not carried over.
  if (o.chute) {
    r.device = Device{DeviceKind::parachute, *o.chute, 0.0, 0.0,
                      kept.kind == DeviceKind::parachute ? kept.cd : kParachuteCd};
  } else if (o.streamer_length) {
    r.device = Device{DeviceKind::streamer, 0.0, *o.streamer_length, *o.streamer_width,
                      kept.kind == DeviceKind::streamer ? kept.cd : kStreamerCd};
  }
  if (o.chute_cd) {
    if (r.device.kind != DeviceKind::parachute)
      return std::string("--chute-cd needs a parachute: give --chute");
    r.device.cd = *o.chute_cd;
  }
  if (o.streamer_cd) {
    if (r.device.kind != DeviceKind::streamer)
      return std::string("--streamer-cd needs a streamer: give --streamer");
    r.device.cd = *o.streamer_cd;
  }
  // Reached with --wind alone too, which is refused unless a device was kept or has just been
  // given.
  if (!r.active())
    return std::string("the recovery options need a device: give --chute or --streamer");
  if (o.main) {
    // A kept main parachute with Cd 1.8 stays at 1.8 when --main changes its size; --main-cd below
    // can still override it.
    const double cd = r.main.kind == DeviceKind::parachute ? r.main.cd : kParachuteCd;
    r.main = Device{DeviceKind::parachute, *o.main, 0.0, 0.0, cd};
  }
  // Tests the merged recovery, so --main-at alone is enough to move a main parachute that was
  // kept.
  if ((o.main_cd || o.main_at) && r.main.kind == DeviceKind::none)
    return std::string("--main-cd and --main-at need a main parachute: give --main");
  if (o.main_cd) r.main.cd = *o.main_cd;
  if (o.main_at) r.main_at = *o.main_at;
  // An altitude kept in `r` satisfies this as well as one just given.
  if (r.main.kind != DeviceKind::none && r.main_at <= 0.0)
    return std::string("--main needs the altitude where it opens: give --main-at");
  // Giving a delay also selects ejection, replacing a kept apogee deployment.
  if (o.delay) {
    r.deploy = Deploy::ejection;
    r.delay = *o.delay;
  }
  if (o.at_apogee) r.deploy = Deploy::apogee;
  if (o.wind) r.wind = *o.wind;
  const std::string problem = recovery_problem(r);
  if (!problem.empty()) return problem;
  return std::nullopt;
}

// run_command inserts the text unquoted after a key, so each return must be one complete JSON
// value.
std::string descent_json(const DescentResults& d) {
  if (!d.flown) return "null";
  using common::json_real;
  // Yields a C string, hence the std::string around the literals it is added to: two char pointers
  // cannot be joined with +.
  auto flag = [](bool b) { return b ? "true" : "false"; };
  std::string s = "{\"mass_kg\": " + json_real(d.mass);
  s += std::string(", \"deployed\": ") + flag(d.deployed);
  s += ", \"deploy_time_s\": " + json_real(d.deploy_time);
  s += ", \"deploy_alt_m\": " + json_real(d.deploy_alt);
  s += ", \"deploy_speed_mps\": " + json_real(d.deploy_speed);
  s += std::string(", \"main_opened\": ") + flag(d.main_opened);
  // The key is left out when the main stayed closed, so readers should test main_opened first.
  if (d.main_opened) s += ", \"main_alt_m\": " + json_real(d.main_alt);
  s += ", \"descent_rate_mps\": " + json_real(d.descent_rate);
  s += std::string(", \"landed\": ") + flag(d.landed);
  s += ", \"landing_speed_mps\": " + json_real(d.landing_speed);
  s += ", \"landing_energy_j\": " + json_real(d.landing_energy);
  s += ", \"descent_time_s\": " + json_real(d.descent_time);
  s += ", \"total_time_s\": " + json_real(d.total_time);
  s += ", \"drift_m\": " + json_real(d.drift) + "}";
  return s;
}

}  // namespace zeniloft::cli
