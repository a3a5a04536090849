// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the seven result panels for a display pass's results: what the window
// shows and what zeniloft-cli prints, made in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "zeniloft/core/flight/flight_report.h"

namespace zeniloft {

// The unit each panel's selector chose by clicking; 0 keeps the measurement system's.
struct PanelUnits {
  int16_t max_alt = 0;
  int16_t max_vel = 0;
  int16_t max_acc = 0;
  int16_t burnout = 0;
  int16_t lrod_vel = 0;
};

// A panel's text, or nothing when the panel keeps the text it had (a measurement
// system that names no units, and no unit chosen; the two times always have a text).
struct ResultCaptions {
  std::optional<std::string> max_alt, max_vel, max_acc, time_peak, burnout, lrod_vel, rec_delay;
};

// The panels by the names of the window's labels, in the order zeniloft-cli prints them:
// Open clears every panel and the tools print every panel through this list.
struct PanelCaption {
  const char* name;
  std::optional<std::string> ResultCaptions::*caption;
};
inline constexpr PanelCaption kResultPanels[] = {
    {"max_alt", &ResultCaptions::max_alt},     {"max_vel", &ResultCaptions::max_vel},
    {"max_acc", &ResultCaptions::max_acc},     {"time_peak", &ResultCaptions::time_peak},
    {"burnout", &ResultCaptions::burnout},     {"lrod_vel", &ResultCaptions::lrod_vel},
    {"rec_delay", &ResultCaptions::rec_delay},
};

// The captions of `r` in the units of measurement system `units`, then in the unit each
// panel's selector chose. Raises common::RuntimeError (11) for Mach or gravities with a
// zero constant.
ResultCaptions result_captions(const PassResults& r, MeasureSystem units, float const_mach,
                               float const_g, const PanelUnits& chosen = PanelUnits{});

}  // namespace zeniloft
