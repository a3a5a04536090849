// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation's recovery device kept beside its file, NAME.ZNR beside NAME.ZNL (the
// simulation record has no room for it), and the texts a person types for its values.
//
// The file is text, one "key=value" per line, SI units:
//   ZNR 1
//   device=parachute            (none, parachute or streamer)
//   diameter_m=0.45  cd=1.5     (a streamer: length_m, width_m, cd)
//   deploy=apogee               (or ejection, with delay_s=5)
//   main_diameter_m=0.9  main_cd=1.5  main_at_m=150   (dual deployment only)
//   wind_mps=5
// It is read leniently: a missing, unreadable, oversized or malformed file, or one
// whose recovery could not fly, is no recovery device; keys it does not know are passed
// over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zeniloft/core/flight/descent.h"

namespace zeniloft {

constexpr std::size_t kRecoveryFileMaxBytes = 64 * 1024;

// A length: a number and a unit, m, cm, mm, in or ft (any case, a blank between or not);
// a number alone is meters. Nothing for anything else or a value that is not finite.
std::optional<double> parse_length(std::string_view text);
// A speed in m/s: m/s, km/h, mph or kn (also kt); a number alone is m/s.
std::optional<double> parse_speed(std::string_view text);
// A number alone (a Cd).
std::optional<double> parse_plain(std::string_view text);
// Seconds: a number, "s" after it or not.
std::optional<double> parse_seconds(std::string_view text);

// The sidecar's name for a simulation file's name: its extension .ZNL becomes .ZNR in
// the same letter case ("rocket.znl" gives "rocket.znr"); any other name gets ".ZNR".
std::string recovery_file_name(const std::string& sim_name);

std::vector<unsigned char> encode_recovery(const Recovery& r);
Recovery decode_recovery(std::string_view text);
// The recovery kept at `path`; none when there is no usable file.
Recovery read_recovery_file(const std::string& path);

}  // namespace zeniloft
