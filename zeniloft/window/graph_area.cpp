// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/graph_area.h"

#include <exception>
#include <optional>

#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

// Changes the look of the flight graph: the colours of its curves, its background and the erasing
// of what is drawn. The curve colours live in program.shown.colors, and set_colors copies them to
// the legend lines, so a changed colour shows in the legend only after that call. The background
// lives in back_color of Picture3 and Picture4 and goes from there to their canvases. A box may
// have no canvas, which is why the loops test the pointer before drawing. Nothing here redraws a
// flight.
common::Color& curve_color(GraphColors& colors, GraphCurve curve) {
  switch (curve) {
    case GraphCurve::altitude:
      return colors.alt;
    case GraphCurve::velocity:
      return colors.vel;
    case GraphCurve::acceleration:
      return colors.acc;
    case GraphCurve::drag:
      break;
  }
  // Drag breaks out of the switch to reach this return, so a value outside the enumeration also
  // yields a valid reference.
  return colors.drag;
}

const char* curve_name(GraphCurve curve) {
  switch (curve) {
    case GraphCurve::altitude:
      return "Altitude";
    case GraphCurve::velocity:
      return "Velocity";
    case GraphCurve::acceleration:
      return "Acceleration";
    case GraphCurve::drag:
      break;
  }
  return "Drag";
}

void set_background(Program& program, common::Color color) {
  for (common::PictureBox* box : {&program.main.Picture3, &program.main.Picture4}) {
    // Stored before the canvas test, so a box without a canvas keeps the choice and clear_graph
    // can apply it later.
    box->back_color = color;
    if (!box->canvas) continue;
    box->canvas->set_back_color(color);
    box->canvas->cls();
  }
}

}  // namespace

void menucolor_click(Program& program, GraphCurve curve) {
  // A reference into the shared colours: assigning to it below changes the stored curve colour
  // itself.
  common::Color& color = curve_color(program.shown.colors, curve);
  try {
    // A cancelled chooser hands back nothing and the colour stays.
    const std::optional<common::Color> chosen =
        program.platform.choose_color(color, curve_name(curve));
    if (chosen) color = *chosen;
    set_colors(program);
  } catch (const std::exception&) {
    // The command ends quietly; the colour stays as it was.
  }
}

void menublack_click(Program& program) {
  program.main.menublack.checked = true;
  program.main.menuwhite.checked = false;
  set_background(program, common::kBlack);
}

void menuwhite_click(Program& program) {
  program.main.menuwhite.checked = true;
  program.main.menublack.checked = false;
  set_background(program, common::kSysWindowBackground);
}

common::Color graph_background(const Program& program) { return program.main.Picture3.back_color; }

void set_colors(Program& program) {
  program.main.linealt.fore_color = program.shown.colors.alt;
  program.main.lineacc.fore_color = program.shown.colors.acc;
  program.main.linevel.fore_color = program.shown.colors.vel;
  program.main.linedrag.fore_color = program.shown.colors.drag;
}

void clear_graph(Program& program) {
  // graph_drawn is only read here and stays 1, so a second call erases again.
  if (program.state.graph_drawn != 1) return;
  for (common::PictureBox* box : {&program.main.Picture3, &program.main.Picture4}) {
    if (!box->canvas) continue;
    box->canvas->set_back_color(box->back_color);
    box->canvas->cls();
  }
}

}  // namespace zeniloft
