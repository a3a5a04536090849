// SPDX-License-Identifier: GPL-3.0-or-later
// What the window paints: line shapes on the form's surface (hidden ones not, whiteness
// ones white), the form's own segments, and picture boxes showing their canvas.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "common/qtview/form_window.h"
#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_platform.h"
#include "demo_form.h"

namespace {

using common::qtview::FormWindow;
using common::qtview::QImageCanvas;
using common::qtview::QtPlatform;

// Whether a pixel of the colour lies within one pixel of the twips point (pens of
// even width sit on either side of the exact row).
bool painted_near(const QImage& image, int x_twips, int y_twips, QColor color) {
  int x = x_twips / 15, y = y_twips / 15;
  for (int dy = -1; dy <= 1; ++dy) {
    if (image.pixelColor(x, y + dy) == color) return true;
  }
  return false;
}

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() { qt_test::app(); }
  void open() {
    window = std::make_unique<FormWindow>(form, platform);
    ASSERT_TRUE(window->start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QImage surface() const { return window->surface()->grab().toImage(); }

  qt_test::DemoForm form;
  QtPlatform platform;
  std::unique_ptr<FormWindow> window;
};

TEST_F(DrawingTest, LineShapesShowTheirColourUnlessHiddenOrDrawnWhite) {
  open();
  QImage image = surface();
  EXPECT_TRUE(painted_near(image, 1000, 1500, Qt::red));
  EXPECT_FALSE(painted_near(image, 1000, 1800, Qt::blue));
  EXPECT_EQ(image.pixelColor(1000 / 15, 1800 / 15), QColor(192, 192, 192));  // the form's face
  EXPECT_TRUE(painted_near(image, 1000, 2100, Qt::white));
  EXPECT_FALSE(painted_near(image, 1000, 2100, Qt::red));
}

TEST_F(DrawingTest, LinesMoveAndShowWhenAHandlerSaysSo) {
  form.ok.on_click = [this] {
    form.hidden_line.visible = true;
    form.red_line.y1 = form.red_line.y2 = 2250;
    form.surface.line(120, 3000, 2700, 3000, common::kBlack);
  };
  open();
  QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("ok")), Qt::LeftButton);
  QImage image = surface();
  EXPECT_TRUE(painted_near(image, 1000, 1800, Qt::blue));
  EXPECT_TRUE(painted_near(image, 1000, 2250, Qt::red));
  EXPECT_FALSE(painted_near(image, 1000, 1500, Qt::red));
  EXPECT_EQ(image.pixelColor(1000 / 15, 3000 / 15), QColor(Qt::black));
}

// Segments in the form's back colour erase what was drawn on the bare surface: an
// erased arrowhead crossing an outline leaves the outline whole, while a segment in any
// other colour still shows above the line shapes.
TEST_F(DrawingTest, ErasedSegmentsLeaveTheLinesTheyCrossWhole) {
  // Vertical segments across the white line at y 2100 (pixel row 140).
  struct Case {
    const char* what;
    int x;  // twips
    common::Color drawn, then;
    QColor shown_on_line;   // at the crossing
    QColor shown_off_line;  // above the line
  };
  const QColor grey(192, 192, 192);
  const std::vector<Case> cases = {
      {"erased with the face grey", 900, common::kBlack, common::kLightGrey, Qt::white, grey},
      {"erased with the system face colour", 1200, common::kBlack, common::kSysButtonFace,
       Qt::white, grey},
      {"drawn again black", 1500, common::kLightGrey, common::kBlack, Qt::black, Qt::black},
      {"red", 1800, common::kRed, common::kRed, Qt::red, Qt::red},
  };
  form.ok.on_click = [&] {
    for (const Case& c : cases) form.surface.line(c.x, 1950, c.x, 2250, c.drawn);
    platform.sync_windows();  // the window shows the first colours meanwhile
    for (const Case& c : cases) form.surface.line(c.x, 1950, c.x, 2250, c.then);
  };
  open();
  QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("ok")), Qt::LeftButton);
  QImage image = surface();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int x = c.x / 15;
    EXPECT_EQ(image.pixelColor(x, 2100 / 15), c.shown_on_line);
    EXPECT_EQ(image.pixelColor(x, 2010 / 15), c.shown_off_line);
  }
  // The line itself is whole beside the crossings.
  EXPECT_EQ(image.pixelColor(1050 / 15, 2100 / 15), QColor(Qt::white));
}

TEST_F(DrawingTest, APictureBoxShowsWhatItsCanvasDrew) {
  form.picture.canvas = platform.make_canvas(form.picture.rect.width, form.picture.rect.height);
  open();
  common::Canvas& canvas = *form.picture.canvas;
  canvas.set_back_color(common::kWhite);
  canvas.cls();
  canvas.scale(0, 100, 100, 0);  // y upwards
  canvas.line(0, 75, 100, 75, common::kRed);
  canvas.box(40, 30, 60, 10, common::rgb(0, 0, 255), true);
  window->sync();
  QWidget* picture = window->findChild<QWidget*>(QStringLiteral("picture"));
  QImage image = picture->grab().toImage();
  QRect inside = picture->contentsRect();
  int x = inside.left() + inside.width() / 2;
  int row = inside.top() + inside.height() / 4;  // 75 of 100, upwards
  bool red = false;
  for (int dy = -1; dy <= 1; ++dy) red = red || image.pixelColor(x, row + dy) == QColor(Qt::red);
  EXPECT_TRUE(red);
  EXPECT_EQ(image.pixelColor(x, inside.top() + inside.height() * 4 / 5), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(x, inside.top() + inside.height() / 2), QColor(Qt::white));
}

TEST(QImageCanvasTest, UserCoordinatesTextAndCurrentPoint) {
  qt_test::app();
  QImageCanvas canvas(200, 100);
  canvas.scale(0, 10, 20, 0);  // 10 pixels per unit, y upwards
  EXPECT_GT(canvas.text_width("Altitude"), 0.0);
  EXPECT_NEAR(canvas.text_width("WW") / canvas.text_width("W"), 2.0, 0.2);
  EXPECT_GT(canvas.text_height("X"), 0.0);
  double h = canvas.text_height("X");
  canvas.set_current(5, 8);
  canvas.print("X");
  // The next line starts at the left edge, one line further down the picture.
  canvas.print("Y");
  canvas.set_current(0, 0);
  // A degenerate scale is refused; impossible values draw nothing and do not crash.
  canvas.scale(0, 0, 0, 0);
  canvas.line(0, 0, std::nan(""), 1, common::kRed);
  canvas.line(-1e300, 0, 1e300, 0, common::kRed);
  canvas.circle(10, 5, 1e300, common::kRed);
  EXPECT_NEAR(canvas.text_height("X"), h, 1e-9);
  std::uint64_t before = canvas.generation();
  canvas.line(0, 5, 20, 5, common::kRed);
  EXPECT_GT(canvas.generation(), before);
  EXPECT_EQ(canvas.image().pixelColor(100, 50), QColor(Qt::red));
  canvas.cls();
  EXPECT_EQ(canvas.image().pixelColor(100, 50), QColor(Qt::white));
}

}  // namespace
