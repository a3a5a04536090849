// SPDX-License-Identifier: GPL-3.0-or-later
// The Recovery dialog as a headless form: the recovery device (none, a parachute or a
// streamer) and its Cd, when it opens, an optional main parachute for dual deployment,
// and the wind; and the procedures that fill it from a Recovery and read one back.
// Every length box takes a unit (m, cm, mm, in, ft; a number alone is meters), the wind
// box m/s, km/h, mph or kn; an empty Cd box is the device's usual Cd.
#pragma once

#include <optional>
#include <string>

#include "common/forms.h"
#include "zeniloft/core/flight/descent.h"

namespace zeniloft {

class RecoveryForm : public common::Form {
 public:
  RecoveryForm();

  common::Frame frame_device, frame_deploy, frame_main;
  common::OptionButton radio_none, radio_chute, radio_streamer;
  common::TextBox chute_dia, streamer_len, streamer_wid, device_cd;
  common::OptionButton radio_apogee, radio_ejection;
  common::TextBox delay;
  common::CheckBox check_main;
  common::TextBox main_dia, main_cd, main_at;
  common::TextBox wind;
  common::Button button_ok, button_cancel;

 private:
  common::Label labels_[9];
};

// The dialog showing `r`.
void recovery_form_fill(RecoveryForm& form, const Recovery& r);
// The recovery the dialog shows; nothing, with `problem` saying what to correct, when a
// box cannot be read or the recovery could not fly.
std::optional<Recovery> recovery_form_read(const RecoveryForm& form, std::string& problem);

}  // namespace zeniloft
