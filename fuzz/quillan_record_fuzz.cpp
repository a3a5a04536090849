// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a motor record and a user's typing: the first 617 bytes are the record
// shown, the rest, split at line feeds, is typed into the form's fields and curve cells
// in turn. An untouched form gives back the record's bytes; a form the rules accept
// gives a record that stays acceptable through the file, draws without a fault and
// flies: an end sample by index 20, times rising from after 0 s, no negative thrust,
// positive masses with the propellant no heavier than the motor.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "quillan/figures.h"
#include "quillan/record_form.h"
#include "zeniloft/core/motors/motor_curve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::size_t head = std::min(size, zeniloft::kMotorRecordSize);
  const zeniloft::MotorRecord rec = zeniloft::decode_motor_record(data, head);
  const std::vector<unsigned char> rec_bytes = zeniloft::encode_motor_record(rec);
  const quillan::RecordForm shown = quillan::form_from_record(rec);

  const quillan::BuiltRecord same = quillan::build_record(rec, shown, shown);
  FUZZ_CHECK(zeniloft::encode_motor_record(same.rec) == rec_bytes);
  FUZZ_CHECK(same.ok() == quillan::check_record(rec).empty());

  quillan::RecordForm form = shown;
  std::vector<std::string*> fields = {&form.designation, &form.manufacturer, &form.diameter,
                                      &form.length,      &form.delays,       &form.prop_mass,
                                      &form.loaded_mass, &form.description};
  for (quillan::CurveRow& row : form.rows) {
    fields.push_back(&row.time);
    fields.push_back(&row.thrust);
  }
  std::size_t field = 0, start = head;
  for (std::size_t i = head; i <= size && field < fields.size(); ++i) {
    if (i == size || data[i] == '\n') {
      *fields[field++] = std::string(reinterpret_cast<const char*>(data) + start, i - start);
      start = i + 1;
    }
  }

  quillan::form_figures(form);
  quillan::plot_points(form);
  const quillan::BuiltRecord b = quillan::build_record(rec, shown, form);
  if (!b.ok()) return 0;
  // What the file will hold.
  const zeniloft::MotorRecord stored =
      zeniloft::decode_motor_record(zeniloft::encode_motor_record(b.rec));
  FUZZ_CHECK(quillan::check_record(stored).empty());
  const zeniloft::CurveFigures f = zeniloft::curve_figures(stored.curve_time, stored.curve_thrust);
  FUZZ_CHECK(f.curve_count >= 2 && f.curve_count <= zeniloft::kCurveLast);
  FUZZ_CHECK(stored.curve_time[1] > 0.0f);
  for (int j = 1; j <= f.curve_count; ++j) {
    FUZZ_CHECK(stored.curve_thrust[j] >= 0.0f);
    if (j > 1) FUZZ_CHECK(stored.curve_time[j] > stored.curve_time[j - 1]);
  }
  FUZZ_CHECK(stored.prop_weight > 0.0f && stored.prop_weight <= stored.total_weight);
  // Shown again and left alone, the saved record saves as the same bytes.
  const quillan::RecordForm again = quillan::form_from_record(stored);
  FUZZ_CHECK(zeniloft::encode_motor_record(quillan::build_record(stored, again, again).rec) ==
             zeniloft::encode_motor_record(stored));
  return 0;
}
