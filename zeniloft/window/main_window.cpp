#include "zeniloft/window/program.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

void wire_main_window(Program&) {}

}  // namespace zeniloft
