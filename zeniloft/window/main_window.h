// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own behaviour: the closing rules, and the menu commands that
// belong to no other area (File opening, Exit, Resolution, Launch Rod length, Output
// to Orvend Graph, Help, About) and the about box's Load.
#pragma once

#include <cstddef>
#include <string>

namespace zeniloft {

class Program;

// The closing rules, for every way of closing. Returns true to keep the window open.
bool zeniloft_query_unload(Program& program);

// File opens: Print stays disabled. Exit: the closing rules, then the window closes.
void menufile_click(Program& program);
void menuexit_click(Program& program);
// Options > Resolution entry i (0.02, 0.01, 0.005, 0.001 s) and Launch Rod entry i.
void menures_click(Program& program, std::size_t i);
void menulr_click(Program& program, std::size_t i);
// Display > Output to Orvend Graph: toggles its check mark.
void menuoutput_click(Program& program);
// Help > Contents: the help viewer, else the manual. Help > About: the about box.
void menucontents_click(Program& program);
void menuabout_click(Program& program);
// The about box's Load: centred, showing the version.
void aboutform_load(Program& program);

// The Contents command's help viewer, as its argument vector.
constexpr const char* kHelpViewer = "winhelp.exe";
constexpr const char* kHelpFile = "zeniloft.hlp";
// The manual opened instead when no help viewer can be found.
constexpr const char* kManualFile = "zeniloft.html";

}  // namespace zeniloft
