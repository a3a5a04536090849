// SPDX-License-Identifier: GPL-3.0-or-later
// Line colours, the legend and the background of the flight graph.
#include "zeniloft/window/graph_area.h"

#include <gtest/gtest.h>

#include "common/dispatch.h"
#include "tests/zeniloft/window/session.h"
#include "zeniloft/window/colors_file.h"

namespace zeniloft::selection_test {
namespace {

// Pointers to members tie a curve's menu item, stored colour and legend line together, so one test
// body serves the four curves by applying them to the form and the colours of its own session.
struct ColorCase {
  const char* name;
  common::MenuItem MainForm::*menu;
  common::Color GraphColors::*color;
  common::LineShape MainForm::*legend;
  // Colours are stored with blue in the high byte and red in the low one, so 0x00FF0000 is blue
  // and 0x000000FF is red.
  common::Color initial;
  const char* title;
};

const ColorCase kColors[] = {
    {"altitude", &MainForm::menucolalt, &GraphColors::alt, &MainForm::linealt, 0x00FF0000,
     "Altitude"},
    {"velocity", &MainForm::menucolvel, &GraphColors::vel, &MainForm::linevel, 0x00008000,
     "Velocity"},
    {"acceleration", &MainForm::menucolacc, &GraphColors::acc, &MainForm::lineacc, 0x000000FF,
     "Acceleration"},
    {"drag", &MainForm::menucoldrag, &GraphColors::drag, &MainForm::linedrag, 0x00C000C0, "Drag"},
};

class LineColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(LineColor, TheChosenColourGoesToTheCurveAndItsLegendOnly) {
  const ColorCase& c = GetParam();
  Session s;
  // The answer has to be queued before the menu is chosen, because the colour chooser opens and
  // returns within choose_menu.
  s.platform.color_answers.push_back(0x00123456);
  common::dispatch::choose_menu(s.f.*c.menu);
  ASSERT_EQ(s.platform.colors_offered.size(), 1u);
  EXPECT_EQ(s.platform.colors_offered[0], c.initial);
  EXPECT_EQ(s.platform.color_titles, std::vector<std::string>{c.title});
  EXPECT_EQ(s.program.shown.colors.*c.color, 0x00123456u);
  EXPECT_EQ((s.f.*c.legend).fore_color, 0x00123456u);
  for (const ColorCase& other : kColors) {
    // Comparing the member pointers skips the curve under test. The other three must keep both
    // their stored colour and their legend.
    if (other.color == c.color) continue;
    EXPECT_EQ(s.program.shown.colors.*other.color, other.initial) << other.name;
    EXPECT_EQ((s.f.*other.legend).fore_color, other.initial) << other.name;
  }
}

TEST_P(LineColor, CancellingKeepsTheColourAndTheLegend) {
  const ColorCase& c = GetParam();
  Session s;
  // An empty optional stands for a chooser closed with Cancel.
  s.platform.color_answers.push_back(std::nullopt);
  common::dispatch::choose_menu(s.f.*c.menu);
  EXPECT_EQ(s.program.shown.colors.*c.color, c.initial);
  EXPECT_EQ((s.f.*c.legend).fore_color, c.initial);
}

// The case name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Curves, LineColor, ::testing::ValuesIn(kColors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineColor, TheNextChooserStartsFromTheColourChosenBefore) {
  Session s;
  s.platform.color_answers.push_back(0x00000080);
  common::dispatch::choose_menu(s.f.menucolalt);
  s.platform.color_answers.push_back(std::nullopt);
  common::dispatch::choose_menu(s.f.menucolalt);
  ASSERT_EQ(s.platform.colors_offered.size(), 2u);
  // The second chooser is cancelled, yet it must have been offered the colour stored by the first,
  // and that colour must survive the cancel.
  EXPECT_EQ(s.platform.colors_offered[1], 0x00000080u);
  EXPECT_EQ(s.program.shown.colors.alt, 0x00000080u);
}

const common::RecordingCanvas& canvas(const common::PictureBox& box) {
  // The cast is unchecked: it holds only for boxes whose canvas is a RecordingCanvas, as the
  // session's pictures are expected to have.
  return static_cast<const common::RecordingCanvas&>(*box.canvas);
}

TEST(Background, BlackAndWhiteSwitchBothPicturesAndTheirCheckMarks) {
  Session s;
  EXPECT_TRUE(s.f.menuwhite.checked);
  EXPECT_FALSE(s.f.menublack.checked);

  common::dispatch::choose_menu(s.f.menublack);
  EXPECT_TRUE(s.f.menublack.checked);
  EXPECT_FALSE(s.f.menuwhite.checked);
  for (const common::PictureBox* box : {&s.f.Picture3, &s.f.Picture4}) {
    EXPECT_EQ(box->back_color, common::kBlack) << box->name;
    ASSERT_FALSE(canvas(*box).ops.empty());
    EXPECT_EQ(canvas(*box).ops.back(), "cls &H0") << box->name;  // erased, not redrawn
  }
  EXPECT_EQ(graph_background(s.program), common::kBlack);

  common::dispatch::choose_menu(s.f.menuwhite);
  EXPECT_TRUE(s.f.menuwhite.checked);
  EXPECT_FALSE(s.f.menublack.checked);
  for (const common::PictureBox* box : {&s.f.Picture3, &s.f.Picture4}) {
    // The white entry selects the system's window colour, not a fixed white, so the erase below is
    // checked by its prefix only.
    EXPECT_EQ(box->back_color, common::kSysWindowBackground) << box->name;
    EXPECT_EQ(canvas(*box).ops.back().rfind("cls ", 0), 0u) << box->name;
  }
}

TEST(Background, ColorFileFollowsTheColoursAndTheBackground) {
  Session s;
  // The lines are drag, altitude, acceleration, velocity and background, in decimal: 12583104 is
  // 0xC000C0. The system colour 0x80000005 is written as a signed 32-bit number, which makes it
  // negative; its minus sign takes the place of the leading blank.
  EXPECT_EQ(color_file_text(s.program),
            " 12583104 \r\n 16711680 \r\n 255 \r\n 32768 \r\n-2147483643 \r\n");
  s.platform.color_answers.push_back(0x00FFFFFF);
  common::dispatch::choose_menu(s.f.menucoldrag);
  common::dispatch::choose_menu(s.f.menublack);
  // Only the first and last lines change: 0xFFFFFF becomes 16777215 for drag, and black becomes 0
  // in place of the system colour.
  EXPECT_EQ(color_file_text(s.program), " 16777215 \r\n 16711680 \r\n 255 \r\n 32768 \r\n 0 \r\n");
}

}  // namespace
}  // namespace zeniloft::selection_test
