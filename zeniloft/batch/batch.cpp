#include "zeniloft/window/program.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

void wire_batch(Program&) {}

}  // namespace zeniloft
