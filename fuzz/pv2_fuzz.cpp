// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a .PV2 file: a short file fails with "Input past end of file", a file
// of at least one record reads it, and saving the design read gives back that record
// byte for byte (nothing the window could show is lost or altered by a load/save).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "fuzz_check.h"
#include "pivara/design_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  pivara::DesignReadResult r = pivara::read_pv2(bytes);
  if (size < pivara::kPv2RecordSize) {
    FUZZ_CHECK(r.error_number == common::kInputPastEndOfFile);
    return 0;
  }
  FUZZ_CHECK(r.ok());
  std::vector<unsigned char> saved = pivara::write_pv2(r.record);
  FUZZ_CHECK(saved.size() == pivara::kPv2RecordSize);
  FUZZ_CHECK(std::equal(saved.begin(), saved.end(), bytes.begin()));
  return 0;
}
