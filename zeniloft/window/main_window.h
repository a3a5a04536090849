// The main window's own behaviour: the closing rules, and the
// menu commands that belong to no other area (Exit, Resolution, Launch Rod length,
// Output to Orvend Graph, Help, About), with Calc and File > Open handed to their
// procedures.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// The closing rules, for every way of closing. Returns true to keep the window open.
bool zeniloft_query_unload(Program& program);

// The Contents command's help viewer, as its argument vector.
constexpr const char* kHelpViewer = "winhelp.exe";
constexpr const char* kHelpFile = "zeniloft.hlp";
// The manual opened instead when no help viewer can be found.
constexpr const char* kManualFile = "zeniloft.html";

}  // namespace zeniloft
