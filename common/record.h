// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-length binary records: little-endian 16/32-bit integers, IEEE 754 32-bit
// reals and blank-padded text fields, packed without gaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"  // trim: record texts are blank padded

namespace common {

// Reads fields one after the other from a byte buffer. Bytes past the end of the
// buffer read as zero (a short record never reads out of bounds); `overrun()` tells
// whether that happened, for callers that must report "Input past end of file".
class RecordReader {
 public:
  RecordReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  explicit RecordReader(const std::vector<unsigned char>& bytes)
      : RecordReader(bytes.data(), bytes.size()) {}

  int16_t i16();
  int32_t i32();
  float f32();
  // n bytes of text with blanks (and NULs) removed at both ends.
  std::string text(std::size_t n);
  // n bytes of text exactly as stored.
  std::string raw_text(std::size_t n);
  void skip(std::size_t n);

  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  bool overrun() const { return overrun_; }

 private:
  unsigned char byte_at(std::size_t i);
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool overrun_ = false;
};

// Appends fields to a byte buffer.
class RecordWriter {
 public:
  void i16(int16_t v);
  void i32(int32_t v);
  void f32(float v);
  // Left-aligned, padded with blanks (or cut) to n bytes.
  void text(std::string_view s, std::size_t n);
  void zeros(std::size_t n);
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

}  // namespace common
