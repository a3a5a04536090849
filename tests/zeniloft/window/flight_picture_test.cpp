// SPDX-License-Identifier: GPL-3.0-or-later
// The picture a display pass leaves on the window's Qt canvases looks the same as when
// every segment and every growing burn bar is painted one by one, as they come.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_convert.h"
#include "tests/support/qt_app.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/window/flight_view.h"

namespace zeniloft {
namespace {

// Paints each line and box at once with the same pen and the same user coordinates
// as the window's canvas: the picture to compare with.
class OneByOneCanvas : public common::NullCanvas {
 public:
  OneByOneCanvas(int w, int h) : image_(w, h, QImage::Format_RGB32) { image_.fill(Qt::white); }
  void scale(double x1, double y1, double x2, double y2) override {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
  }
  void cls() override { image_.fill(common::qtview::to_qcolor(back_)); }
  void set_back_color(common::Color c) override { back_ = c; }
  void line(double x1, double y1, double x2, double y2, common::Color c) override {
    QPainter p(&image_);
    QPen pen(common::qtview::to_qcolor(c));
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(map(x1, y1), map(x2, y2));
  }
  void box(double x1, double y1, double x2, double y2, common::Color c, bool filled) override {
    ASSERT_TRUE(filled);
    QPainter p(&image_);
    p.fillRect(QRectF(map(x1, y1), map(x2, y2)).normalized().adjusted(0, 0, 1, 1),
               common::qtview::to_qcolor(c));
  }
  const QImage& image() const { return image_; }

 private:
  QPointF map(double x, double y) const {
    return QPointF((x - x1_) * image_.width() / (x2_ - x1_),
                   (y - y1_) * image_.height() / (y2_ - y1_));
  }
  QImage image_;
  double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
  common::Color back_ = 0x00FFFFFF;
};

// How two pictures differ: pixels of another colour, and pixels whose colour is
// nowhere within one pixel in the other picture.
struct Difference {
  int differing = 0;
  int unmatched = 0;
  int drawn = 0;  // pixels not white in the reference
};

bool colour_near(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
          image.pixel(nx, ny) == colour)
        return true;
    }
  }
  return false;
}

Difference compare(const QImage& reference, const QImage& merged) {
  Difference d;
  const QRgb white = QColor(Qt::white).rgb();
  for (int y = 0; y < reference.height(); ++y) {
    for (int x = 0; x < reference.width(); ++x) {
      QRgb a = reference.pixel(x, y), b = merged.pixel(x, y);
      if (a != white) ++d.drawn;
      if (a == b) continue;
      ++d.differing;
      if (!colour_near(merged, x, y, a) || !colour_near(reference, x, y, b)) ++d.unmatched;
    }
  }
  return d;
}

// The three-stage rocket of the benchmarks: burns of about 10 N s times `scale`.
State three_stages(float scale, float resolution) {
  State s;
  for (int b = 0; b < 3; ++b) {
    s.burn[b] =
        test::make_burn({{0.05f, 5.0f * scale},
                         {0.15f, 14.0f * scale},
                         {0.25f, 12.0f * scale},
                         {0.4f, 6.0f * scale},
                         {1.0f, 5.0f * scale},
                         {1.7f, 4.5f * scale},
                         {1.8f, 0.0f}},
                        0.024f * (0.5f + 0.5f * scale), 0.0108f * scale, 1, b == 0 ? 0.0f : 0.5f);
    s.sim.stage_dia[b] = 24.8f + 10.0f * (2 - b);
    s.sim.stage_weight[b] = 30.0f * scale;
    s.sim.stage_cd[b] = 0.75f;
  }
  s.last_burn = 2;
  s.resolution = resolution;
  return s;
}

// A hot motor past Mach 1 with a hard stop: the speed-of-sound line and acceleration
// points held at the bottom of the graph.
State supersonic(float resolution) {
  State s = test::single_c_rocket();
  s.burn[0] = test::make_burn({{0.01f, 2000.0f}, {0.49f, 2000.0f}, {0.5f, 0.0f}}, 0.05f, 0.02f);
  s.sim.stage_weight[0] = 50.0f;
  s.resolution = resolution;
  return s;
}

struct Flight {
  const char* what;
  State state;
};

// The window's graph and timeline: 5750 x 2520 and 5750 x 245 twips.
constexpr int kGraphW = 383, kGraphH = 168, kStripH = 16;

TEST(FlightPicture, MergedSegmentsDrawTheSamePictureAsOneByOne) {
  test_support::qt_app();
  const Flight flights[] = {
      {"three stages at 0.001 s", three_stages(1.0f, 0.001f)},
      {"three stages at 0.01 s", three_stages(1.0f, 0.01f)},
      {"a long three-stage flight at 0.02 s", three_stages(64.0f, 0.02f)},
      {"a long three-stage flight at 0.001 s", three_stages(64.0f, 0.001f)},
      {"supersonic at 0.001 s", supersonic(0.001f)},
      {"supersonic at 0.005 s", supersonic(0.005f)},
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.what);
    common::ScriptedPlatform platform;
    platform.record_canvases = false;

    State one = f.state;
    OneByOneCanvas ref_graph(kGraphW, kGraphH), ref_strip(kGraphW, kStripH);
    FlightDisplay ref;
    ref.graph = &ref_graph;
    ref.timeline = &ref_strip;
    FlightView ref_view(platform, one, ref);
    ASSERT_TRUE(test::run_both(one, ref_view));
    ASSERT_EQ(one.calc_error, 0);

    State merged = f.state;
    common::qtview::QImageCanvas graph(kGraphW, kGraphH), strip(kGraphW, kStripH);
    FlightDisplay display;
    display.graph = &graph;
    display.timeline = &strip;
    FlightView view(platform, merged, display);
    ASSERT_TRUE(test::run_both(merged, view));

    Difference g = compare(ref_graph.image(), graph.image());
    Difference t = compare(ref_strip.image(), strip.image());
    EXPECT_GT(g.drawn, kGraphW);
    EXPECT_GT(t.drawn, 0);
    // The bars are the same pixels. A curve pixel may move by one where a run of
    // segments inside one pixel column begins or ends; a pixel of a colour found
    // nowhere near in the other picture is rare (two curves crossing at a shallow
    // angle can swap their pixels there).
    EXPECT_EQ(t.differing, 0);
    EXPECT_LE(g.differing * 100, g.drawn * 6)
        << g.differing << " of " << g.drawn << " pixels differ";
    EXPECT_LE(g.unmatched * 200, g.drawn) << g.unmatched << " pixels with no match near";
  }
}

}  // namespace
}  // namespace zeniloft
