// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a motor record that the program reads and draws: the curve display
// reports a bad curve as "Draw" and never reads past sample 20 or crashes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/report.h"
#include "common/scripted_platform.h"
#include "fuzz_check.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_list.h"

namespace {

struct Faults : common::Report {
  std::vector<common::Fault> seen;
  void fault(const common::Fault& f) override { seen.push_back(f); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zeniloft::State st;
  common::RecordingCanvas canvas;
  Faults faults;
  st.motor_rec = zeniloft::decode_motor_record(data, size);
  st.curve_time = st.motor_rec.curve_time;
  st.curve_thrust = st.motor_rec.curve_thrust;
  st.units = zeniloft::measure_system_of(static_cast<int>(size % 4));
  FUZZ_CHECK(zeniloft::motor_line(st.motor_rec).size() == 15);
  const bool drawn = zeniloft::draw(st, canvas, common::kBlack, faults).has_value();
  FUZZ_CHECK(drawn == faults.seen.empty());
  if (drawn) FUZZ_CHECK(st.curve_count >= 1 && st.curve_count <= 20);
  for (const auto& f : faults.seen) FUZZ_CHECK(f.title == "Draw");
  return 0;
}
