// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation file (*.ZNL): one 770-byte record holding the simulation record,
// little-endian, text fields blank padded, followed by a tail nothing interprets.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "zeniloft/core/flight/state.h"

namespace zeniloft {

constexpr std::size_t kSimFileRecordSize = 770;

// Decodes record 1 of a simulation file. Bytes missing at the end of a short file read
// as zero, so nothing is ever read past the end of `bytes`; text fields are trimmed.
SimRecord decode_sim_record(const unsigned char* bytes, std::size_t size);
SimRecord decode_sim_record(const std::vector<unsigned char>& bytes);

// Encodes the record as exactly 770 bytes (texts padded with blanks or cut).
std::vector<unsigned char> encode_sim_record(const SimRecord& sim);

}  // namespace zeniloft
