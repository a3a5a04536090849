// SPDX-License-Identifier: GPL-3.0-or-later
// color.set (common::kColorFileName): the four graph colours and the background,
// handed to the graph program.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// The file's text: drag, altitude, acceleration and velocity colour, then the
// background of the flight graph, each as a printed number (sign or blank, digits,
// one blank) and CR LF. A system colour is written as the signed 32-bit value it is
// stored as (white, &H80000005, is -2147483643).
std::string color_file_text(const Program& program);

// Writes color.set in the start-up directory, replacing whatever stands at its name
// (common::write_file_fresh). Raises common::RuntimeError on failure.
void save_colors(const Program& program);

}  // namespace zeniloft
