// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the text of a field: number-from-text (the leading number of a text,
// and the input fields' leading-digits rule) never reads past the text, a field's
// value is never negative or NaN, and a number written by number-to-text reads back;
// the shortest text of any double reads back as the same bits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/format.h"
#include "common/number_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double any = common::text_to_number(text);
  FUZZ_CHECK(!std::isnan(any));
  const double field = common::leading_digits_value(text);
  FUZZ_CHECK(!std::isnan(field) && field >= 0.0);
  (void)common::parse_double(text);

  // The first eight bytes as a double: its plain text (15 significant digits, or 7
  // for a single) reads back to the same value within that precision.
  if (size >= 8) {
    double d;
    std::memcpy(&d, data, sizeof d);
    if (std::isfinite(d)) {
      const std::optional<double> same = common::parse_double(common::shortest_text(d));
      FUZZ_CHECK(same && std::memcmp(&*same, &d, sizeof d) == 0);
    }
    if (std::isfinite(d) && (d == 0.0 || std::fabs(d) > 1e-300)) {
      const double back = common::text_to_number(common::num_to_text(d));
      if (std::isinf(back)) {
        // 15 digits of a value within a hair of the largest double round past it
        // ("1.79769313486232E+308"), which reads back as beyond range: only there.
        FUZZ_CHECK(std::fabs(d) > 1.79769313486231e308 && std::signbit(back) == std::signbit(d));
      } else {
        FUZZ_CHECK(std::fabs(back - d) <= 1e-14 * std::fabs(d));
      }
      const float f = static_cast<float>(d);
      if (std::isfinite(f) && (f == 0.0f || std::fabs(f) > 1e-37f)) {
        const double fback = common::text_to_number(common::num_to_text(f, true));
        FUZZ_CHECK(std::fabs(fback - f) <= 1e-6 * std::fabs(f));
      }
    }
  }
  return 0;
}
