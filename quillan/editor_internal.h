// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's source files share and nobody else needs.
#pragma once

#include <cstddef>
#include <string>

namespace quillan {

constexpr const char* kProgram = "quillan";
constexpr const char* kEngFilter = "RASP engine files (*.eng)|*.eng|All files (*.*)|*.*";
constexpr const char* kMotFilter = "Data files (*.MOT)|*.mot";
// Lines of an import report shown in its message; the count of the rest follows.
constexpr std::size_t kReportLines = 40;

// A name with a folder or drive part: motor files are named by their base name only.
bool has_directory_part(const std::string& name);
// "X.MOT" in any letter case, with a name before the dot.
bool ends_with_mot(const std::string& name);
// "1 motor", "3 motors".
std::string plural(int n, const char* one, const char* many);

}  // namespace quillan
