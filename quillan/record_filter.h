// SPDX-License-Identifier: GPL-3.0-or-later
// The filter above the record list: which records of the motor file the list shows and
// Prev, Next and Find visit. Every part that is filled must match; an empty filter
// lets every record through.
#pragma once

#include <string>

#include "zeniloft/core/motors/motor_record.h"

namespace quillan {

struct RecordFilter {
  // Impulse classes, "D", "C D E", "CDE", "1/2A", "D-F" (a range of letters); letter
  // case ignored. A record matches one of them.
  std::string classes;
  // A diameter in mm ("18", "29"); a record matches within half a millimetre.
  std::string diameter;
  // Part of the manufacturer's name, letter case ignored.
  std::string manufacturer;
  // Part of the designation, the manufacturer or the description, letter case ignored.
  std::string text;

  bool empty() const;
  bool operator==(const RecordFilter& o) const {
    return classes == o.classes && diameter == o.diameter && manufacturer == o.manufacturer &&
           text == o.text;
  }
  bool operator!=(const RecordFilter& o) const { return !(*this == o); }
};

// Whether the filter's fields can be read; `why` says which cannot (then nothing
// matches, so the user sees the fault rather than every record).
bool filter_valid(const RecordFilter& filter, std::string* why = nullptr);

// The impulse class of a record's curve ("D", "1/2A"); "" when its curve cannot be
// flown.
std::string record_class(const zeniloft::MotorRecord& rec);

bool filter_matches(const RecordFilter& filter, const zeniloft::MotorRecord& rec);

}  // namespace quillan
