/*
 * Wires nothing: the function body is empty, so calling it has no effect.
 */
#include "zeniloft/window/program.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

void wire_motor_selection(Program&) {}

}  // namespace zeniloft
