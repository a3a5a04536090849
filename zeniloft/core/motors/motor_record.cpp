// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_record.h"

#include <algorithm>

#include "common/record.h"

namespace zeniloft {

namespace {

// Fills the whole array whatever raw_text returns: bytes it does not supply become 0, which also
// replaces the blanks some of these fields start with.
template <std::size_t N>
void read_raw(common::RecordReader& r, std::array<unsigned char, N>& out) {
  const std::string s = r.raw_text(N);
  for (std::size_t i = 0; i < N; ++i) out[i] = i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

// Appends the bytes unchanged at the writer's current end, so the call must stand at the field's
// place in the sequence.
template <std::size_t N>
void write_raw(common::RecordWriter& w, const std::array<unsigned char, N>& in) {
  auto& b = w.bytes();
  b.insert(b.end(), in.begin(), in.end());
}

}  // namespace

MotorRecord decode_motor_record(const unsigned char* bytes, std::size_t size) {
  // The cap keeps the reader inside one record when the caller's buffer goes on with the next one.
  common::RecordReader r(bytes, std::min(size, kMotorRecordSize));
  MotorRecord rec;
  rec.name = r.raw_text(10);
  // All 21 elements are read, the unused element 0 too: 21 x 4 = 84 bytes take the reader from
  // offset 10 to 94, where the thrusts begin.
  for (auto& t : rec.curve_time) t = r.f32();
  for (auto& f : rec.curve_thrust) f = r.f32();
  rec.total_weight = r.f32();
  rec.prop_weight = r.f32();
  read_raw(r, rec.unread_186);
  rec.mfg = r.raw_text(15);
  read_raw(r, rec.unread_205);
  rec.dia_mm = r.f32();
  rec.len_mm = r.f32();
  for (auto& d : rec.delays) d = r.i16();
  rec.comments = r.raw_text(80);
  read_raw(r, rec.unread_383);
  rec.plugged = r.raw_text(12);
  read_raw(r, rec.unread_515);
  return rec;
}

MotorRecord decode_motor_record(const std::vector<unsigned char>& bytes) {
  return decode_motor_record(bytes.data(), bytes.size());
}

// The calls follow the order and widths of decode_motor_record exactly; no offset is written out,
// so a field changed in one function alone shifts everything after it.
std::vector<unsigned char> encode_motor_record(const MotorRecord& rec) {
  common::RecordWriter w;
  w.bytes().reserve(kMotorRecordSize);
  w.text(rec.name, 10);
  for (float t : rec.curve_time) w.f32(t);
  for (float f : rec.curve_thrust) w.f32(f);
  w.f32(rec.total_weight);
  w.f32(rec.prop_weight);
  write_raw(w, rec.unread_186);
  w.text(rec.mfg, 15);
  write_raw(w, rec.unread_205);
  w.f32(rec.dia_mm);
  w.f32(rec.len_mm);
  for (int16_t d : rec.delays) w.i16(d);
  w.text(rec.comments, 80);
  write_raw(w, rec.unread_383);
  w.text(rec.plugged, 12);
  write_raw(w, rec.unread_515);
  return w.bytes();
}

}  // namespace zeniloft
