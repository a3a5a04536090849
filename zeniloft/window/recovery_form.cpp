// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/recovery_form.h"

#include <cctype>

#include "common/format.h"
#include "common/text.h"
#include "zeniloft/core/flight/recovery_file.h"

namespace zeniloft {

namespace {

// Builds the recovery dialog and converts between its boxes and a Recovery in both directions. The
// constructor places the controls and then fills them from a default Recovery, through the same
// procedure that serves later showings. Filling writes metres and m/s with their unit after the
// number; reading sends each needed box through a parser and gathers the first complaint in
// `problem`. A Recovery is handed back only while `problem` is empty, so callers never see one
// that is half read.
std::string with_unit(double value, const char* unit) {
  return common::double_to_text(value) + " " + unit;
}

// A box's value through `parse`; an empty box gives `empty` when there is one.
std::optional<double> box_value(const common::TextBox& box,
                                std::optional<double> (*parse)(std::string_view), const char* what,
                                const char* example, std::string& problem,
                                std::optional<double> empty = std::nullopt) {
  // The default applies only when the caller gave one and the box is blank after trimming. Without
  // a default, as for a diameter, the blank text goes to the parser like any other.
  if (common::trim(box.text).empty() && empty) return empty;
  std::optional<double> v = parse(box.text);
  // Only the first failure is recorded, so the message names the earliest bad box in reading
  // order. A Cd that cannot be read gives "Cd: type a number such as 1.5." for a parachute.
  if (!v && problem.empty()) problem = std::string(what) + ": type " + example + ".";
  return v;
}

}  // namespace

RecoveryForm::RecoveryForm() {
  name = "recoveryform";
  caption = "Recovery";
  rect = {0, 0, 5295, 6060};
  control_box = true;

  struct Box {
    common::Control* control;
    const char* name;
    common::Rect r;
    common::Frame* frame;
  };
  add(frame_device, "frame_device", {120, 120, 4935, 1515});
  frame_device.caption = "Recovery device";
  add(frame_deploy, "frame_deploy", {120, 1740, 4935, 1035});
  frame_deploy.caption = "Deployment";
  add(frame_main, "frame_main", {120, 2880, 4935, 1035});
  frame_main.caption = "Dual deployment";
  // Positions count from the corner of the containing frame, which is why the first control of
  // each frame sits at 180, 300. Entries with a null frame lie on the form itself: the wind box at
  // 4050 clears `frame_main`, which ends at 2880 + 1035 = 3915.
  const Box boxes[] = {
      {&radio_none, "radio_none", {180, 300, 1200, 255}, &frame_device},
      {&radio_chute, "radio_chute", {1440, 300, 1500, 255}, &frame_device},
      {&radio_streamer, "radio_streamer", {3000, 300, 1500, 255}, &frame_device},
      {&labels_[0], "label_dia", {180, 660, 1215, 255}, &frame_device},
      {&chute_dia, "chute_dia", {1440, 630, 1095, 285}, &frame_device},
      {&labels_[1], "label_cd", {3000, 660, 495, 255}, &frame_device},
      {&device_cd, "device_cd", {3540, 630, 855, 285}, &frame_device},
      {&labels_[2], "label_len", {180, 1020, 1215, 255}, &frame_device},
      {&streamer_len, "streamer_len", {1440, 990, 1095, 285}, &frame_device},
      {&labels_[3], "label_x", {2640, 1020, 255, 255}, &frame_device},
      {&streamer_wid, "streamer_wid", {3000, 990, 1095, 285}, &frame_device},
      {&radio_apogee, "radio_apogee", {180, 300, 3300, 255}, &frame_deploy},
      {&radio_ejection, "radio_ejection", {180, 630, 3300, 255}, &frame_deploy},
      {&delay, "delay", {3540, 600, 855, 285}, &frame_deploy},
      {&check_main, "check_main", {180, 300, 4500, 255}, &frame_main},
      {&labels_[4], "label_main_dia", {180, 630, 900, 255}, &frame_main},
      {&main_dia, "main_dia", {1080, 600, 855, 285}, &frame_main},
      {&labels_[5], "label_main_cd", {2040, 630, 375, 255}, &frame_main},
      {&main_cd, "main_cd", {2400, 600, 495, 285}, &frame_main},
      {&labels_[6], "label_main_at", {3000, 630, 855, 255}, &frame_main},
      {&main_at, "main_at", {3840, 600, 855, 285}, &frame_main},
      {&labels_[7], "label_wind", {120, 4080, 1215, 255}, nullptr},
      {&wind, "wind", {1440, 4050, 1095, 285}, nullptr},
      {&labels_[8], "label_units", {120, 4440, 4935, 615}, nullptr},
      {&button_ok, "button_ok", {2640, 5160, 1095, 375}, nullptr},
      {&button_cancel, "button_cancel", {3840, 5160, 1095, 375}, nullptr},
  };
  for (const Box& b : boxes) {
    add(*b.control, b.name, b.r);
    b.control->container = b.frame;
  }
  radio_none.caption = "None";
  radio_chute.caption = "Parachute";
  radio_streamer.caption = "Streamer";
  labels_[0].caption = "Diameter:";
  labels_[1].caption = "Cd:";
  labels_[2].caption = "Length x width:";
  labels_[3].caption = "x";
  radio_apogee.caption = "At apogee";
  radio_ejection.caption = "At ejection, seconds after burnout:";
  check_main.caption = "Main parachute, opening on the way down";
  labels_[4].caption = "Diameter:";
  labels_[5].caption = "Cd:";
  labels_[6].caption = "opens at:";
  labels_[7].caption = "Wind speed:";
  labels_[8].caption =
      "Lengths in m, cm, mm, in or ft (a number alone is meters); wind in m/s, km/h, mph or kn. "
      "An empty Cd is 1.5 for a parachute, 0.4 for a streamer.";
  labels_[8].word_wrap = true;
  button_ok.caption = "OK";
  button_ok.is_default = true;
  button_cancel.caption = "Cancel";
  button_cancel.is_cancel = true;
  recovery_form_fill(*this, Recovery{});
}

// Writes every box, blanking those that do not apply, so nothing typed in an earlier, cancelled
// showing survives into this one.
void recovery_form_fill(RecoveryForm& f, const Recovery& r) {
  f.radio_none.value = r.device.kind == DeviceKind::none;
  f.radio_chute.value = r.device.kind == DeviceKind::parachute;
  f.radio_streamer.value = r.device.kind == DeviceKind::streamer;
  const bool chute = r.device.kind == DeviceKind::parachute;
  const bool ribbon = r.device.kind == DeviceKind::streamer;
  f.chute_dia.text = chute ? with_unit(r.device.diameter, "m") : "";
  f.streamer_len.text = ribbon ? with_unit(r.device.length, "m") : "";
  f.streamer_wid.text = ribbon ? with_unit(r.device.width, "m") : "";
  // Both device kinds share this box, so it depends on there being a device at all and not on
  // which one.
  f.device_cd.text = r.active() ? common::double_to_text(r.device.cd) : "";
  f.radio_apogee.value = r.deploy == Deploy::apogee;
  f.radio_ejection.value = r.deploy == Deploy::ejection;
  // Blank unless ejection is chosen. The delay has no default on reading, so choosing ejection in
  // the dialog calls for a number here.
  f.delay.text = r.deploy == Deploy::ejection ? common::double_to_text(r.delay) : "";
  const bool main = r.main.kind != DeviceKind::none;
  f.check_main.value = main ? 1 : 0;
  f.main_dia.text = main ? with_unit(r.main.diameter, "m") : "";
  f.main_cd.text = main ? common::double_to_text(r.main.cd) : "";
  f.main_at.text = main ? with_unit(r.main_at, "m") : "";
  // Shown even without a device, and a calm day reads as "0 m/s" instead of a blank box.
  f.wind.text = with_unit(r.wind, "m/s");
}

// Runs through all the boxes that matter before deciding. A box that fails leaves 0.0 in its field
// as a filler, and it is `problem`, not that zero, that keeps the result from being returned.
std::optional<Recovery> recovery_form_read(const RecoveryForm& f, std::string& problem) {
  problem.clear();
  Recovery r;
  // Only the boxes of the selected device are read, so leftover text in the streamer boxes cannot
  // block a parachute.
  if (f.radio_chute.value) {
    r.device.kind = DeviceKind::parachute;
    r.device.diameter =
        box_value(f.chute_dia, parse_length, "Diameter", "a length such as 0.45 m", problem)
            .value_or(0.0);
    r.device.cd =
        box_value(f.device_cd, parse_plain, "Cd", "a number such as 1.5", problem, kParachuteCd)
            .value_or(0.0);
  } else if (f.radio_streamer.value) {
    r.device.kind = DeviceKind::streamer;
    r.device.length =
        box_value(f.streamer_len, parse_length, "Length", "a length such as 1.2 m", problem)
            .value_or(0.0);
    r.device.width =
        box_value(f.streamer_wid, parse_length, "Width", "a length such as 8 cm", problem)
            .value_or(0.0);
    r.device.cd =
        box_value(f.device_cd, parse_plain, "Cd", "a number such as 0.4", problem, kStreamerCd)
            .value_or(0.0);
  }
  // With no device there is nothing to deploy, so the delay, main and wind boxes are not even
  // parsed; the returned Recovery keeps its default values for them.
  if (!r.active()) return problem.empty() ? std::optional<Recovery>(r) : std::nullopt;
  // When ejection is not selected, `deploy` and `delay` keep the defaults of a new Recovery,
  // whatever the delay box holds.
  if (f.radio_ejection.value) {
    r.deploy = Deploy::ejection;
    r.delay =
        box_value(f.delay, parse_seconds, "Delay", "the seconds after burnout, such as 5", problem)
            .value_or(0.0);
  }
  if (f.check_main.value != 0) {
    // The main is a parachute whichever device was chosen above, so its empty Cd box takes the
    // parachute value even beside a streamer.
    r.main.kind = DeviceKind::parachute;
    r.main.diameter =
        box_value(f.main_dia, parse_length, "Main diameter", "a length such as 0.9 m", problem)
            .value_or(0.0);
    r.main.cd =
        box_value(f.main_cd, parse_plain, "Main Cd", "a number such as 1.5", problem, kParachuteCd)
            .value_or(0.0);
    r.main_at =
        box_value(f.main_at, parse_length, "Main opens at", "an altitude such as 150 m", problem)
            .value_or(0.0);
  }
  // A blank wind box counts as 0.0, unlike the lengths, which have no default.
  r.wind = box_value(f.wind, parse_speed, "Wind speed", "a speed such as 5 m/s", problem, 0.0)
               .value_or(0.0);
  // The check of the whole recovery waits until every box was readable. Otherwise the 0.0 fillers
  // would be judged as if typed, and its text would replace the message naming the bad box.
  if (problem.empty()) {
    problem = recovery_problem(r);
    // Turns the reason into a sentence like those from box_value, with a capital and a full stop.
    // The empty test must come first, since an empty text means the recovery is accepted and has
    // to stay empty for the test below.
    if (!problem.empty()) problem[0] = static_cast<char>(std::toupper(problem[0]));
    if (!problem.empty()) problem += ".";
  }
  if (!problem.empty()) return std::nullopt;
  return r;
}

}  // namespace zeniloft
