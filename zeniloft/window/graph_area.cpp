#include "zeniloft/window/program.h"
#include "zeniloft/window/wiring.h"

namespace zeniloft {

void wire_graph_area(Program&) {}

}  // namespace zeniloft
