// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a .PVO file: the reader either succeeds or reports "Input past end of
// file" (too few fields) or "Overflow" (a number too big for its field); the
// configuration it produces is always one the menus can show, and a successful read
// stores only finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"
#include "fuzz_check.h"
#include "pivara/design_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  pivara::DesignReadResult r = pivara::read_pvo(text);
  FUZZ_CHECK(r.error_number == 0 || r.error_number == common::kInputPastEndOfFile ||
             r.error_number == common::kOverflow);
  const pivara::DesignRecord& d = r.record;
  FUZZ_CHECK(d.nose_type >= 0 && d.nose_type <= 3);
  FUZZ_CHECK(d.conic_type == 0 || d.conic_type == 2);
  FUZZ_CHECK(d.fin_type == 0 || d.fin_type == 1);
  FUZZ_CHECK(d.boat_tail == 0 || d.boat_tail == 1);
  for (float v : {d.len_nose, d.dia_nose, d.top_conic, d.bot_conic, d.len_conic, d.dist_conic,
                  d.top_tail, d.bot_tail, d.len_tail, d.dist_tail, d.dist_fins, d.dia_fins, d.root,
                  d.tip, d.span, d.sweep, d.length})
    FUZZ_CHECK(std::isfinite(v));
  return 0;
}
