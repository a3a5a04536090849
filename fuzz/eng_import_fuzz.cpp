// Any text as a RASP engine file: the import never fails as a whole, and every motor
// it accepts is a record that flies: a first sample after ignition, times that rise,
// finite thrust and masses, and a record that survives being written to a motor file
// and read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "zeniloft/motors/eng_import.h"
#include "zeniloft/motors/motor_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zeniloft::EngImport imported = zeniloft::import_eng_text(text);
  for (const zeniloft::ImportedMotor& m : imported.motors) {
    if (!m.ok) continue;
    const zeniloft::MotorRecord& rec = m.rec;
    FUZZ_CHECK(std::isfinite(rec.total_weight) && rec.total_weight > 0.0f);
    FUZZ_CHECK(std::isfinite(rec.prop_weight));
    FUZZ_CHECK(rec.curve_time[1] > 0.0f);
    for (int j = 1; j <= zeniloft::kCurveLast; ++j) {
      FUZZ_CHECK(std::isfinite(rec.curve_time[j]) && std::isfinite(rec.curve_thrust[j]));
      if (j > 1 && rec.curve_time[j] != 0.0f) FUZZ_CHECK(rec.curve_time[j] > rec.curve_time[j - 1]);
    }
    std::vector<unsigned char> bytes = zeniloft::encode_motor_record(rec);
    FUZZ_CHECK(zeniloft::encode_motor_record(zeniloft::decode_motor_record(bytes)) == bytes);
  }
  return 0;
}
