// Any bytes as a motor record that the program reads and draws: the curve display
// reports a bad curve as "Draw" and never reads past sample 20 or crashes.
#include <cstddef>
#include <cstdint>

#include "common/scripted_platform.h"
#include "fuzz_check.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zeniloft::State st;
  zeniloft::MotorPanel panel;
  common::ScriptedPlatform platform;
  panel.Picture1.canvas = platform.make_canvas(2000, 1500);
  zeniloft::MotorContext ctx{st, panel.controls(), platform};
  st.motor_rec = zeniloft::decode_motor_record(data, size);
  st.curve_time = st.motor_rec.curve_time;
  st.curve_thrust = st.motor_rec.curve_thrust;
  st.units = static_cast<int16_t>(size % 4);
  panel.motordes.add_item(zeniloft::motor_line(st.motor_rec));
  FUZZ_CHECK(panel.motordes.items[0].size() == 15);
  zeniloft::draw(ctx);
  if (platform.messages.empty()) FUZZ_CHECK(st.curve_count >= 1 && st.curve_count <= 20);
  for (const auto& m : platform.messages) FUZZ_CHECK(m.title == "Draw");
  return 0;
}
