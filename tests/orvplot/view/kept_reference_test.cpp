// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps for the user: a flight kept as a reference stays, as it was,
// when another file is opened through File > Open, and the units chosen in the View
// menu stay when the file is written again and reloaded.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <chrono>
#include <thread>

#include "orvplot/view/comparison_panel.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

class KeptTest : public test::WindowTest {
 protected:
  double highest(std::size_t flight) const {
    const auto& h = window->flight(flight).data.h;
    return h.empty() ? 0.0 : *std::max_element(h.begin(), h.end());
  }
};

TEST_F(KeptTest, AReferenceStaysAcrossFileOpen) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300, "A")));
  trigger("action_keep_reference");
  ASSERT_EQ(window->flight_count(), 2u);

  for (const auto& [name, apogee] : {std::pair{"B.PRN", 330.0}, std::pair{"C.PRN", 360.0}}) {
    SCOPED_TRACE(name);
    answer_file_dialog(write_points(name, apogee, name));
    trigger("action_open");
    ASSERT_EQ(window->flight_count(), 2u) << "the file opened and the one reference";
    EXPECT_EQ(window->flight(0).kind, FlightKind::kSimulation);
    EXPECT_TRUE(QString::fromStdString(window->flight(0).path).endsWith(name));
    EXPECT_NEAR(highest(0), apogee, 1e-9);
    EXPECT_EQ(window->flight(1).kind, FlightKind::kReference);
    EXPECT_NEAR(highest(1), 300.0, 1e-9) << "the reference is the flight kept";
    EXPECT_TRUE(window->findChild<QAction*>("action_save_reference")->isEnabled());
    // Compared with the file opened, and drawn.
    const std::vector<QStringList>& table = window->comparison()->table();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1][1], QString::number(apogee, 'f', 1));
    EXPECT_EQ(table[2][1], "300.0");
    EXPECT_FALSE(window->flight(1).series.empty());
  }
  // The file opened is the one watched: written again, it is read again; the reference
  // is not.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  write_points("C.PRN", 390, "C again");
  ASSERT_TRUE(wait_for([&] { return highest(0) > 380.0; }));
  EXPECT_NEAR(highest(1), 300.0, 1e-9);
}

TEST_F(KeptTest, TheUnitsChosenStayAcrossAReload) {
  ASSERT_TRUE(window->open_file(write_points("ZLOUTPUT.PRN", 300, "A")));  // metric file
  ASSERT_TRUE(window->add_flight(write_points("B.PRN", 330, "B")));
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (m)");
  trigger("action_imperial");
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (ft)");

  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  write_points("ZLOUTPUT.PRN", 360, "A again");
  ASSERT_TRUE(wait_for([&] { return highest(0) > 350.0; }));
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (ft)");
  EXPECT_TRUE(window->findChild<QAction*>("action_imperial")->isChecked());
  EXPECT_FALSE(window->findChild<QAction*>("action_metric")->isChecked());
  EXPECT_EQ(window->comparison()->table()[0][1], "Apogee (ft)");
  EXPECT_EQ(window->comparison()->table()[1][1], "1181.1");  // 360 m

  // File > Reload by hand too.
  trigger("action_reload");
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (ft)");
  // Chosen back: metric from then on.
  trigger("action_metric");
  trigger("action_reload");
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (m)");
}

}  // namespace
}  // namespace orvplot
