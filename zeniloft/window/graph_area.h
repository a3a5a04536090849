// SPDX-License-Identifier: GPL-3.0-or-later
// The graph area's commands: the four line colours (chosen with the colour chooser and
// shown in the legend) and the background of the flight graph.
#pragma once

#include "common/color.h"

namespace zeniloft {

class Program;

enum class GraphCurve { altitude, velocity, acceleration, drag };

// A line-colour command: the chooser starts from the curve's colour; the colour chosen
// goes to the curve and its legend line. Cancelling or a failure keeps the colour. The
// plot already drawn keeps its colours.
void menucolor_click(Program& program, GraphCurve curve);

// The background commands: check their entry, give both picture boxes of the graph the
// background and erase them (the plot is not redrawn).
void menublack_click(Program& program);
void menuwhite_click(Program& program);

// The background colour of the flight graph as it is stored (white is the system colour).
common::Color graph_background(const Program& program);

// The legend lines take the four graph colours.
void set_colors(Program& program);

// Clears the flight graph when it holds a flight.
void clear_graph(Program& program);

}  // namespace zeniloft
