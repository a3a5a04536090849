// Each area of the main window sets the handlers of its own controls and menus; the
// program object calls them all once when it is made.
#pragma once

namespace zeniloft {

class Program;

void wire_main_window(Program& program);     // start-up, closing, menus, stage inputs, results
void wire_motor_selection(Program& program); // motor list stepping and burn assignment
void wire_graph_area(Program& program);      // legend, colours and background
void wire_units(Program& program);           // the measurement-system menu
void wire_properties(Program& program);      // the properties dialog and its menu command
void wire_batch(Program& program);           // the batch panel, report and chart

}  // namespace zeniloft
