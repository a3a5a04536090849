// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli run's recovery options: the device, its deployment and the wind, typed
// with their units, laid over the recovery kept beside the simulation file, and the
// descent they give as a JSON object.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "zeniloft/core/flight/descent.h"

namespace zeniloft::cli {

struct RecoveryOptions {
  std::optional<double> chute, chute_cd, streamer_length, streamer_width, streamer_cd;
  std::optional<double> main, main_cd, main_at, delay, wind;
  bool at_apogee = false;
  bool any() const;
};

// Whether args[i] is one of the options; when it is, its value is taken (i moves on to
// it) and `problem` says what is wrong with a missing or bad value.
bool take_recovery_option(const std::vector<std::string>& args, std::size_t& i, RecoveryOptions& o,
                          std::string& problem);

// Each option given replaces that value of `r` (the recovery kept beside the file, or
// none): a device given replaces the kept one, keeping its Cd when of the same kind.
// Returns what is wrong when the options do not fit together or the result cannot fly.
std::optional<std::string> apply_recovery_options(const RecoveryOptions& o, Recovery& r);

// {"mass_kg": ..., "deploy_alt_m": ..., ...}; null when no descent was flown.
std::string descent_json(const DescentResults& d);

}  // namespace zeniloft::cli
