// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian record fields, assembled byte by byte so the layout never depends on
// the host's byte order or alignment.
#include "common/record.h"

#include <cstring>

namespace common {

// The only access to the buffer. overrun_ stays set once a byte is missed; seek() back into the
// record does not clear it.
unsigned char RecordReader::byte_at(std::size_t i) {
  if (i >= size_ || data_ == nullptr) {
    overrun_ = true;
    return 0;
  }
  return data_[i];
}

// The bytes FE FF make 0xFFFE, which the cast turns into -2. The position moves on even past the
// end, so later fields keep their offsets.
int16_t RecordReader::i16() {
  uint16_t u = static_cast<uint16_t>(byte_at(pos_) | (byte_at(pos_ + 1) << 8));
  pos_ += 2;
  return static_cast<int16_t>(u);
}

int32_t RecordReader::i32() {
  // Each byte is widened to unsigned before its shift, as a top byte of 0x80 or more would not fit
  // a signed int.
  uint32_t u = static_cast<uint32_t>(byte_at(pos_)) |
               (static_cast<uint32_t>(byte_at(pos_ + 1)) << 8) |
               (static_cast<uint32_t>(byte_at(pos_ + 2)) << 16) |
               (static_cast<uint32_t>(byte_at(pos_ + 3)) << 24);
  pos_ += 4;
  return static_cast<int32_t>(u);
}

// Copies the bits, not the value: 00 00 80 3F is read as 0x3F800000, which is 1.0.
float RecordReader::f32() {
  uint32_t u = static_cast<uint32_t>(i32());
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

std::string RecordReader::raw_text(std::size_t n) {
  std::string s;
  s.reserve(n);
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(byte_at(pos_ + i)));
  pos_ += n;
  return s;
}

std::string RecordReader::text(std::size_t n) {
  std::string s = raw_text(n);
  // The length 2 keeps the NUL in the set; without it the string would end there and only blanks
  // would be trimmed.
  std::size_t b = s.find_first_not_of(std::string(" \0", 2));
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(std::string(" \0", 2));
  return s.substr(b, e - b + 1);
}

void RecordReader::skip(std::size_t n) {
  // Testing the last byte skipped is enough: at position 6 of a 10-byte record, skipping 4 tests
  // byte 9 and passes, skipping 5 tests byte 10 and marks the overrun.
  if (n > 0) byte_at(pos_ + n - 1);  // marks an overrun when the skip leaves the record
  pos_ += n;
}

void RecordWriter::i16(int16_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  bytes_.push_back(static_cast<unsigned char>(u & 0xFF));
  bytes_.push_back(static_cast<unsigned char>(u >> 8));
}

void RecordWriter::i32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

void RecordWriter::f32(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  i32(static_cast<int32_t>(u));
}

// Adds exactly n bytes whatever the text's length, so the next field keeps its offset: "AB" in a
// field of 4 is stored with two blanks after it.
void RecordWriter::text(std::string_view s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    bytes_.push_back(i < s.size() ? static_cast<unsigned char>(s[i]) : ' ');
}

void RecordWriter::zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

}  // namespace common
