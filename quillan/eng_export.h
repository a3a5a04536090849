// SPDX-License-Identifier: GPL-3.0-or-later
// A motor record written as a RASP engine file (.eng), the text format published
// thrust curves come in, so a record can be shared or imported again elsewhere.
#pragma once

#include <string>

#include "zeniloft/core/motors/motor_record.h"

namespace quillan {

// The .eng text of one record: its description as a comment line, the header
//   name diameter length delays propellant_kg loaded_kg manufacturer
// and one "time thrust" line per sample up to the zero end sample. Numbers are the
// shortest decimals that read back as the same 32-bit reals, so importing the text
// gives the record's curve, masses and sizes exactly. Blanks inside the designation
// and the manufacturer become '_' (the header is split at blanks).
std::string eng_text(const zeniloft::MotorRecord& rec);

// A file name for the record's .eng file: its designation with characters that do not
// belong in a file name replaced, plus ".eng".
std::string eng_file_name(const zeniloft::MotorRecord& rec);

}  // namespace quillan
