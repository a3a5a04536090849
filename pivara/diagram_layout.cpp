// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram elements of mainform: a side view of the rocket, nose to the left, and
// the fin planform below it, with dimension lines. Geometry in twips; the procedures
// of the configuration move and show or hide these elements.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pivara/main_form.h"

namespace pivara {

namespace {

using common::DrawMode;
using common::LineShape;

// Builds the drawing on mainform in one pass: each line or tube is placed in twips, given its
// colour and width, and registered with the form under its name. The small helpers stack up, with
// place setting position and ends, outline and dimension adding a style, and polyline chaining
// outlines through a list of points. The outlines for the different noses, fins and parts are all
// laid down here, several over the same spot, and the procedures of the configuration later choose
// what shows. Position depends on fixed numbers alone, so the drawing does not scale with the
// values typed.
constexpr common::Color kNoseColor = common::kRed;
constexpr common::Color kTubeColor = common::kYellow;
constexpr common::Color kFinColor = common::kRed;
constexpr common::Color kConicColor = kGreen;
constexpr common::Color kTailColor = kDarkBlue;

// Gives an array element its control name, so index 3 of "para" becomes "para(3)".
std::string indexed(const char* name, std::size_t i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

// The rectangle is normalised and so loses the direction of the line; the four end points are
// stored as well to keep it. For cone1, from (240, 1440) to (1560, 1080), the rectangle is left
// 240, top 1080, 1320 wide and 360 high, and only y1 > y2 tells that the line rises to the right.
void place(common::Form& form, LineShape& line, const std::string& name, int x1, int y1, int x2,
           int y2) {
  form.add(line, name,
           common::Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)});
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
}

// An outline drawn in the whiteness mode: it shows white whatever its design colour.
void outline(common::Form& form, LineShape& line, const std::string& name, int x1, int y1, int x2,
             int y2, common::Color design_color) {
  place(form, line, name, x1, y1, x2, y2);
  line.fore_color = design_color;
  line.draw_mode = DrawMode::whiteness;
  line.border_width = 2;
}

// A thin black dimension or extension line.
void dimension(common::Form& form, LineShape& line, const std::string& name, int x1, int y1, int x2,
               int y2) {
  place(form, line, name, x1, y1, x2, y2);
  line.fore_color = common::kBlack;
  line.border_width = 1;
}

// Point i + 1 ends stroke i and starts the next, so N lines need N + 1 points: sfin has 3 lines
// and 4 points. Surplus points are ignored, and with too few points the remaining lines are never
// added to the form, so change the array size in main_form.h together with the list.
template <std::size_t N>
void polyline(common::Form& form, std::array<LineShape, N>& lines, const char* name,
              const std::vector<std::pair<int, int>>& points, common::Color design_color) {
  for (std::size_t i = 0; i < N && i + 1 < points.size(); ++i)
    outline(form, lines[i], indexed(name, i), points[i].first, points[i].second,
            points[i + 1].first, points[i + 1].second, design_color);
}

}  // namespace

void MainForm::add_diagram() {
  // Tubes first, so the transition edges, masks and outlines lie over them.
  add(payload, "payload", common::Rect{1560, 1080, 1815, 735});
  // The gap between the tubes, from the end of payload near 3360 to 4680, is where the conic
  // section is drawn.
  add(body, "body", common::Rect{4680, 1080, 3495, 735});
  for (common::ShapeRect* tube : {&payload, &body}) {
    tube->fore_color = kTubeColor;
    tube->draw_mode = DrawMode::whiteness;
    tube->border_width = 2;
  }
  outline(*this, conic1, "conic1", 3360, 1080, 4680, 1080, kConicColor);
  outline(*this, conic2, "conic2", 3360, 1800, 4680, 1800, kConicColor);
  // Joint masks: grey strokes over the tube ends so two tubes read as one.
  place(*this, conic3, "conic3", 4680, 1110, 4680, 1770);
  place(*this, conic4, "conic4", 3360, 1110, 3360, 1770);
  // The masks keep their own grey because draw_mode is not set to whiteness here. They run from
  // 1110 to 1770, just short of the tube edges at 1080 and 1815, so the long outlines stay
  // unbroken.
  for (LineShape* mask : {&conic3, &conic4}) {
    mask->fore_color = common::kLightGrey;
    mask->border_width = 2;
  }

  outline(*this, cone1, "cone1", 240, 1440, 1560, 1080, kNoseColor);
  outline(*this, cone2, "cone2", 240, 1440, 1560, 1800, kNoseColor);
  // The b outlines are the wide versions: they meet x 1560 at 960 and 1920, 480 either side of the
  // axis at y 1440, where cone1 and cone2 meet it at 1080 and 1800, 360 either side.
  outline(*this, coneb1, "coneb1", 240, 1440, 1560, 960, kNoseColor);
  outline(*this, coneb2, "coneb2", 240, 1440, 1560, 1920, kNoseColor);
  polyline(*this, para, "para",
           {{1560, 1080},
            {1200, 1080},
            {840, 1140},
            {420, 1320},
            {240, 1440},
            {420, 1560},
            {840, 1740},
            {1200, 1800},
            {1560, 1800}},
           kNoseColor);
  // The rounded normal outline is drawn as separate strokes, some overlapping.
  const int ogiv_segments[11][4] = {
      {1560, 1080, 1200, 1080}, {1230, 1080, 840, 1140}, {840, 1140, 540, 1200},
      {540, 1200, 300, 1320},   {300, 1320, 240, 1410},  {240, 1410, 240, 1470},
      {240, 1470, 300, 1560},   {300, 1560, 510, 1680},  {480, 1680, 870, 1740},
      {840, 1740, 1200, 1800},  {1200, 1800, 1560, 1800}};
  // Polyline cannot draw these, since a stroke does not always start where the one before ended:
  // the first ends at x 1200 and the second starts at 1230. Each row therefore carries both of its
  // ends.
  for (std::size_t i = 0; i < ogiv.size(); ++i) {
    const int* s = ogiv_segments[i];
    outline(*this, ogiv[i], indexed("ogiv", i), s[0], s[1], s[2], s[3], kNoseColor);
  }
  polyline(*this, ogivb, "ogivb",
           {{1560, 960},
            {1200, 960},
            {900, 1020},
            {600, 1140},
            {360, 1320},
            {240, 1440},
            {360, 1560},
            {600, 1740},
            {900, 1860},
            {1200, 1920},
            {1560, 1920}},
           kNoseColor);
  polyline(*this, parab, "parab",
           {{1560, 960},
            {1200, 960},
            {900, 1020},
            {360, 1260},
            {240, 1380},
            {240, 1500},
            {360, 1620},
            {900, 1860},
            {1200, 1920},
            {1560, 1920}},
           kNoseColor);

  // The lower fin mirrors the upper about y 1440: the tips at 240 and 2640 are both 1200 away.
  // Move one and the other has to follow.
  outline(*this, fin1, "fin1", 6600, 1080, 7320, 240, kFinColor);
  outline(*this, Line27, "Line27", 7320, 240, 8040, 240, kFinColor);
  outline(*this, fin2, "fin2", 8040, 240, 8040, 1080, kFinColor);
  outline(*this, fin3, "fin3", 6600, 1800, 7320, 2640, kFinColor);
  outline(*this, Line28, "Line28", 7320, 2640, 8040, 2640, kFinColor);
  outline(*this, fin4, "fin4", 8040, 2640, 8040, 1800, kFinColor);
  outline(*this, tail1, "tail1", 8160, 1080, 9240, 1200, kTailColor);
  outline(*this, tail2, "tail2", 8160, 1800, 9240, 1680, kTailColor);
  outline(*this, tail3, "tail3", 9240, 1200, 9240, 1680, kTailColor);

  // Line1 is the root edge for both planforms; sfin and rfin each start at its left end and finish
  // at its right end, so either shape closes against it.
  outline(*this, Line1, "Line1", 5760, 4200, 7920, 4200, kFinColor);
  polyline(*this, sfin, "sfin", {{5760, 4200}, {7440, 5880}, {8640, 5880}, {7920, 4200}},
           kFinColor);
  polyline(*this, rfin, "rfin",
           {{5760, 4200},
            {6960, 5400},
            {7200, 5580},
            {7500, 5760},
            {7680, 5820},
            {7920, 5880},
            {8040, 5880},
            {8220, 5820},
            {8340, 5700},
            {8400, 5520},
            {8400, 5340},
            {8340, 5160},
            {7920, 4200}},
           kFinColor);
  // Joins the middle of the root to the middle of the straight tip: (5760 + 7920) / 2 = 6840 and
  // (7440 + 8640) / 2 = 8040. It must move when either edge does.
  dimension(*this, Linediag, "Linediag", 6840, 4200, 8040, 5880);

  // The rows are indexed by the numbers in the control names, so their order is fixed. Rows 3 to 5
  // all start at x 240, the nose tip, and reach the conic section at 3360, the fins at 6600 and
  // the tail at 8160.
  const int lin[11][4] = {
      {240, 480, 1560, 480},    {3360, 480, 4680, 480},   {8160, 480, 9240, 480},
      {240, 2400, 3360, 2400},  {240, 2760, 6600, 2760},  {240, 3240, 8160, 3240},
      {5760, 3840, 7920, 3840}, {5760, 6240, 7440, 6240}, {7440, 6240, 8640, 6240},
      {6840, 1080, 6840, 1800}, {8880, 4200, 8880, 5880}};
  for (std::size_t i = 0; i < Lin.size(); ++i)
    dimension(*this, Lin[i], indexed("Lin", i), lin[i][0], lin[i][1], lin[i][2], lin[i][3]);
  // Extension lines cross the end of the dimension line they belong to; this one, at x 1560 from
  // 840 up to 360, passes Lin(0) at y 480.
  dimension(*this, nline[0], "nline(0)", 1560, 840, 1560, 360);
  dimension(*this, nline[1], "nline(1)", 240, 1320, 240, 360);
  dimension(*this, csline[0], "csline(0)", 3360, 2040, 3360, 2520);
  dimension(*this, csline[1], "csline(1)", 3360, 840, 3360, 360);
  dimension(*this, csline[2], "csline(2)", 4680, 840, 4680, 360);
  dimension(*this, btline[0], "btline(0)", 240, 3360, 240, 2880);
  dimension(*this, btline[1], "btline(1)", 8160, 3360, 8160, 2040);
  dimension(*this, btline[2], "btline(2)", 8160, 840, 8160, 360);
  dimension(*this, btline[3], "btline(3)", 9240, 1080, 9240, 360);
  // Carries on down to 2880, where btline(0) takes over to 3360, so the two read as one line from
  // the nose tip past the dimension lines at 2400, 2760 and 3240.
  dimension(*this, Line36, "Line36", 240, 1560, 240, 2880);
  dimension(*this, Line39, "Line39", 6600, 2040, 6600, 2880);
  dimension(*this, Line6, "Line6", 5760, 3720, 5760, 4080);
  dimension(*this, Line7, "Line7", 7920, 3720, 7920, 4080);
  dimension(*this, fline[0], "fline(0)", 8040, 4200, 9000, 4200);
  dimension(*this, fline[1], "fline(1)", 8280, 5880, 8760, 5880);
  dimension(*this, fline[2], "fline(2)", 8640, 6000, 8640, 6360);
  dimension(*this, fline[3], "fline(3)", 7440, 6360, 7440, 6000);
  dimension(*this, fline[4], "fline(4)", 5760, 4320, 5760, 6360);
  // Continues fline(1) from x 8760 to 9000, which takes it across the span line Lin(10) at x 8880.
  dimension(*this, Line2, "Line2", 9000, 5880, 8760, 5880);
}

}  // namespace pivara
