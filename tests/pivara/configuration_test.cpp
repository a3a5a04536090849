// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings menu: check marks, the configuration fields, which inputs and diagram
// elements each combination shows, and the arrowheads of the dimension lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dispatch.h"
#include "session.h"

namespace pivara {
namespace {

using testing::Session;

// Compares every line with the wanted state, so the two calls are not opposites: a group with some
// lines shown and some hidden answers false to both true and false. nose_outline relies on that to
// notice a half-drawn outline.
template <std::size_t N>
bool all_visible(const std::array<common::LineShape, N>& lines, bool visible) {
  for (const auto& l : lines)
    if (l.visible != visible) return false;
  return true;
}

// The one nose outline that shows, or "mixed" when the elements disagree.
std::string nose_outline(const MainForm& f) {
  std::vector<std::string> shown;
  if (f.cone1.visible && f.cone2.visible) shown.push_back("cone");
  if (f.coneb1.visible && f.coneb2.visible) shown.push_back("coneb");
  if (all_visible(f.para, true)) shown.push_back("para");
  if (all_visible(f.ogiv, true)) shown.push_back("ogiv");
  if (all_visible(f.ogivb, true)) shown.push_back("ogivb");
  if (all_visible(f.parab, true)) shown.push_back("parab");
  // True as soon as a single line of any outline shows. With cone1 visible and cone2 hidden no
  // complete outline is collected, yet this is true, so the answer is "mixed" and not "none".
  const bool any_part = f.cone1.visible || f.cone2.visible || f.coneb1.visible ||
                        f.coneb2.visible || !all_visible(f.para, false) ||
                        !all_visible(f.ogiv, false) || !all_visible(f.ogivb, false) ||
                        !all_visible(f.parab, false);
  if (shown.empty()) return any_part ? "mixed" : "none";
  return shown.size() == 1 ? shown[0] : "mixed";
}

// The colour of the arrowhead stroke with these end points, or "absent".
std::string stroke(const MainForm& f, int x1, int y1, int x2, int y2) {
  // The first segment with exactly these ends decides, in the direction it was drawn: the same
  // stroke from the other end is not matched. The tests redraw a stroke in black, grey and black
  // again, so they rely on segments() giving its present colour ahead of any earlier one.
  for (const auto& seg : f.surface.segments())
    if (seg.x1 == x1 && seg.y1 == y1 && seg.x2 == x2 && seg.y2 == y2)
      return seg.color == common::kBlack       ? "black"
             : seg.color == common::kLightGrey ? "grey"
                                               : "other";
  // Kept apart from "grey": a stroke that was drawn and then erased in the background colour is
  // still found, while one that was never drawn is absent.
  return "absent";
}

// The first stroke of a horizontal dimension line's left end.
std::string left_arrow(const MainForm& f, const common::LineShape& l) {
  // The stroke runs 75 right and 40 up from the line's start. A line starting at (1000, 2000) is
  // looked up as (1000, 2000) to (1075, 1960).
  return stroke(f, l.x1, l.y1, l.x1 + 75, l.y1 - 40);
}

// Uses the numbering of design.nose_type, which the combination test checks against the same
// number. Anything outside 1 to 3 falls to the no-nose entry, as 0 does.
common::MenuItem& nose_menu(MainForm& f, int nose) {
  switch (nose) {
    case 1:
      return f.menu_cone;
    case 2:
      return f.menu_ogive;
    case 3:
      return f.menu_parabola;
    default:
      return f.menu_nonose;
  }
}
// Uses the numbering of design.conic_type: 1 expanding, 2 reducing, and any other value no conic
// section.
common::MenuItem& conic_menu(MainForm& f, int conic) {
  switch (conic) {
    case 1:
      return f.menu_expanding;
    case 2:
      return f.menu_reducing;
    default:
      return f.menu_noconic;
  }
}

// Runs 4 noses by 3 conic choices in both orders, 24 sessions in all, each starting from a fresh
// window so that no earlier choice can hide a missing update.
TEST(Configuration, EveryNoseAndConicCombination) {
  // Indexed by nose number, and the names of the line groups do not follow the menu names at
  // normal height: ogive (2) shows para and parabola (3) shows ogiv. In the tall set ogive shows
  // ogivb and parabola shows parab.
  const char* normal[] = {"none", "cone", "para", "ogiv"};
  const char* tall[] = {"none", "coneb", "ogivb", "parab"};
  for (int nose = 0; nose <= 3; ++nose) {
    for (int conic = 0; conic <= 2; ++conic) {
      // Both menus affect the outline, so each handler has to take the other's current choice into
      // account. Trying both orders catches one that looks only at its own.
      for (bool nose_first : {true, false}) {
        Session s;
        MainForm& f = s.form;
        if (nose_first) common::dispatch::choose_menu(nose_menu(f, nose));
        common::dispatch::choose_menu(conic_menu(f, conic));
        if (!nose_first) common::dispatch::choose_menu(nose_menu(f, nose));
        const std::string where =
            "nose " + std::to_string(nose) + " conic " + std::to_string(conic);
        // Only the expanding section (1) calls for the tall outlines; with a reducing section or
        // none the nose keeps its normal height.
        EXPECT_EQ(nose_outline(f), conic == 1 ? tall[nose] : normal[nose]) << where;
        EXPECT_EQ(s.program.design.nose_type, nose) << where;
        EXPECT_EQ(s.program.design.conic_type, conic) << where;
        EXPECT_EQ(nose_menu(f, nose).checked, true) << where;
        // Adding the flags counts the marks. The start-up marks on ogive and no conic section must
        // go when another entry is chosen, or the sum would be 2.
        int nose_checks = f.menu_cone.checked + f.menu_ogive.checked + f.menu_parabola.checked +
                          f.menu_nonose.checked;
        int conic_checks =
            f.menu_expanding.checked + f.menu_reducing.checked + f.menu_noconic.checked;
        EXPECT_EQ(nose_checks, 1) << where;
        EXPECT_EQ(conic_checks, 1) << where;
        EXPECT_TRUE(conic_menu(f, conic).checked) << where;

        const bool has_nose = nose != 0, has_conic = conic != 0;
        EXPECT_EQ(f.len_nose.visible, has_nose) << where;
        EXPECT_EQ(f.len_nose.enabled, has_nose) << where;
        EXPECT_EQ(f.nlbl.visible, has_nose) << where;
        EXPECT_EQ(f.Lin[0].visible, has_nose) << where;
        EXPECT_EQ(f.nline[1].visible, has_nose) << where;
        for (common::TextBox* box : {&f.top_conic, &f.bot_conic, &f.len_conic, &f.dist_conic}) {
          EXPECT_EQ(box->visible, has_conic) << where << " " << box->name;
          EXPECT_EQ(box->enabled, has_conic) << where << " " << box->name;
        }
        EXPECT_EQ(f.cslbl[2].visible, has_conic) << where;
        EXPECT_EQ(f.csline[0].visible, has_conic) << where;
        EXPECT_EQ(f.Lin[1].visible, has_conic) << where;
        EXPECT_EQ(f.Lin[3].visible, has_conic) << where;
        // These two lines are the reverse of the others: they show only while there is no conic
        // section.
        EXPECT_EQ(f.conic3.visible, !has_conic) << where;
        EXPECT_EQ(f.conic4.visible, !has_conic) << where;
      }
    }
  }
}

TEST(Configuration, TubesAndAttachmentsFollowTheConicSection) {
  struct Row {
    int conic;
    int payload_top, payload_height, body_top, rear_top, rear_bottom;
  };
  // An expanding section widens the payload tube by 120 on either side: its top goes from 1080 to
  // 960 and its lower edge from 1080 + 735 = 1815 to 960 + 975 = 1935. A reducing section does the
  // same to the rear, from 1080..1800 to 960..1920, so the parts stay on one centre line.
  const Row rows[] = {{0, 1080, 735, 1080, 1080, 1800},
                      {1, 960, 975, 1080, 1080, 1800},
                      {2, 1080, 735, 960, 960, 1920}};
  for (const Row& r : rows) {
    Session s;
    MainForm& f = s.form;
    common::dispatch::choose_menu(conic_menu(f, r.conic));
    EXPECT_EQ(f.payload.rect.top, r.payload_top);
    EXPECT_EQ(f.payload.rect.height, r.payload_height);
    EXPECT_EQ(f.body.rect.top, r.body_top);
    // The upper conic line must start at the payload's top and end at the rear's top, or the
    // outline would show a gap. Without a conic section both are 1080 and it lies level.
    EXPECT_EQ(f.conic1.y1, r.payload_top);
    EXPECT_EQ(f.conic1.y2, r.rear_top);
    EXPECT_EQ(f.conic2.y2, r.rear_bottom);
    // Fins and boat tail hang on the rear edges and must move with them. Whether y1 or y2 is the
    // attached end differs by line, since fin1 and fin3 start at the body while fin2 and fin4 end
    // there.
    EXPECT_EQ(f.fin1.y1, r.rear_top);
    EXPECT_EQ(f.fin2.y2, r.rear_top);
    EXPECT_EQ(f.fin3.y1, r.rear_bottom);
    EXPECT_EQ(f.fin4.y2, r.rear_bottom);
    EXPECT_EQ(f.tail1.y1, r.rear_top);
    EXPECT_EQ(f.tail2.y1, r.rear_bottom);
    EXPECT_EQ(f.Lin[9].y1, r.rear_top);
    EXPECT_EQ(f.Lin[9].y2, r.rear_bottom);
    // The upper arrowhead of the diameter line follows rear_top: for the reducing row it is the
    // stroke (6840, 960) to (6880, 1035).
    EXPECT_EQ(stroke(f, 6840, r.rear_top, 6840 + 40, r.rear_top + 75), "black");
  }
  // Going back to no conic section erases the tall arrowheads of the diameter line.
  Session s;
  common::dispatch::choose_menu(s.form.menu_reducing);
  common::dispatch::choose_menu(s.form.menu_noconic);
  // Grey, not absent, is expected: the stroke at the old height was drawn and must be painted
  // over, while the one at 1080 must be black again.
  EXPECT_EQ(stroke(s.form, 6840, 960, 6880, 1035), "grey");
  EXPECT_EQ(stroke(s.form, 6840, 1080, 6880, 1155), "black");
}

TEST(Configuration, FinsStraightAndRounded) {
  Session s;
  MainForm& f = s.form;
  // Filled in before the fins change, so that the return to straight fins can show that hiding a
  // field does not empty it.
  s.type(f.tip, "1.5");
  f.length.caption = "1.58";
  common::dispatch::choose_menu(f.menu_rounded);
  EXPECT_TRUE(f.menu_rounded.checked);
  EXPECT_FALSE(f.menu_straight.checked);
  EXPECT_EQ(s.program.design.fin_type, 1);
  EXPECT_FALSE(f.tip.visible);
  EXPECT_FALSE(f.sweep.enabled);
  EXPECT_FALSE(f.length.visible);
  EXPECT_FALSE(f.flbl[1].visible);
  // The two fin groups are checked in both directions, because showing one without hiding the
  // other would draw both shapes on top of each other.
  EXPECT_TRUE(all_visible(f.rfin, true));
  EXPECT_TRUE(all_visible(f.sfin, false));
  EXPECT_TRUE(f.fline[1].visible);
  EXPECT_FALSE(f.fline[4].visible);
  EXPECT_FALSE(f.Linediag.visible);
  EXPECT_EQ(left_arrow(f, f.Lin[7]), "grey");
  EXPECT_EQ(stroke(f, 6840, 4200, 6840, 4275), "grey");  // mid-chord line

  common::dispatch::choose_menu(f.menu_straight);
  EXPECT_EQ(s.program.design.fin_type, 0);
  EXPECT_TRUE(f.tip.visible);
  EXPECT_EQ(f.tip.text, "1.5");  // hidden fields keep their texts
  EXPECT_EQ(f.length.caption, "1.58");
  EXPECT_TRUE(all_visible(f.sfin, true));
  EXPECT_TRUE(all_visible(f.rfin, false));
  EXPECT_EQ(left_arrow(f, f.Lin[7]), "black");
  EXPECT_EQ(stroke(f, 6840, 4200, 6840, 4275), "black");
}

TEST(Configuration, BoatTailToggles) {
  Session s;
  MainForm& f = s.form;
  // This entry is a toggle: choosing it again switches the part off, unlike the nose and conic
  // entries, where one of several is always marked.
  common::dispatch::choose_menu(f.menu_boattail);
  EXPECT_TRUE(f.menu_boattail.checked);
  EXPECT_EQ(s.program.design.boat_tail, 1);
  for (common::TextBox* box : {&f.top_tail, &f.bot_tail, &f.len_tail, &f.dist_tail})
    EXPECT_TRUE(box->visible && box->enabled) << box->name;
  EXPECT_TRUE(f.tail1.visible && f.tail3.visible && f.btline[3].visible && f.btlabel4.visible);
  EXPECT_EQ(left_arrow(f, f.Lin[5]), "black");
  // A typed dimension and two results are set so that switching off can be seen to treat them
  // differently: the text comes back later, the results are emptied.
  s.type(f.len_tail, "2");
  f.cp_tail.caption = "1.1";
  f.force_tail.caption = "-.5";

  common::dispatch::choose_menu(f.menu_boattail);
  EXPECT_FALSE(f.menu_boattail.checked);
  EXPECT_EQ(s.program.design.boat_tail, 0);
  // The "or" inside EXPECT_FALSE demands that both are off; a field that is hidden but still
  // enabled would fail here.
  EXPECT_FALSE(f.len_tail.visible || f.len_tail.enabled);
  EXPECT_FALSE(f.tail2.visible || f.Lin[2].visible || f.btline[0].visible || f.btlabel1.visible);
  EXPECT_EQ(f.cp_tail.caption, "");
  EXPECT_EQ(f.force_tail.caption, "");
  EXPECT_EQ(left_arrow(f, f.Lin[2]), "grey");
  EXPECT_EQ(left_arrow(f, f.Lin[5]), "grey");

  common::dispatch::choose_menu(f.menu_boattail);
  EXPECT_EQ(f.len_tail.text, "2");
}

TEST(Configuration, SwitchingPartsOffEmptiesTheirResults) {
  Session s;
  MainForm& f = s.form;
  common::dispatch::choose_menu(f.menu_expanding);
  // Nose and conic results are all filled, so each switch-off below can be seen to empty its own
  // part's pair and leave the other's alone.
  f.cp_nose.caption = f.force_nose.caption = f.cp_conic.caption = f.force_conic.caption = "1.";
  common::dispatch::choose_menu(f.menu_noconic);
  EXPECT_EQ(f.cp_conic.caption, "");
  EXPECT_EQ(f.force_conic.caption, "");
  EXPECT_EQ(f.cp_nose.caption, "1.");
  common::dispatch::choose_menu(f.menu_nonose);
  EXPECT_EQ(f.cp_nose.caption, "");
  EXPECT_EQ(left_arrow(f, f.Lin[0]), "grey");
  // With no nose, conic choices keep the nose hidden.
  common::dispatch::choose_menu(f.menu_expanding);
  EXPECT_FALSE(f.len_nose.visible);
  // An expanding section normally brings up the tall outline. "none" also rules out a stray single
  // line, which would read as "mixed".
  EXPECT_EQ(nose_outline(f), "none");
}

TEST(Configuration, ArrowheadsAtStartUpAndOnActivation) {
  Session s;
  MainForm& f = s.form;
  // Visible dimension lines have black arrowheads at both ends; hidden ones none.
  for (int i : {0, 4, 6, 7, 8}) {
    const auto& l = f.Lin[static_cast<std::size_t>(i)];
    EXPECT_EQ(left_arrow(f, l), "black") << i;
    // The right end mirrors the left: 75 back and 40 down from the line's end point.
    EXPECT_EQ(stroke(f, l.x2, l.y2, l.x2 - 75, l.y2 + 40), "black") << i;
  }
  EXPECT_EQ(stroke(f, 8880, 4200, 8840, 4275), "black");  // span, vertical
  EXPECT_EQ(stroke(f, 8040, 5880, 7960, 5840), "black");  // mid-chord line, lower end
  for (int i : {1, 2, 3, 5})
    EXPECT_NE(left_arrow(f, f.Lin[static_cast<std::size_t>(i)]), "black") << i;

  // Only growth of the counter is required, as the number of waiting events is not part of the
  // rule.
  const long events = s.platform.events_processed;
  f.on_activate();
  EXPECT_GT(s.platform.events_processed, events);  // pending repaints run first
}

TEST(Configuration, LinesAreWhiteOutlinesAndThinBlackDimensions) {
  Session s;
  const MainForm& f = s.form;
  EXPECT_EQ(f.para[4].draw_mode, common::DrawMode::whiteness);
  EXPECT_EQ(f.para[4].border_width, 2);
  EXPECT_EQ(f.body.draw_mode, common::DrawMode::whiteness);
  // Their design colours, which the whiteness mode hides: fins red, tubes yellow,
  // conic section green, boat tail dark blue.
  EXPECT_EQ(f.fin1.fore_color, common::kRed);
  EXPECT_EQ(f.rfin[3].fore_color, common::kRed);
  EXPECT_EQ(f.payload.fore_color, common::kYellow);
  EXPECT_EQ(f.conic2.fore_color, kGreen);
  EXPECT_EQ(f.tail3.fore_color, kDarkBlue);
  EXPECT_EQ(f.conic3.fore_color, common::kLightGrey);
  EXPECT_EQ(f.conic3.draw_mode, common::DrawMode::copy_pen);
  EXPECT_EQ(f.Lin[4].fore_color, common::kBlack);
  EXPECT_EQ(f.Lin[4].border_width, 1);
  EXPECT_EQ(f.Linediag.border_width, 1);
  // Names and end points as laid out.
  const common::Control* c = f.find("ogiv(5)");
  // Stops the test here if the name is unknown, because the lines below read through the pointer.
  ASSERT_NE(c, nullptr);
  const auto* seg = static_cast<const common::LineShape*>(c);
  EXPECT_EQ(seg->x1, 240);
  EXPECT_EQ(seg->y1, 1410);
  EXPECT_EQ(seg->y2, 1470);
  // The indexed names count from 0, so finding "rfin(11)" needs at least twelve elements in that
  // group.
  for (const char* name :
       {"rfin(11)", "parab(8)",  "ogivb(9)",  "para(7)",  "sfin(2)", "Line27", "Line28",
        "tail3",    "Line1",     "Line2",     "Line6",    "Line7",   "Line36", "Line39",
        "fline(4)", "btline(3)", "csline(2)", "nline(1)", "Lin(10)", "payload"})
    EXPECT_NE(f.find(name), nullptr) << name;
}

}  // namespace
}  // namespace pivara
