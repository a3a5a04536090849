// SPDX-License-Identifier: GPL-3.0-or-later
#include "pivara/design_files.h"

#include <cmath>
#include <optional>

#include "common/errors.h"
#include "common/files.h"
#include "common/list_input.h"
#include "common/number_text.h"
#include "common/record.h"
#include "common/text.h"

namespace pivara {

DesignFileKind design_file_kind(std::string_view path) {
  std::string_view last = path.size() > 3 ? path.substr(path.size() - 3) : path;
  const std::string kind = common::upper(common::trim(last));
  if (kind == "PV2") return DesignFileKind::pv2;
  if (kind == "PVO") return DesignFileKind::pvo;
  return DesignFileKind::other;
}

DesignReadResult read_pv2(const std::vector<unsigned char>& bytes) {
  DesignReadResult result;
  // The record is read in one piece: a partial record is never applied.
  if (bytes.size() < kPv2RecordSize) {
    result.error_number = common::kInputPastEndOfFile;
    return result;
  }
  common::RecordReader in(bytes.data(), kPv2RecordSize);
  DesignRecord& d = result.record;
  d.nose_type = in.i16();
  d.conic_type = in.i16();
  d.fin_type = in.i16();
  d.boat_tail = in.i16();
  d.len_nose = in.f32();
  d.dia_nose = in.f32();
  d.top_conic = in.f32();
  d.bot_conic = in.f32();
  d.len_conic = in.f32();
  d.dist_conic = in.f32();
  d.top_tail = in.f32();
  d.bot_tail = in.f32();
  d.len_tail = in.f32();
  d.dist_tail = in.f32();
  d.num_fins = in.i16();
  d.dist_fins = in.f32();
  d.dia_fins = in.f32();
  d.root = in.f32();
  d.tip = in.f32();
  d.span = in.f32();
  d.sweep = in.f32();
  d.length = in.f32();
  return result;
}

std::vector<unsigned char> write_pv2(const DesignRecord& d) {
  common::RecordWriter out;
  out.i16(d.nose_type);
  out.i16(d.conic_type);
  out.i16(d.fin_type);
  out.i16(d.boat_tail);
  for (float v : {d.len_nose, d.dia_nose, d.top_conic, d.bot_conic, d.len_conic, d.dist_conic,
                  d.top_tail, d.bot_tail, d.len_tail, d.dist_tail})
    out.f32(v);
  out.i16(d.num_fins);
  for (float v : {d.dist_fins, d.dia_fins, d.root, d.tip, d.span, d.sweep, d.length}) out.f32(v);
  return out.bytes();
}

namespace {

// The next field of a .PVO file as a number; a missing field is a file that ended
// too early.
double next_field(common::ListInputReader& in) {
  std::optional<double> v = in.next_number();
  if (!v) common::raise(common::kInputPastEndOfFile);
  return *v;
}

// Applies the 25 fields in file order, so on a failure `d` holds what came before.
void apply_pvo_fields(common::ListInputReader& in, DesignRecord& d) {
  // Flags: each is acted on only when it is exactly 0 or 1, in this order.
  if (next_field(in) == 0) d.nose_type = 0;   // nose present
  if (next_field(in) == 1) d.conic_type = 2;  // the old format knows only reducing
  if (next_field(in) == 1) d.fin_type = 1;    // rounded fins
  if (next_field(in) == 1) d.boat_tail = 1;
  if (next_field(in) == 1) d.nose_type = 1;  // cone
  if (next_field(in) == 1) d.nose_type = 2;  // ogive
  if (next_field(in) == 1) d.nose_type = 3;  // parabola

  for (float* f : {&d.len_nose, &d.dia_nose, &d.top_conic, &d.bot_conic, &d.len_conic,
                   &d.dist_conic, &d.top_tail, &d.bot_tail, &d.len_tail, &d.dist_tail})
    *f = common::to_single(next_field(in));
  d.num_fins = common::to_int16(next_field(in));
  for (float* f : {&d.dist_fins, &d.dia_fins, &d.root, &d.tip, &d.span, &d.sweep, &d.length})
    *f = common::to_single(next_field(in));
}

}  // namespace

DesignReadResult read_pvo(std::string_view text) {
  DesignReadResult result;
  common::ListInputReader in(text);
  try {
    apply_pvo_fields(in, result.record);
  } catch (const common::RuntimeError& e) {
    result.error_number = e.number();
  }
  return result;
}

DesignReadResult read_design_file(const std::string& path) {
  DesignFileKind kind = design_file_kind(path);
  if (kind == DesignFileKind::other) return DesignReadResult{};
  std::vector<unsigned char> bytes;
  try {
    // A .PV2 is one record; an old text design is a few hundred bytes, so a
    // megabyte is far more than any real one and keeps a huge file out of memory.
    bytes = common::read_file(path, kind == DesignFileKind::pv2 ? kPv2RecordSize : (1u << 20));
  } catch (const common::RuntimeError& e) {
    DesignReadResult failed;
    failed.error_number = e.number();
    return failed;
  }
  if (kind == DesignFileKind::pv2) return read_pv2(bytes);
  return read_pvo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int write_design_file(const std::string& path, const DesignRecord& design) {
  try {
    common::write_file_atomic(path, write_pv2(design));
  } catch (const common::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

std::string cg_file_path(const std::string& design_path) {
  const std::string name = common::base_name(design_path);
  const std::size_t dot = name.rfind('.');
  const std::size_t stem =
      design_path.size() - name.size() + (dot == std::string::npos ? name.size() : dot);
  return design_path.substr(0, stem) + ".cg";
}

std::optional<double> parse_cg_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
    ++i;
  std::size_t end = i;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
         text[end] != '\n')
    ++end;
  const std::optional<double> value = common::parse_double(text.substr(i, end - i));
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return value;
}

std::optional<double> read_cg_file(const std::string& path) {
  std::vector<unsigned char> bytes;
  try {
    // One number and a line end: a few hundred bytes hold any that was ever written.
    bytes = common::read_file(path, 256);
  } catch (const common::RuntimeError&) {
    return std::nullopt;
  }
  return parse_cg_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int write_cg_file(const std::string& path, std::optional<double> cg) {
  try {
    if (cg) {
      const std::string text = common::shortest_text(*cg) + "\n";
      common::write_file_atomic(path, std::vector<unsigned char>(text.begin(), text.end()));
    } else if (common::file_exists(path)) {
      common::remove_file(path);
    }
  } catch (const common::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace pivara
