// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings menu and the diagram: which parts the rocket has, the fields they need,
// the outline that shows them, and the arrowheads of the dimension lines.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/format.h"
#include "pivara/program.h"

namespace pivara {

namespace {

using common::LineShape;

// Heights of the tube edges.
constexpr int kNormalTop = 1080, kNormalBottom = 1800;
constexpr int kTallTop = 960, kTallBottom = 1920;

void show_field(common::TextBox& box) { box.visible = box.enabled = true; }
// The text stays in the box. A part that is shown again brings its old numbers back, and
// design_from_fields reads hidden boxes as well.
void hide_field(common::TextBox& box) { box.visible = box.enabled = false; }

template <class Range>
void set_visible(Range& range, bool visible) {
  for (auto& c : range) c.visible = visible;
}

// Sets the end points and the bounding rectangle together, since the two must agree. The rectangle
// is normalised for lines that slope either way: 3360,960 to 4680,1080 gives left 3360, top 960,
// width 1320, height 120.
void move(LineShape& line, int x1, int y1, int x2, int y2) {
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  line.rect =
      common::Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

// The rectangle is 15 higher than the distance between the edge constants: 735 against 1800 - 1080
// = 720, and 975 against 1920 - 960 = 960. Change the constants and these heights together.
void set_tube(common::ShapeRect& tube, bool tall) {
  tube.rect.top = tall ? kTallTop : kNormalTop;
  tube.rect.height = tall ? 975 : 735;
}

}  // namespace

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument, and hides the namespace function.
void Program::reset_design() { pivara::reset_design(design); }

// The nose must match the front tube, which is tall only for conic type 1. The test for no nose
// comes first, so it wins whatever the conic section is.
void Program::nose_rule() {
  if (design.nose_type == 0)
    hide_nose();
  else if (design.conic_type == 1)
    show_nose_tall();
  else
    show_nose_normal();
}

void Program::choose_nose(int nose_type) {
  MainForm& f = mainform;
  f.menu_cone.checked = nose_type == 1;
  f.menu_ogive.checked = nose_type == 2;
  f.menu_parabola.checked = nose_type == 3;
  f.menu_nonose.checked = false;
  // Stored before nose_rule runs, because nose_rule and the outline functions it calls take the
  // shape from the design and not from the menu.
  design.nose_type = static_cast<int16_t>(nose_type);
  nose_rule();
}

// The design needs no assignment here: hide_nose itself sets nose_type to 0.
void Program::choose_no_nose() {
  MainForm& f = mainform;
  f.menu_nonose.checked = true;
  f.menu_cone.checked = f.menu_ogive.checked = f.menu_parabola.checked = false;
  hide_nose();
}

// The menu check mark decides the direction, not design.boat_tail, so whoever sets one must set
// the other, as show_design does.
void Program::toggle_boat_tail() {
  if (mainform.menu_boattail.checked) {
    mainform.menu_boattail.checked = false;
    hide_boat_tail();
  } else {
    mainform.menu_boattail.checked = true;
    show_boat_tail();
  }
}

// The nose dimension: its field, caption, extension lines and dimension line.
static void show_nose_dimension(MainForm& f) {
  show_field(f.len_nose);
  f.nlbl.visible = f.nline[0].visible = f.nline[1].visible = f.Lin[0].visible = true;
}

// One height's nose outlines: the cone pair, the pointed outline (ogive) and the
// rounded one (parabola). The shape of nose_type shows, the others hide; an unknown
// shape leaves them as they are.
template <class Pointed, class Rounded>
static void show_nose_outline(int nose_type, LineShape& cone_a, LineShape& cone_b, Pointed& pointed,
                              Rounded& rounded) {
  if (nose_type < 1 || nose_type > 3) return;
  cone_a.visible = cone_b.visible = nose_type == 1;
  set_visible(pointed, nose_type == 2);
  set_visible(rounded, nose_type == 3);
}

void Program::show_nose_normal() {
  MainForm& f = mainform;
  show_nose_dimension(f);
  // The outlines of the other height go first; show_nose_outline only touches the set it is given,
  // so both heights would otherwise show at once.
  f.coneb1.visible = f.coneb2.visible = false;
  set_visible(f.ogivb, false);
  set_visible(f.parab, false);
  show_nose_outline(design.nose_type, f.cone1, f.cone2, f.para, f.ogiv);
  draw_arrows();
}

void Program::show_nose_tall() {
  MainForm& f = mainform;
  show_nose_dimension(f);
  draw_arrows();
  f.cone1.visible = f.cone2.visible = false;
  set_visible(f.ogiv, false);
  set_visible(f.para, false);
  show_nose_outline(design.nose_type, f.coneb1, f.coneb2, f.ogivb, f.parab);
}

void Program::hide_nose() {
  MainForm& f = mainform;
  design.nose_type = 0;
  hide_field(f.len_nose);
  // Results of an earlier calculation must not stay on show for a part that is gone.
  f.cp_nose.caption.clear();
  f.force_nose.caption.clear();
  f.nlbl.visible = f.nline[0].visible = f.nline[1].visible = f.Lin[0].visible = false;
  // Arrowheads are strokes painted on the surface, so hiding the line does not remove them; they
  // have to be painted over separately.
  erase_arrows(0);
  f.cone1.visible = f.cone2.visible = f.coneb1.visible = f.coneb2.visible = false;
  set_visible(f.ogiv, false);
  set_visible(f.para, false);
  set_visible(f.ogivb, false);
  set_visible(f.parab, false);
}

// Puts both tubes at their heights; the transition edges join them and the fins,
// boat tail and body-diameter dimension attach to the rear tube.
static void place_tubes(MainForm& f, bool front_tall, bool rear_tall) {
  set_tube(f.payload, front_tall);
  set_tube(f.body, rear_tall);
  const int front_top = front_tall ? kTallTop : kNormalTop;
  const int front_bottom = front_tall ? kTallBottom : kNormalBottom;
  const int rear_top = rear_tall ? kTallTop : kNormalTop;
  const int rear_bottom = rear_tall ? kTallBottom : kNormalBottom;
  // The transition spans x 3360 to 4680, from the front tube's edge to the rear tube's. With equal
  // heights both edges are level; expanding runs the top one from 960 down to 1080.
  move(f.conic1, 3360, front_top, 4680, rear_top);
  move(f.conic2, 3360, front_bottom, 4680, rear_bottom);
  // Only the end that touches the rear tube moves; the free end is passed back unchanged. For fin2
  // and fin4 the attached end is the second one, at x 8040.
  move(f.tail1, 8160, rear_top, f.tail1.x2, f.tail1.y2);
  move(f.tail2, 8160, rear_bottom, f.tail2.x2, f.tail2.y2);
  move(f.fin1, 6600, rear_top, f.fin1.x2, f.fin1.y2);
  move(f.fin2, f.fin2.x1, f.fin2.y1, 8040, rear_top);
  move(f.fin3, 6600, rear_bottom, f.fin3.x2, f.fin3.y2);
  move(f.fin4, f.fin4.x1, f.fin4.y1, 8040, rear_bottom);
}

// A conic section, expanding (1) or reducing (2). The diagram only shows that the
// diameter changes: expanding draws the tall tube in front, reducing behind, and the
// fins, boat tail and body-diameter dimension follow the rear tube.
void Program::show_conic(int16_t conic_type) {
  MainForm& f = mainform;
  const bool expanding = conic_type == 1;
  // The nose outline also depends on this value but is not redrawn here. A caller that changes the
  // conic section has to bring the nose to the matching height itself, as nose_rule does.
  design.conic_type = conic_type;
  for (common::TextBox* box : {&f.len_conic, &f.dist_conic, &f.top_conic, &f.bot_conic})
    show_field(*box);
  // These two lines stand in for the transition when there is none; hide_conic shows them again.
  f.conic3.visible = f.conic4.visible = false;
  set_visible(f.cslbl, true);
  set_visible(f.csline, true);
  f.Lin[1].visible = f.Lin[3].visible = true;
  draw_arrows();
  f.menu_expanding.checked = expanding;
  // Any type other than 1 is drawn and checked as reducing.
  f.menu_reducing.checked = !expanding;
  f.menu_noconic.checked = false;
  place_tubes(f, expanding, !expanding);
  // Must come before the move: the strokes are found from the line's present coordinates, so after
  // it the old arrowheads would stay on the diagram. The last draw_arrows then paints them at the
  // new ends.
  erase_arrows(9);
  if (expanding)
    move(f.Lin[9], 6840, kNormalTop, 6840, kNormalBottom);
  else
    move(f.Lin[9], 6840, kTallTop, 6840, kTallBottom);
  draw_arrows();
}

void Program::show_conic_expanding() { show_conic(1); }

void Program::show_conic_reducing() { show_conic(2); }

void Program::hide_conic() {
  MainForm& f = mainform;
  f.menu_noconic.checked = true;
  f.menu_expanding.checked = f.menu_reducing.checked = false;
  design.conic_type = 0;
  for (common::TextBox* box : {&f.len_conic, &f.dist_conic, &f.top_conic, &f.bot_conic})
    hide_field(*box);
  f.cp_conic.caption.clear();
  f.force_conic.caption.clear();
  f.conic3.visible = f.conic4.visible = true;
  set_visible(f.cslbl, false);
  set_visible(f.csline, false);
  f.Lin[3].visible = false;
  erase_arrows(3);
  f.Lin[1].visible = false;
  erase_arrows(1);
  place_tubes(f, false, false);
  // Same order as in show_conic: erase at the old ends, move, then draw.
  erase_arrows(9);
  move(f.Lin[9], 6840, kNormalTop, 6840, kNormalBottom);
  draw_arrows();
}

void Program::show_fins_straight() {
  MainForm& f = mainform;
  design.fin_type = 0;
  set_visible(f.sfin, true);
  set_visible(f.rfin, false);
  show_field(f.sweep);
  show_field(f.tip);
  f.length.visible = true;
  set_visible(f.flbl, true);
  f.fline[2].visible = f.fline[3].visible = f.fline[4].visible = true;
  f.fline[1].visible = false;
  f.Linediag.visible = f.Lin[7].visible = f.Lin[8].visible = true;
  draw_arrows();
}

void Program::show_fins_rounded() {
  MainForm& f = mainform;
  design.fin_type = 1;
  set_visible(f.sfin, false);
  set_visible(f.rfin, true);
  hide_field(f.sweep);
  hide_field(f.tip);
  f.length.visible = false;
  set_visible(f.flbl, false);
  f.fline[2].visible = f.fline[3].visible = f.fline[4].visible = false;
  f.fline[1].visible = true;
  f.Lin[7].visible = f.Lin[8].visible = f.Linediag.visible = false;
  // The three lines were hidden just above, but erasing ignores visibility and needs only their
  // coordinates.
  erase_arrows(11);
  erase_arrows(8);
  erase_arrows(7);
}

void Program::show_boat_tail() {
  MainForm& f = mainform;
  design.boat_tail = 1;
  for (common::TextBox* box : {&f.len_tail, &f.dist_tail, &f.top_tail, &f.bot_tail})
    show_field(*box);
  f.tail1.visible = f.tail2.visible = f.tail3.visible = true;
  f.Lin[2].visible = f.Lin[5].visible = true;
  set_visible(f.btline, true);
  f.btlabel1.visible = f.btlabel2.visible = f.btlabel3.visible = f.btlabel4.visible = true;
  draw_arrows();
}

void Program::hide_boat_tail() {
  MainForm& f = mainform;
  design.boat_tail = 0;
  for (common::TextBox* box : {&f.len_tail, &f.dist_tail, &f.top_tail, &f.bot_tail})
    hide_field(*box);
  f.cp_tail.caption.clear();
  f.force_tail.caption.clear();
  f.tail1.visible = f.tail2.visible = f.tail3.visible = false;
  f.Lin[2].visible = f.Lin[5].visible = false;
  erase_arrows(2);
  erase_arrows(5);
  set_visible(f.btline, false);
  f.btlabel1.visible = f.btlabel2.visible = f.btlabel3.visible = f.btlabel4.visible = false;
}

// Two short strokes at each end of a dimension line: horizontal lines 0-8 point
// along x, vertical lines 9-10 along y, the mid-chord line (11) has its own pair.
void Program::arrows(int index, common::Color color) {
  if (index < 0 || index > 11) return;
  const LineShape& l =
      index == 11 ? mainform.Linediag : mainform.Lin[static_cast<std::size_t>(index)];
  common::Surface& s = mainform.surface;
  // The strokes run inwards from each end, which takes x1 as the left end and, for vertical lines,
  // y1 as the upper one. Swapped ends would turn the heads outwards.
  if (index <= 8) {
    s.line(l.x1, l.y1, l.x1 + 75, l.y1 - 40, color);
    s.line(l.x1, l.y1, l.x1 + 75, l.y1 + 40, color);
    s.line(l.x2, l.y2, l.x2 - 75, l.y2 - 40, color);
    s.line(l.x2, l.y2, l.x2 - 75, l.y2 + 40, color);
  } else if (index <= 10) {
    s.line(l.x1, l.y1, l.x1 + 40, l.y1 + 75, color);
    s.line(l.x1, l.y1, l.x1 - 40, l.y1 + 75, color);
    s.line(l.x2, l.y2, l.x2 + 40, l.y2 - 75, color);
    s.line(l.x2, l.y2, l.x2 - 40, l.y2 - 75, color);
  } else {
    s.line(l.x1, l.y1, l.x1, l.y1 + 75, color);
    s.line(l.x1, l.y1, l.x1 + 80, l.y1 + 40, color);
    s.line(l.x2, l.y2, l.x2, l.y2 - 75, color);
    s.line(l.x2, l.y2, l.x2 - 80, l.y2 - 40, color);
  }
}

void Program::draw_arrows() {
  // Pending repaints first, so they do not wipe the new strokes.
  platform_.do_events();
  // Repaints the heads of every visible line, not just a changed one, so callers set visibility
  // first and need not say which line they touched.
  for (int i = 0; i <= 10; ++i)
    if (mainform.Lin[static_cast<std::size_t>(i)].visible) arrows(i, common::kBlack);
  if (mainform.Linediag.visible) arrows(11, common::kBlack);
}

// Paints the same strokes in light grey, so it works only while the line still has the coordinates
// it was drawn with.
void Program::erase_arrows(int index) { arrows(index, common::kLightGrey); }

void Program::show_design() {
  MainForm& f = mainform;
  // This is a reference to the live design, not a copy: the show and hide functions called below
  // write to the record while it is being read.
  const DesignRecord& d = design;
  // The same table carries the values back in design_from_fields. The fin count is handled apart
  // because it is an integer, and the length because it is a caption and not a box.
  for (const DimensionField& field : dimension_fields())
    (f.*field.box).text = common::float_to_text(d.*field.value);
  f.num_fins.text = std::to_string(d.num_fins);
  f.length.caption = common::float_to_text(d.length);

  f.menu_cone.checked = f.menu_ogive.checked = f.menu_parabola.checked = f.menu_nonose.checked =
      false;
  if (d.nose_type != 0) {
    f.menu_cone.checked = d.nose_type == 1;
    f.menu_ogive.checked = d.nose_type == 2;
    f.menu_parabola.checked = d.nose_type == 3;
    // The height comes from the record, since the conic section itself is only shown further down.
    if (d.conic_type == 1)
      show_nose_tall();
    else
      show_nose_normal();
  } else {
    f.menu_nonose.checked = true;
    hide_nose();
  }

  switch (d.conic_type) {
    case 0:
      hide_conic();
      break;
    case 1:
      show_conic_expanding();
      break;
    case 2:
      show_conic_reducing();
      break;
    // A file may hold a type outside 0 to 2; the conic menus, fields and tubes then stay as they
    // were.
    default:
      break;
  }

  // Any nonzero value counts as rounded, and show_fins_rounded stores it back as 1. The boat tail
  // flag below is treated the same way.
  if (d.fin_type != 0) {
    f.menu_straight.checked = false;
    f.menu_rounded.checked = true;
    show_fins_rounded();
  } else {
    f.menu_straight.checked = true;
    f.menu_rounded.checked = false;
    show_fins_straight();
  }

  if (d.boat_tail != 0) {
    f.menu_boattail.checked = true;
    show_boat_tail();
  } else {
    f.menu_boattail.checked = false;
    hide_boat_tail();
  }
}

}  // namespace pivara
