// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a design's .cg file: the reader gives no CG or a finite distance of 0 or
// more, and a CG written as the file holds it reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/number_text.h"
#include "fuzz_check.h"
#include "pivara/design_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> cg = pivara::parse_cg_text(text);
  if (!cg) return 0;
  FUZZ_CHECK(std::isfinite(*cg) && *cg >= 0);
  const std::optional<double> again = pivara::parse_cg_text(common::shortest_text(*cg) + "\n");
  FUZZ_CHECK(again && *again == *cg);
  return 0;
}
