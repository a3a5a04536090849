// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog's controls: names, captions, pages and geometry.
#include <gtest/gtest.h>

#include <string>

#include "zeniloft/window/properties_form.h"

namespace zeniloft {
namespace {

using common::Control;
using common::ControlKind;

// Builds a bare PropertiesForm, with no program or platform, and checks its controls against
// tables of captions, names and pages, then their geometry and tab order. The three helpers bridge
// the form's flat list of controls and what a user sees: control_with_caption finds a control by
// the text caption_of reads from it, and page_of tells which tab it appears on. caption_of must
// look at kind before each cast, and gives an empty string for kinds it does not read.
std::string caption_of(const Control& c) {
  switch (c.kind) {
    case ControlKind::label:
      return static_cast<const common::Label&>(c).caption;
    case ControlKind::check_box:
      return static_cast<const common::CheckBox&>(c).caption;
    case ControlKind::option_button:
      return static_cast<const common::OptionButton&>(c).caption;
    default:
      return {};
  }
}

// The page a control shows on, through the frames around it.
int page_of(const Control& c) {
  // The search starts at the control and moves outwards, so the innermost page setting wins. An
  // option button inside a frame gets the frame's page this way. A result of -1 means that nothing
  // around the control belongs to a page.
  for (const Control* at = &c; at != nullptr; at = at->container)
    if (at->tab_page >= 0) return at->tab_page;
  return -1;
}

// Returns the first match in the order of controls, or null, so callers must check the result
// before using it.
const Control* control_with_caption(const PropertiesForm& d, const std::string& caption) {
  for (const Control* c : d.controls)
    if (caption_of(*c) == caption) return c;
  return nullptr;
}

TEST(PropertiesLayout, WindowAndTabs) {
  PropertiesForm d;
  EXPECT_EQ(d.name, "propform");
  EXPECT_EQ(d.caption, "Simulation Properties");
  EXPECT_EQ(d.rect.width, 4890);
  EXPECT_EQ(d.rect.height, 4545);
  EXPECT_TRUE(d.key_preview);
  EXPECT_TRUE(d.fixed_border);
  ASSERT_EQ(d.SSTab1.tab_captions, (std::vector<std::string>{"Drag", "Stages", "Constants"}));
  EXPECT_EQ(d.SSTab1.tab, 0);
}

TEST(PropertiesLayout, EveryCaptionOnItsPage) {
  struct Case {
    const char* caption;
    int page;
  };
  // The doubled && is how a caption holds a literal ampersand, since a single one marks an access
  // key. It appears on screen as "Burn 1 & 2".
  const Case cases[] = {
      {"Reduce air density as altitude increases", 0},
      {"(standard aeronautical table values)", 0},
      {"Ramp up Cd while passing Mach 1", 0},
      {"(max 2x Cd at Mach 1, normal by Mach 3", 0},
      {"Elevation of launch site above sea level:", 0},
      {"Base drag:", 0},
      {"When under thrust multiply Cd by:", 0},
      {"Burn 1-2-3 as separate stages", 1},
      {"Burn 1 && 2 at liftoff and stage #3", 1},
      {"Burn 1-2-3 all at liftoff (cluster)", 1},
      {"Stages separate at ignition", 1},
      {"Stages drag separate at burnout", 1},
      {"Gas Constant for air density calc:", 2},
      {"Newton M/Kg deg(K)", 2},
      {"Speed of Sound:", 2},
      {"meters/sec", 2},
      {"Gravitational Acceleration:", 2},
      {"meters/sec^2", 2},
  };
  PropertiesForm d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const Control* control = control_with_caption(d, c.caption);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(page_of(*control), c.page);
  }
  struct Named {
    const Control* control;
    const char* name;
    int page;
  };
  const Named named[] = {
      {&d.check_dens, "check_dens", 0}, {&d.check_mach, "check_mach", 0},
      {&d.elevation, "elevation", 0},   {&d.elevlbl, "elevlbl", 0},
      {&d.base_drag, "base_drag", 0},   {&d.radio_b1, "radio_b1", 1},
      {&d.radio_b2, "radio_b2", 1},     {&d.radio_b3, "radio_b3", 1},
      {&d.radio_s1, "radio_s1", 1},     {&d.radio_s2, "radio_s2", 1},
      {&d.const_gas, "const_gas", 2},   {&d.const_mach, "const_mach", 2},
      {&d.const_g, "const_g", 2},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(n.control->name, n.name);
    // Finding the very same object by name shows that the control is registered with the form and
    // that no earlier one answers to its name.
    EXPECT_EQ(d.find(n.name), n.control);
    EXPECT_EQ(page_of(*n.control), n.page);
  }
  // The two option groups are separate: one frame each.
  EXPECT_EQ(d.radio_b1.container, d.radio_b3.container);
  // Option buttons in one container exclude each other. If both groups shared a frame, choosing a
  // stage separation would clear the burn mode.
  EXPECT_EQ(d.radio_s1.container, d.radio_s2.container);
  EXPECT_NE(d.radio_b1.container, d.radio_s1.container);
}

TEST(PropertiesLayout, ControlsFitTheirContainerAndDoNotOverlap) {
  PropertiesForm d;
  // The client area of the dialog: its outer size less the frame and caption.
  const common::Rect client{0, 0, d.rect.width - 120, d.rect.height - 450};
  // Positions are relative to the container, so only its width and height matter, not where it
  // lies. A control directly on the form is held to 4890 - 120 = 4770 by 4545 - 450 = 4095.
  auto inside = [](const common::Rect& r, const common::Rect& outer) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= outer.width &&
           r.top + r.height <= outer.height;
  };
  for (const Control* c : d.controls) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(inside(c->rect, c->container ? c->container->rect : client));
  }
  for (const Control* a : d.controls) {
    for (const Control* b : d.controls) {
      // Comparing addresses takes each pair once and skips a control against itself. Controls in
      // different containers have different origins, and those on different pages are not shown
      // together, so neither kind of pair is compared.
      if (a >= b || a->container != b->container || page_of(*a) != page_of(*b)) continue;
      const common::Rect& p = a->rect;
      const common::Rect& q = b->rect;
      // The strict comparisons let edges touch: a control ending at 100 does not overlap one that
      // starts at 100.
      const bool overlap = p.left < q.left + q.width && q.left < p.left + p.width &&
                           p.top < q.top + q.height && q.top < p.top + p.height;
      EXPECT_FALSE(overlap) << a->name << " overlaps " << b->name;
    }
  }
}

TEST(PropertiesLayout, TabOrderRunsDownEachPage) {
  PropertiesForm d;
  // Only the Drag page shows at first: Tab runs its four inputs round.
  EXPECT_EQ(d.next_in_tab_order(&d.check_dens), &d.check_mach);
  EXPECT_EQ(d.next_in_tab_order(&d.check_mach), &d.elevation);
  EXPECT_EQ(d.next_in_tab_order(&d.elevation), &d.base_drag);
  EXPECT_EQ(d.next_in_tab_order(&d.base_drag), &d.check_dens);
  // Once another page is in front, the order must stay among that page's boxes and wrap from the
  // last to the first.
  d.SSTab1.tab = PropertiesForm::kConstantsPage;
  EXPECT_EQ(d.next_in_tab_order(&d.const_gas), &d.const_mach);
  EXPECT_EQ(d.next_in_tab_order(&d.const_mach), &d.const_g);
  EXPECT_EQ(d.next_in_tab_order(&d.const_g), &d.const_gas);
}

}  // namespace
}  // namespace zeniloft
