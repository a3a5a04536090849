// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a simulation file: decoding never reads past the end, the encoded
// record is always 770 bytes, and once decoded a record survives save and open
// unchanged (text fields are trimmed on the first read, then stable).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "zeniloft/core/simfile/sim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> once =
      zeniloft::encode_sim_record(zeniloft::decode_sim_record(data, size));
  FUZZ_CHECK(once.size() == zeniloft::kSimFileRecordSize);
  std::vector<unsigned char> twice = zeniloft::encode_sim_record(zeniloft::decode_sim_record(once));
  FUZZ_CHECK(twice == once);
  return 0;
}
