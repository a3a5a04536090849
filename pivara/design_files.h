// SPDX-License-Identifier: GPL-3.0-or-later
// pivara's design files: the binary .PV2 record (the design record written as one
// 78-byte little-endian record) and the old .PVO text format (25 comma- or
// line-separated numbers). Pure codecs over bytes and text plus two thin file
// helpers; messages, captions and menus are the window's job.
//
// Failures are data, never exceptions: every reader returns the runtime error number
// the window reports in its "Open" box ("# 62 - Input past end of file"), and 0 on
// success.
//
// Typical use by File > Open:
//   DesignReadResult r = read_design_file(path);      // dispatches by kind
//   if (!r.ok()) { report r.error_number; the window stays cleared; }
//   else         { design = r.record; show it; }
// and by File > Save:
//   int err = write_design_file(path, design);         // 0 = saved
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pivara/design_record.h"

namespace pivara {

// Size of the one record of a .PV2 file; bytes after it are ignored.
constexpr std::size_t kPv2RecordSize = 78;

// Number of fields of a .PVO file.
constexpr int kPvoFieldCount = 25;

enum class DesignFileKind { pv2, pvo, other };

// The kind of a design file by its name: the last three characters of the path,
// blanks around them removed, compared case-insensitively with "PV2" and "PVO".
// Anything else (including a name shorter than three characters) is `other`, which
// Open treats as "read nothing, keep the defaults".
DesignFileKind design_file_kind(std::string_view path);

struct DesignReadResult {
  // The design read. Reading always starts from the defaults (reset_design). On a
  // failure it holds what was applied before the failure was found: a .PVO file's
  // fields overwrite the record one by one, so a file that is too short leaves the
  // leading fields applied; a short .PV2 file is never applied (it is read in one
  // piece), so the record stays at the defaults. The window neither shows nor keeps
  // a failed read; the partial record is there for callers that want it.
  // Values are not range-checked: a file may hold nose_type 9, num_fins -3, NaN or
  // infinite reals. Whoever indexes tables or draws with them must check.
  DesignRecord record;
  // 0 on success, else the runtime error number (62 "Input past end of file" for a
  // short file, 6 "Overflow" for a .PVO number too big for its field, 53/70/75 from
  // the file system).
  int error_number = 0;

  bool ok() const { return error_number == 0; }
};

// The .PV2 record from the bytes of a file. A file shorter than 78 bytes (empty
// included) fails with 62 "Input past end of file" and is never read past its end;
// a longer file gives its first record.
DesignReadResult read_pv2(const std::vector<unsigned char>& bytes);

// The .PVO fields from the text of a file. Fields are read in file order; the seven
// flags (nose present, conic, rounded fins, boat tail, cone, ogive, parabola) are
// compared with 0 and 1 and applied in that order, so a later shape flag overrides an
// earlier one and a flag that is neither 0 nor 1 changes nothing; a conic section is
// loaded as reducing. Fields 8-25 are numbers with optional sign and exponent (not a
// number reads 0), stored as 32-bit reals; field 18, num_fins, is rounded half to
// even. Fewer than 25 fields fails with 62; a number that does not fit its field
// fails with 6 "Overflow". Text after the 25th field is ignored.
DesignReadResult read_pvo(std::string_view text);

// The 78-byte .PV2 record of a design.
std::vector<unsigned char> write_pv2(const DesignRecord& design);

// Open's read step for a chosen path: .PV2 and .PVO files are read and decoded; a
// file of any other kind is not touched at all and gives the defaults with success.
// File-system failures give their error number (53 missing, 70, 75).
DesignReadResult read_design_file(const std::string& path);

// Writes the design as a .PV2 file. The bytes go to a temporary file in the same
// directory that is then renamed over the target, so a failed save leaves the old
// file intact. Returns 0 on success, else the runtime error number (70, 75, 61, ...).
// Whatever the path's extension, the content is a .PV2 record: the window must not
// pass a .PVO path (a .PVO design is saved through Save As).
int write_design_file(const std::string& path, const DesignRecord& design);

// The rocket's centre of gravity is kept beside its design in a small text file of its
// own, NAME.cg next to NAME.PV2 (or NAME.PVO): one number, the distance from the nose
// tip in the design's length unit, then a line end. The design formats never change,
// so a design without a CG is saved byte for byte as before and no .cg file is made.
std::string cg_file_path(const std::string& design_path);

// The CG of a .cg file, read leniently: blanks and line ends around the number are
// ignored, and anything after it on the line too. A missing, unreadable, empty or
// garbled file, or a number that is negative or not finite, means no CG.
std::optional<double> read_cg_file(const std::string& path);
std::optional<double> parse_cg_text(std::string_view text);

// Writes the CG file of a design (atomically, as the design), or removes a stale one
// when the design has no CG, so that opening it again does not bring an old CG back.
// Returns 0 on success, else the runtime error number.
int write_cg_file(const std::string& path, std::optional<double> cg);

}  // namespace pivara
