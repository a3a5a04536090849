// SPDX-License-Identifier: GPL-3.0-or-later
// Turning RASP engine entries into motor records: repairs of the faults real files
// carry (a sample at time 0, equal times, negative thrust, swapped masses), the
// reduction to the record's 20 samples, and the checks that the record flies and
// draws with the file's total impulse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zeniloft/core/motors/eng_parser.h"
#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft {

// How far the record's total impulse may move from the file's.
constexpr double kImpulseTolerance = 0.005;
// Samples with thrust a record holds before its zero-thrust end sample.
constexpr std::size_t kMaxThrustSamples = 19;

struct EngNote {
  int line = 0;
  std::string text;
};

struct ImportedMotor {
  bool ok = false;
  MotorRecord rec;
  std::vector<EngNote> repairs;  // what was mended (ok or not)
  EngNote refusal;               // why the entry was refused (when !ok)
  double file_impulse = 0.0;     // trapezoid impulse of the curve as the file gives it
  double record_impulse = 0.0;   // the same of the record's curve
};

// The manufacturer name a record carries for a RASP manufacturer code ("AT" ->
// "AeroTech", "CTI" -> "Cesaroni"); unknown codes are kept, '_' read as a blank.
std::string manufacturer_full_name(const std::string& code);

ImportedMotor import_eng_entry(const EngEntry& entry);

struct EngImport {
  std::vector<ImportedMotor> motors;  // one per entry, in file order
  std::vector<EngNote> stray;         // faults outside any entry
};
EngImport import_eng_text(std::string_view text);

// What importing a list of RASP files did: one line per repair or refusal, in the
// form "file:line: repaired: ..." / "file:line: reason" ("file: reason" when the file
// cannot be read), and the counts.
struct EngFilesImport {
  int imported = 0;
  int refused = 0;
  std::vector<std::string> report;
};

// Real RASP files are a few kilobytes (the largest published ones under 100 KB); a
// file past a megabyte is not a motor file, and reading one whole would cost its size
// in memory and time. Only one byte more than the limit is ever read to tell.
constexpr std::size_t kMaxEngBytes = std::size_t{1} << 20;

// Reads each file and appends one encoded record per accepted entry to `motor_bytes`
// (a motor file's contents, whole records). Every tool that imports RASP files goes
// through here, so they all repair, refuse and report alike.
EngFilesImport append_eng_files(const std::vector<std::string>& files,
                                std::vector<unsigned char>& motor_bytes);

}  // namespace zeniloft
