// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot on a small screen (a 1600x1000 screen at scale factor 2 gives a window of
// 800x500): the chart keeps a plot tall enough for whole axis titles, beside the
// comparison of two flights and a notice.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include "orvplot/view/chart_view.h"
#include "orvplot/view/comparison_panel.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

class SmallScreenTest : public test::WindowTest {};

TEST_F(SmallScreenTest, TheChartKeepsRoomForWholeAxisTitles) {
  const QString a = write_points("ZLOUTPUT.PRN", 700);
  const QString b = write_points("B.PRN", 650);
  const QSize sizes[] = {{800, 500}, {800, 470}, {1000, 650}};
  for (const QSize size : sizes) {
    window->resize(size);
    ASSERT_TRUE(window->open_file(a));
    ASSERT_TRUE(window->add_flight(b));
    window->set_units(UnitSystem::kImperial);  // the longest titles: "Acceleration (ft/s²)"
    window->show_notice("A notice above the plot, as a reading leaves one.");
    QTest::qWait(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->comparison()->isVisible());
    const QRectF area = window->chart()->plotArea();
    for (Quantity q : kQuantities) {
      const QValueAxis* axis = window->value_axis(q);
      ASSERT_TRUE(axis->isVisible());
      const int title = QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText());
      EXPECT_GE(area.height(), title)
          << axis->titleText().toStdString() << " at " << size.width() << "x" << size.height();
    }
    // The whole window within its size, the chart the larger part of it.
    EXPECT_LE(window->height(), size.height() + 1);
    EXPECT_GE(window->chart_view()->height(), size.height() * 2 / 5)
        << size.width() << "x" << size.height();
  }
}

}  // namespace
}  // namespace orvplot
