// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/simfile/sim_file.h"

#include <algorithm>

#include "common/record.h"

namespace zeniloft {

// The fields are taken strictly in file order, as the reader moves on by each field's width. A
// field added, dropped or resized here needs the same change in encode_sim_record.
SimRecord decode_sim_record(const unsigned char* bytes, std::size_t size) {
  common::RecordReader in(bytes, size);
  SimRecord sim;
  // Each array is stored whole before the next begins: all the motor file names, then all the
  // motor names, not one stage after another.
  for (auto& s : sim.motor_file) s = in.text(kMotorFileChars);
  for (auto& s : sim.motor_name) s = in.text(kMotorNameChars);
  for (auto& v : sim.recnum) v = in.i16();
  for (auto& v : sim.num_motor) v = in.i16();
  for (auto& v : sim.stage_dia) v = in.f32();
  for (auto& v : sim.stage_weight) v = in.f32();
  for (auto& v : sim.stage_cd) v = in.f32();
  for (auto& v : sim.stage_delay) v = in.f32();
  sim.units = in.i16();
  sim.resolution = in.f32();
  sim.lrod_length = in.f32();
  sim.stage_sep = in.i16();
  sim.burn_mode = in.i16();
  sim.check_mach = in.i16();
  sim.check_dens = in.i16();
  sim.base_drag = in.f32();
  sim.elevation = in.f32();
  sim.comments = in.text(kCommentsChars);
  // Read with raw_text rather than text, which would trim blanks that belong to the uninterpreted
  // bytes. The copy is as long as the text returned, so `reserved` must hold at least
  // kSimReservedBytes.
  const std::string tail = in.raw_text(kSimReservedBytes);
  std::copy(tail.begin(), tail.end(), sim.reserved.begin());
  return sim;
}

SimRecord decode_sim_record(const std::vector<unsigned char>& bytes) {
  return decode_sim_record(bytes.data(), bytes.size());
}

// Texts were trimmed on decoding and get their blanks back here, so a record read and written
// again keeps its field positions.
std::vector<unsigned char> encode_sim_record(const SimRecord& sim) {
  common::RecordWriter out;
  for (const auto& s : sim.motor_file) out.text(s, kMotorFileChars);
  for (const auto& s : sim.motor_name) out.text(s, kMotorNameChars);
  for (auto v : sim.recnum) out.i16(v);
  for (auto v : sim.num_motor) out.i16(v);
  for (auto v : sim.stage_dia) out.f32(v);
  for (auto v : sim.stage_weight) out.f32(v);
  for (auto v : sim.stage_cd) out.f32(v);
  for (auto v : sim.stage_delay) out.f32(v);
  out.i16(sim.units);
  out.f32(sim.resolution);
  out.f32(sim.lrod_length);
  out.i16(sim.stage_sep);
  out.i16(sim.burn_mode);
  out.i16(sim.check_mach);
  out.i16(sim.check_dens);
  out.f32(sim.base_drag);
  out.f32(sim.elevation);
  out.text(sim.comments, kCommentsChars);
  // The tail goes in as plain bytes after the last field, completing the record without padding or
  // conversion.
  out.bytes().insert(out.bytes().end(), sim.reserved.begin(), sim.reserved.end());
  return out.bytes();
}

}  // namespace zeniloft
