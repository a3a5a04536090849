// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a motor file record: decoding never reads past the end, the encoded
// record is always 617 bytes, and a whole record written back comes out byte for byte
// the same (a motor file is read, never altered).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "zeniloft/core/motors/motor_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zeniloft::MotorRecord rec = zeniloft::decode_motor_record(data, size);
  std::vector<unsigned char> out = zeniloft::encode_motor_record(rec);
  FUZZ_CHECK(out.size() == zeniloft::kMotorRecordSize);
  if (size >= zeniloft::kMotorRecordSize) FUZZ_CHECK(std::equal(out.begin(), out.end(), data));
  return 0;
}
