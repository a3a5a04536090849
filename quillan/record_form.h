// SPDX-License-Identifier: GPL-3.0-or-later
// A motor record as the editing form shows it: every field as text, the thrust curve
// as up to 20 rows of (time, thrust) text. Turning the form back into a record checks
// every field, and checking a record refuses anything the simulator cannot fly; each
// refusal names the field and says why.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zeniloft/core/motors/motor_record.h"

namespace quillan {

using zeniloft::MotorRecord;

// Rows of the curve table: the record holds samples 1..20.
constexpr int kCurveRows = zeniloft::kCurveLast;

struct CurveRow {
  std::string time;    // seconds after ignition
  std::string thrust;  // newtons
  bool empty() const;
  bool operator==(const CurveRow& o) const { return time == o.time && thrust == o.thrust; }
  bool operator!=(const CurveRow& o) const { return !(*this == o); }
};

struct RecordForm {
  std::string designation;   // up to 10 characters
  std::string manufacturer;  // up to 15 characters
  std::string diameter;      // mm; 0 = dimensions unknown
  std::string length;        // mm
  std::string delays;        // "3-5-7"; "P" marks a plugged motor ("0-P")
  std::string prop_mass;     // kg
  std::string loaded_mass;   // kg
  std::string description;   // up to 80 characters
  std::array<CurveRow, kCurveRows> rows;

  bool operator==(const RecordForm& o) const;
  bool operator!=(const RecordForm& o) const { return !(*this == o); }
};

// Why a record cannot be saved: the field ("Loaded mass", "Time at sample 3") and why.
struct Refusal {
  std::string field;
  std::string reason;
  std::string text() const { return field + ": " + reason; }
};

// The form of a record: text fields trimmed, numbers in their shortest decimal form,
// the curve up to its zero-thrust end sample (all 20 samples when it has none).
RecordForm form_from_record(const MotorRecord& rec);

// Samples of a curve written in the table, as numbers.
struct CurveSample {
  double time = 0.0;
  double thrust = 0.0;
};

// The curve of the table's rows: filled rows from the top, each with a time and a
// thrust that are numbers. Refusals name the sample; the curve rules themselves (rising
// times, the end sample) are left to check_record.
std::vector<CurveSample> curve_from_rows(const std::array<CurveRow, kCurveRows>& rows,
                                         std::vector<Refusal>& refusals);

struct BuiltRecord {
  MotorRecord rec;
  std::vector<Refusal> refusals;  // empty: the record may be saved
  bool ok() const { return refusals.empty(); }
};

// The record the form describes. `original` is the record the form was made from and
// `shown` its form as first shown: a field whose text is unchanged keeps the original
// value exactly (bit for bit), so saving an untouched record rewrites the same bytes.
// The result is then checked with check_record.
BuiltRecord build_record(const MotorRecord& original, const RecordForm& shown,
                         const RecordForm& form);

// Everything that stops the simulator from reading or flying a record: an empty or
// overlong text field, a negative or non-finite dimension or delay, masses that are not
// positive or a propellant heavier than the loaded motor, and a curve whose times do
// not rise from after 0 s, whose thrust is negative, or that has no zero end sample.
std::vector<Refusal> check_record(const MotorRecord& rec);

// Plain text of a list of refusals, one per line.
std::string refusal_text(const std::vector<Refusal>& refusals);

}  // namespace quillan
