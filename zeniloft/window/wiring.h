// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where zeniloft's controls meet their handlers (wiring.cpp).
#pragma once

namespace zeniloft {

class Program;

// Sets the handler of every control, menu entry and form event of the main window
// (its batch panel included) and of the properties dialog. The program object calls
// it once when it is made.
void wire_program(Program& program);

}  // namespace zeniloft
