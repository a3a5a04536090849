// SPDX-License-Identifier: GPL-3.0-or-later
// One record of a motor data file (*.MOT): 617 bytes, little-endian, no padding.
// The fields this program never interprets are carried as raw bytes so that a record
// read and written again comes out byte for byte the same.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zeniloft {

constexpr std::size_t kMotorRecordSize = 617;
// Curve arrays hold elements 0..20; element 0 is never used.
constexpr int kCurveLast = 20;

// N bytes, blanks in [text_from, text_to) and zero elsewhere: the empty state of
// a run of fields that mixes text and numbers.
template <std::size_t N>
constexpr std::array<unsigned char, N> blank_bytes(std::size_t text_from = 0,
                                                   std::size_t text_to = N) {
  std::array<unsigned char, N> a{};
  for (std::size_t i = text_from; i < text_to && i < N; ++i) a[i] = ' ';
  return a;
}

// The empty tail at offset 515: a 12-char text, 30 bytes of numbers, 60 chars of text.
constexpr std::array<unsigned char, 102> empty_tail_515() {
  auto a = blank_bytes<102>(0, 12);
  for (std::size_t i = 42; i < 102; ++i) a[i] = ' ';
  return a;
}

struct MotorRecord {
  // Text fields hold the characters as stored (a decoded record keeps its padding);
  // trim them before comparing. Encoding pads with blanks or cuts to the field size.
  std::string name;                           // offset 0, 10 chars: motor designation
  std::array<float, 21> curve_time{};         // offset 10: sample times, s (element 0 unused)
  std::array<float, 21> curve_thrust{};       // offset 94: thrust, N (element 0 unused)
  float total_weight = 0.0f;                  // offset 178: loaded mass of one motor, kg
  float prop_weight = 0.0f;                   // offset 182: propellant mass of one motor, kg
  std::array<unsigned char, 4> unread_186{};  // offset 186
  std::string mfg;                            // offset 190, 15 chars: manufacturer
  std::array<unsigned char, 80> unread_205 = blank_bytes<80>();  // offset 205
  float dia_mm = 0.0f;              // offset 285: diameter, mm; 0 = dims unknown
  float len_mm = 0.0f;              // offset 289: length, mm
  std::array<int16_t, 5> delays{};  // offset 293: delays, s; 0 in 1..4 = unused
  std::string comments;             // offset 303, 80 chars: free description
  // offsets 383..502: three 12-char texts, an 80-char text and 4 bytes
  std::array<unsigned char, 120> unread_383 = blank_bytes<120>(0, 116);
  std::string plugged;  // offset 503, 12 chars: "plugged" if plugged
  // offsets 515..616: a 12-char text, 5 x 4 bytes, 5 x 2 bytes, 5 x 12-char texts
  std::array<unsigned char, 102> unread_515 = empty_tail_515();
};

// Decodes one record from `bytes` (normally exactly 617 of them). Missing bytes read
// as zero, so a short buffer never reads out of bounds.
MotorRecord decode_motor_record(const unsigned char* bytes, std::size_t size);
MotorRecord decode_motor_record(const std::vector<unsigned char>& bytes);

// Encodes a record as exactly 617 bytes.
std::vector<unsigned char> encode_motor_record(const MotorRecord& rec);

}  // namespace zeniloft
