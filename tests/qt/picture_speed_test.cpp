// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps drawing step by step cheap: the image canvas paints runs of thin segments
// inside one pixel column as one and skips a bar that did not grow by a pixel, yet the
// picture is what was drawn; the picture box repaints at most about every 30 ms during
// a computation and always shows the last change.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "common/qtview/form_window.h"
#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_platform.h"
#include "common/qtview/view_widgets.h"
#include "demo_form.h"

namespace {

using common::qtview::FormWindow;
using common::qtview::QImageCanvas;
using common::qtview::QtPlatform;

const QColor kWhite(Qt::white);
constexpr common::Color kBlue = common::rgb(0, 0, 255);

// A curve stepping up a pixel column a hundredth of a pixel at a time, past a peak
// and back: the run's whole height is painted, also the part the curve came back from.
TEST(ImageCanvasRuns, AColumnRunCoversItsWholeHeight) {
  qt_test::app();
  QImageCanvas canvas(100, 100);
  canvas.scale(0, 0, 100, 100);  // one unit per pixel, y downwards
  double x = 10.0, y = 80.0;
  for (int i = 0; i < 80; ++i) {  // up to row 40 within column 10
    double nx = x + 0.001, ny = y - 0.5;
    canvas.line(x, y, nx, ny, common::kRed);
    x = nx;
    y = ny;
  }
  for (int i = 0; i < 20; ++i) {  // back down to row 50
    double nx = x + 0.001, ny = y + 0.5;
    canvas.line(x, y, nx, ny, common::kRed);
    x = nx;
    y = ny;
  }
  const QImage& image = canvas.image();
  for (int row : {41, 45, 50, 60, 79}) EXPECT_EQ(image.pixelColor(10, row), QColor(Qt::red)) << row;
  EXPECT_EQ(image.pixelColor(10, 30), kWhite);
  EXPECT_EQ(image.pixelColor(12, 50), kWhite);
}

// A segment of no length, alone or continued, paints what the painter paints for it.
TEST(ImageCanvasRuns, ASegmentOfNoLengthPaintsAsThePainterDoes) {
  qt_test::app();
  QImage direct(20, 20, QImage::Format_RGB32);
  direct.fill(Qt::white);
  {
    QPainter p(&direct);
    QPen pen(Qt::red);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(5, 5), QPointF(5, 5));
  }
  QImageCanvas canvas(20, 20);
  canvas.scale(0, 0, 20, 20);
  canvas.line(5, 5, 5, 5, common::kRed);
  EXPECT_EQ(canvas.image().pixelColor(5, 5), direct.pixelColor(5, 5));
  canvas.line(5, 5, 15, 5, common::kRed);
  EXPECT_EQ(canvas.image().pixelColor(10, 5), QColor(Qt::red));
}

// Whatever is drawn after pending segments lies above them; a trace that is not
// continued (another colour, another start, another scale) starts afresh; clearing
// drops what was pending.
TEST(ImageCanvasRuns, LaterDrawingStaysOnTop) {
  qt_test::app();
  QImageCanvas canvas(100, 100);
  canvas.scale(0, 0, 100, 100);
  canvas.line(0, 50, 99, 50, common::kRed);
  canvas.box(40, 40, 60, 60, kBlue, true);  // covers the middle of the red line
  canvas.line(0, 20, 50, 20, common::kRed);
  canvas.line(50, 20, 99, 20, common::kBlack);  // continues the point, not the colour
  canvas.line(0, 70, 99, 70, common::kRed);
  canvas.line(0, 70, 99, 70, common::kWhite);  // erased by drawing over it
  const QImage& image = canvas.image();
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(50, 70), kWhite);

  canvas.line(0, 10, 50, 10, common::kRed);
  canvas.scale(0, 0, 200, 100);  // the same user point is elsewhere now
  canvas.line(50, 10, 100, 10, common::kRed);
  canvas.line(0, 90, 99, 90, common::kRed);
  canvas.cls();
  canvas.line(0, 30, 100, 30, kBlue);
  const QImage& after = canvas.image();
  EXPECT_EQ(after.pixelColor(10, 90), kWhite);
  EXPECT_EQ(after.pixelColor(30, 30), QColor(Qt::blue));
}

// A bar redrawn a little longer each step: it is filled again only when it covers
// other pixels, and the picture changes only then.
TEST(ImageCanvasRuns, AGrowingBarIsFilledOnlyWhenItGrowsByAPixel) {
  qt_test::app();
  QImageCanvas canvas(100, 10);
  canvas.scale(0, 0, 100, 10);
  canvas.box(0, 0, 10.0, 5, kBlue, true);
  std::uint64_t before = canvas.generation();
  canvas.box(0, 0, 10.1, 5, kBlue, true);
  EXPECT_EQ(canvas.generation(), before);
  canvas.box(0, 0, 11.0, 5, kBlue, true);
  EXPECT_GT(canvas.generation(), before);
  EXPECT_EQ(canvas.image().pixelColor(11, 2), QColor(Qt::blue));
  EXPECT_EQ(canvas.image().pixelColor(12, 2), kWhite);
  // The same box in another colour, or after a line crossed it, is filled again.
  canvas.line(0, 2, 99, 2, common::kRed);
  canvas.box(0, 0, 11.0, 5, kBlue, true);
  EXPECT_EQ(canvas.image().pixelColor(5, 2), QColor(Qt::blue));
  canvas.box(0, 0, 11.0, 5, common::kRed, true);
  EXPECT_EQ(canvas.image().pixelColor(5, 4), QColor(Qt::red));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A computation that draws a segment and lets events run every couple of
// milliseconds gets few repaints of the picture box, and the last one shows its last
// segment.
TEST(PictureRepaint, DrawingAsItGoesRepaintsAtMostEvery30Ms) {
  qt_test::app();
  qt_test::DemoForm form;
  QtPlatform platform;
  form.picture.canvas = platform.make_canvas(form.picture.rect.width, form.picture.rect.height);
  FormWindow window(form, platform);
  ASSERT_TRUE(window.start());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* picture = window.findChild<QWidget*>(QStringLiteral("picture"));
  ASSERT_NE(picture, nullptr);
  QTest::qWait(2 * common::qtview::PictureWidget::kRepaintMs);

  PaintCounter counter;
  picture->installEventFilter(&counter);
  common::Canvas& canvas = *form.picture.canvas;
  canvas.scale(0, 0, 1000, 100);
  QElapsedTimer clock;
  clock.start();
  int steps = 0;
  for (double x = 0; clock.elapsed() < 300; x += 1.0, ++steps) {
    canvas.line(x, 50, x + 1.0, 50, common::kRed);
    window.sync();
    QCoreApplication::processEvents();
    QTest::qSleep(2);
  }
  const qint64 elapsed = clock.elapsed();
  EXPECT_GT(steps, 10);
  // One repaint per 30 ms at most, one more at the start and one the window system
  // may ask for.
  EXPECT_LE(counter.paints, elapsed / common::qtview::PictureWidget::kRepaintMs + 2)
      << steps << " steps";

  // The last segment reaches the screen without any further drawing.
  const int painted = counter.paints;
  canvas.line(0, 90, 1000, 90, kBlue);
  window.sync();
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > painted; }, 1000));
  picture->removeEventFilter(&counter);
  window.close_quietly();
}

}  // namespace
