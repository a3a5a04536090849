// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a RASP engine file: the importer neither hangs nor crashes, and every
// record it accepts draws without a fault, ends by sample 20, starts after time 0,
// rises in time and keeps the file's total impulse within the tolerance.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_curve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zeniloft::EngImport r =
      zeniloft::import_eng_text(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const zeniloft::ImportedMotor& m : r.motors) {
    if (!m.ok) continue;
    const zeniloft::CurveFigures f = zeniloft::curve_figures(m.rec.curve_time, m.rec.curve_thrust);
    FUZZ_CHECK(f.curve_count >= 1 && f.curve_count <= 20);
    FUZZ_CHECK(m.rec.curve_time[1] > 0.0f);
    for (int j = 2; j <= f.curve_count; ++j)
      FUZZ_CHECK(m.rec.curve_time[j] > m.rec.curve_time[j - 1]);
    FUZZ_CHECK(std::fabs(m.record_impulse - m.file_impulse) <=
               zeniloft::kImpulseTolerance * m.file_impulse);
    FUZZ_CHECK(m.rec.name.size() <= 10 && m.rec.mfg.size() <= 15);
  }
  return 0;
}
