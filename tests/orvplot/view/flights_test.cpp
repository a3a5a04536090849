// SPDX-License-Identifier: GPL-3.0-or-later
// Several flights in the real window: added through File > "Add flight...", each in a
// line style of its own with a legend entry and a read-out row, hidden and removed
// again; a flight kept as a reference across a rewrite of its file and saved; the
// comparison table under the plot, copied and exported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <thread>

#include "orvplot/data_point_reader.h"
#include "orvplot/view/comparison_panel.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

class FlightsTest : public test::WindowTest {
 protected:
  QString readout() const { return window->findChild<QLabel*>("readout")->text(); }
  const std::vector<QStringList>& table() const { return window->comparison()->table(); }
  // Whether the legend shows `label`, once the chart has laid it out.
  bool has_legend_entry(const QString& label) const {
    return QTest::qWaitFor([&] { return legend_entry(label) != QPoint(-1, -1); }, 2000);
  }
  double highest(std::size_t flight) const {
    const auto& h = window->flight(flight).data.h;
    return h.empty() ? 0.0 : *std::max_element(h.begin(), h.end());
  }
};

TEST_F(FlightsTest, AddedFlightsGetStylesLegendReadoutAndCanBeHiddenAndRemoved) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  EXPECT_FALSE(window->comparison()->isVisible()) << "one flight has nothing to compare";
  answer_file_dialog(write_points("B.PRN", 330));
  trigger("action_add_flight");
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_EQ(window->flight(1).name, "B.PRN");
  EXPECT_TRUE(window->comparison()->isVisible());

  // The colour says the quantity, the line style the flight.
  for (Quantity q : kQuantities) {
    const QPen a = window->flight(0).series[static_cast<int>(q)]->pen();
    const QPen b = window->flight(1).series[static_cast<int>(q)]->pen();
    EXPECT_EQ(a.color(), b.color());
    EXPECT_EQ(a.style(), Qt::SolidLine);
    EXPECT_EQ(b.style(), Qt::DashLine);
  }
  // Both flights reach the altitude axis: its range covers the higher apogee.
  EXPECT_GE(window->value_axis(Quantity::kAltitude)->max(), 330.0);
  EXPECT_GT(window->flight(1).series[0]->count(), 10);

  // A read-out row per flight at the pointer's time.
  QTest::mouseMove(viewport(), plot_point(0.3, 0.5));
  QTest::qWait(20);
  const QStringList rows = readout().split('\n');
  ASSERT_EQ(rows.size(), 2) << readout().toStdString();
  EXPECT_TRUE(rows[0].startsWith("A.PRN:")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith("B.PRN:")) << rows[1].toStdString();
  EXPECT_TRUE(rows[1].contains("Altitude")) << rows[1].toStdString();

  // A click on the flight's legend entry hides all its curves, the other flight stays.
  const QPoint entry = legend_entry("B.PRN");
  ASSERT_NE(entry, QPoint(-1, -1)) << "no legend entry for B.PRN";
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, entry);
  EXPECT_FALSE(window->flight(1).shown);
  for (QLineSeries* s : window->flight(1).series) EXPECT_FALSE(s->isVisible());
  for (QLineSeries* s : window->flight(0).series) EXPECT_TRUE(s->isVisible());
  auto* show_b = window->findChild<QAction*>("action_show_flight_1");
  ASSERT_NE(show_b, nullptr);
  EXPECT_FALSE(show_b->isChecked());
  show_b->trigger();
  EXPECT_TRUE(window->flight(1).shown);
  EXPECT_TRUE(window->flight(1).series[0]->isVisible());

  // Hiding a quantity hides it on every flight.
  trigger("action_show_velocity");
  EXPECT_FALSE(window->flight(0).series[1]->isVisible());
  EXPECT_FALSE(window->flight(1).series[1]->isVisible());
  EXPECT_TRUE(window->flight(1).series[0]->isVisible());
  trigger("action_show_velocity");

  // Removed through the Flights menu: one flight again, the table goes.
  trigger("action_remove_flight_0");
  QTest::qWait(20);  // the removal waits for the menu to close
  ASSERT_EQ(window->flight_count(), 1u);
  EXPECT_EQ(window->flight(0).name, "B.PRN");
  EXPECT_FALSE(window->comparison()->isVisible());
  EXPECT_NEAR(highest(0), 330.0, 1e-9);
  EXPECT_EQ(window->series(Quantity::kAltitude)->pen().style(), Qt::SolidLine);
  EXPECT_TRUE(window->windowTitle().contains("B.PRN"));

  // File > Open puts one file in place of all: only its curves stay on the chart (four
  // curves and the two marker sets), none of the flights before.
  ASSERT_TRUE(window->add_flight(write_points("C.PRN", 200)));
  ASSERT_TRUE(window->open_file(write_points("D.PRN", 250)));
  ASSERT_EQ(window->flight_count(), 1u);
  EXPECT_EQ(window->chart()->series().size(), 6);
  EXPECT_NEAR(window->value_axis(Quantity::kAltitude)->max(), 250.0, 50.0);
}

// What the legend, the read-out and the table call a flight.
TEST(FlightNames, APredictionGoesByItsTitleLineAndNamesStayDistinct) {
  struct Case {
    std::string title;
    QString expected;
  };
  for (const Case& c : std::vector<Case>{
           {"SINGLE.ZNL - C6 first try", "SINGLE.ZNL - C6 first try"},
           {"SINGLE.ZNL - ", "SINGLE.ZNL"},  // no comment
           {" - my comment", "my comment"},  // a simulation never saved
           {" - ", "ZLOUTPUT.PRN"},          // nothing but the separator
           {"", "ZLOUTPUT.PRN"},
           {"\t\x01\x7f ", "ZLOUTPUT.PRN"},  // nothing printable
           {"A  \t B", "A B"},
       })
    EXPECT_EQ(simulation_name(c.title, "ZLOUTPUT.PRN"), c.expected) << c.title;
  // The same title twice: the later flight adds its file's name, then a number.
  EXPECT_EQ(distinct_name("T", {"U"}, "B.PRN"), "T");
  EXPECT_EQ(distinct_name("T", {"T"}, "B.PRN"), "T (B.PRN)");
  EXPECT_EQ(distinct_name("T", {"T", "T (B.PRN)"}, "B.PRN"), "T (B.PRN) 2");
  EXPECT_EQ(distinct_name("T", {"T"}), "T 2");
  // A kept copy says it is the reference; a second one is numbered.
  EXPECT_EQ(reference_name("T", {"T"}), "T (reference)");
  EXPECT_EQ(reference_name("T", {"T", "T (reference)"}), "T (reference 2)");
  EXPECT_EQ(reference_name("T", {"T", "T (reference)", "T (reference 2)"}), "T (reference 3)");
}

// A prediction beside a log of the real flight: the plot first shows both ascents side
// by side, each named as the user knows it; View > Whole flight shows the log's pad wait
// and its long descent too, and Reset zoom the ascents again.
TEST_F(FlightsTest, APredictionAndALogShowTheirAscentsFirst) {
  ASSERT_TRUE(window->open_file(write_points("ZLOUTPUT.PRN", 300, "SINGLE.ZNL - C6 test")));
  std::string log = "Time (s),Altitude (m)\n";
  char row[64];
  for (int i = 0; i <= 6800; ++i) {  // 30 s on the pad, the apogee at 6 s, down at 650 s
    const double t = -30.0 + i * 0.1;
    const double u = (t - 6.0) / 6.0;
    const double h = t < 0     ? 0.0
                     : t < 6.0 ? 320.0 * (1 - u * u)
                               : std::max(0.0, 320 - 0.5 * (t - 6));
    std::snprintf(row, sizeof row, "%.1f,%.2f\n", t + 1000.0, h);
    log += row;
  }
  test::write_text(dir + "/flight.csv", log);
  answer_file_dialog(QString::fromStdString(dir + "/flight.csv"));
  trigger("action_import_log");
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_EQ(window->flight(0).name, "SINGLE.ZNL - C6 test");
  EXPECT_EQ(window->flight(1).name, "flight.csv");
  EXPECT_TRUE(has_legend_entry("SINGLE.ZNL - C6 test"));
  EXPECT_TRUE(has_legend_entry("flight.csv"));
  EXPECT_EQ(table()[1][0], "SINGLE.ZNL - C6 test");
  EXPECT_EQ(table()[2][0], "flight.csv");

  // The later apogee is the log's, about 6 s after its lift-off.
  const auto expect_ascents = [this](const char* after) {
    EXPECT_GT(window->time_axis()->max(), 6.3) << after;
    EXPECT_LT(window->time_axis()->max(), 8.0) << after;
    EXPECT_GT(window->time_axis()->min(), -1.5) << after;
    EXPECT_LE(window->time_axis()->min(), 0.0) << after;
  };
  expect_ascents("first view");
  trigger("action_whole_flight");
  EXPECT_LT(window->time_axis()->min(), -29.0);
  EXPECT_GT(window->time_axis()->max(), 640.0);
  trigger("action_reset_zoom");
  expect_ascents("reset zoom");
}

// A file that cannot be read adds nothing, and the notice says why.
TEST_F(FlightsTest, AFlightThatCannotBeReadIsNotAdded) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  test::write_text(dir + "/BAD.PRN", "title\r\nnot the settings\r\n");
  EXPECT_FALSE(window->add_flight(QString::fromStdString(dir + "/BAD.PRN")));
  EXPECT_EQ(window->flight_count(), 1u);
  EXPECT_TRUE(window->notice().startsWith("BAD.PRN: ")) << window->notice().toStdString();
  EXPECT_FALSE(window->add_flight(QString::fromStdString(dir + "/NONE.PRN")));
  EXPECT_EQ(window->flight_count(), 1u);
}

// The everyday loop: keep the flight shown, let the program write the file again (a
// new run), and see the new flight drawn over the kept one; then save the kept copy.
TEST_F(FlightsTest, AReferenceIsKeptAcrossARewriteAndSaved) {
  const QString path = write_points("ZLOUTPUT.PRN", 300, "FIRST.ZNL - run 1");
  ASSERT_TRUE(window->open_file(path));
  auto* save = window->findChild<QAction*>("action_save_reference");
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled()) << "nothing kept yet";

  // The toolbar button, as a user presses it.
  QToolButton* keep_button = nullptr;
  for (QToolButton* b : window->findChild<QToolBar*>("toolbar")->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == "action_keep_reference")
      keep_button = b;
  ASSERT_NE(keep_button, nullptr) << "no Keep as reference button";
  QTest::mouseClick(keep_button, Qt::LeftButton);
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_EQ(window->flight(1).kind, FlightKind::kReference);
  // The run goes by its title line, the kept copy adds that it is the reference.
  EXPECT_EQ(window->flight(0).name, "FIRST.ZNL - run 1");
  EXPECT_EQ(window->flight(1).name, "FIRST.ZNL - run 1 (reference)");
  EXPECT_TRUE(has_legend_entry("FIRST.ZNL - run 1 (reference)"));
  EXPECT_TRUE(save->isEnabled());

  // A new run writes the file again; the window reloads it by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  write_points("ZLOUTPUT.PRN", 360, "FIRST.ZNL - run 2");
  ASSERT_TRUE(wait_for([&] { return highest(0) > 350.0; }));
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_NEAR(highest(0), 360.0, 1e-9);
  EXPECT_NEAR(highest(1), 300.0, 1e-9) << "the kept copy stays as it was";
  // The new run is named by its new title line, in the legend and the table too.
  EXPECT_EQ(window->flight(0).name, "FIRST.ZNL - run 2");
  EXPECT_EQ(window->flight(1).name, "FIRST.ZNL - run 1 (reference)");
  EXPECT_TRUE(has_legend_entry("FIRST.ZNL - run 2"));
  EXPECT_EQ(legend_entry("FIRST.ZNL - run 1"), QPoint(-1, -1));
  // The new flight is drawn over the kept one: its series come later in the chart.
  const QList<QAbstractSeries*> drawn = window->chart()->series();
  EXPECT_LT(drawn.indexOf(window->flight(1).series[0]), drawn.indexOf(window->flight(0).series[0]));
  // The table compares them: +60 m against the first flight (the new run), -16.7 %.
  ASSERT_EQ(table().size(), 3u);
  EXPECT_EQ(table()[1][0], "FIRST.ZNL - run 2");
  EXPECT_EQ(table()[2][0], "FIRST.ZNL - run 1 (reference)");
  EXPECT_EQ(table()[1][1], "360.0");
  EXPECT_EQ(table()[2][1], "300.0");
  EXPECT_EQ(table()[2][2], "-60.0");
  EXPECT_EQ(table()[2][3], "-16.7");

  // Saved through its dialog as a data-point file of its own that reads back the same.
  const QString copy = QString::fromStdString(dir + "/RUN1.PRN");
  answer_file_dialog(copy);
  save->trigger();
  const ReadResult back = read_data_point_file(dir + "/RUN1.PRN");
  ASSERT_EQ(back.status, ReadStatus::kOk) << back.message;
  EXPECT_EQ(back.data.size(), 1000u);
  EXPECT_EQ(back.data.title, "FIRST.ZNL - run 1");
  EXPECT_DOUBLE_EQ(back.data.step, 0.01);
  EXPECT_NEAR(*std::max_element(back.data.h.begin(), back.data.h.end()), 300.0, 1e-9);
  EXPECT_EQ(back.data.m, window->flight(1).data.m);
  // Where it cannot be written, it says why.
  EXPECT_FALSE(window->save_reference(QString::fromStdString(dir + "/no/such/dir/R.PRN")));
  EXPECT_FALSE(window->export_error().isEmpty());
}

TEST_F(FlightsTest, TheComparisonTableListsFiguresAndDifferencesInTheChosenUnits) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  ASSERT_TRUE(window->add_flight(write_points("B.PRN", 330)));
  ASSERT_TRUE(window->add_flight(write_points("C.PRN", 300)));
  ASSERT_EQ(table().size(), 4u);
  const QStringList& heading = table()[0];
  EXPECT_EQ(heading[0], "Flight");
  EXPECT_EQ(heading[1], "Apogee (m)");
  EXPECT_EQ(heading[2], "Apogee diff. (m)");
  EXPECT_EQ(heading[3], "Apogee diff. (%)");
  EXPECT_EQ(heading[4], "Time to apogee (s)");
  EXPECT_EQ(heading[7], "Max velocity (m/s)");
  EXPECT_EQ(heading[10], "Max acceleration (m/s²)");
  EXPECT_EQ(heading[13], "Burnout altitude (m)");
  EXPECT_EQ(heading[16], "Descent under drogue (m/s)");
  EXPECT_EQ(heading[19], "Descent under main (m/s)");
  // The first flight: its figures, no differences to itself; no descent in files that
  // stop at the apogee.
  EXPECT_EQ(table()[1],
            (QStringList{"A.PRN", "300.0", "", "", "5.00", "", "", "119.8", "", "", "-24.0",
                         "",      "",      "", "", "",     "", "", "",      "", "", ""}));
  // Velocities 2 * apogee / 5 at the first line (of a parabola through 0 at 0 s);
  // the acceleration is the same in all three: a difference of 0, 0 %.
  EXPECT_EQ(table()[2][1], "330.0");
  EXPECT_EQ(table()[2][2], "+30.0");
  EXPECT_EQ(table()[2][3], "+10.0");
  EXPECT_EQ(table()[2][5], "0.00");
  EXPECT_EQ(table()[3][2], "0.0");
  EXPECT_EQ(table()[3][3], "0.0");
  // The widget shows the same cells.
  QTableWidget* widget = window->comparison()->table_widget();
  // The widget shows the same figures, each difference with its per cent in one cell.
  ASSERT_EQ(widget->rowCount(), 3);
  ASSERT_EQ(widget->columnCount(), 15);
  EXPECT_EQ(widget->horizontalHeaderItem(1)->text(), "Apogee (m)");
  EXPECT_EQ(widget->item(1, 1)->text(), "330.0");
  EXPECT_EQ(widget->item(1, 2)->text(), "+30.0 (+10.0 %)");
  EXPECT_EQ(widget->item(0, 2)->text(), "");
  EXPECT_EQ(widget->item(1, 10)->text(), "") << "no burnout, no difference";

  // In feet and ft/s² once the view is imperial.
  trigger("action_imperial");
  EXPECT_EQ(table()[0][1], "Apogee (ft)");
  EXPECT_EQ(table()[1][1], "984.3");
  EXPECT_EQ(table()[2][2], "+98.4");
  EXPECT_EQ(table()[2][3], "+10.0");

  // The table shows under the plot, with room for every flight.
  QTest::qWait(20);
  EXPECT_GE(widget->viewport()->height(), 3 * widget->rowHeight(0));
  EXPECT_GT(window->chart_view()->height(), widget->height());

  // Copied for a spreadsheet: tab-separated lines, the heading first.
  QTest::mouseClick(window->findChild<QPushButton*>("comparison_copy"), Qt::LeftButton);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith("Flight\tApogee (ft)\tApogee diff. (ft)\tApogee diff. (%)"));
  EXPECT_TRUE(lines[2].startsWith("B.PRN\t1082.7\t+98.4\t+10.0\t"));

  // Exported as CSV through the panel's button and the save dialog.
  const QString csv = QString::fromStdString(dir + "/compare.csv");
  answer_file_dialog(csv);
  QTest::mouseClick(window->findChild<QPushButton*>("comparison_export"), Qt::LeftButton);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> csv_lines = file.readAll().split('\n');
  ASSERT_GE(csv_lines.size(), 4);
  EXPECT_TRUE(csv_lines[0].startsWith("Flight,Apogee (ft),Apogee diff. (ft),Apogee diff. (%)"));
  EXPECT_TRUE(csv_lines[2].startsWith("B.PRN,1082.7,+98.4,+10.0,")) << csv_lines[2].toStdString();
  EXPECT_TRUE(csv_lines[0].endsWith("\r")) << "CSV lines end in CR LF";
}

// The comparison for a spreadsheet: a flight's name is text, never a formula, whatever
// it starts with; the figures keep their signs; cells with the separator are quoted.
TEST(ComparisonText, NamesStayTextAndFiguresKeepTheirSigns) {
  const std::vector<QStringList> table = {
      {"Flight", "Apogee (m)", "Apogee diff. (m)"},
      {"=1+1.PRN", "300.0", ""},
      {"-B.PRN", "290.0", "-10.0"},
      {"@C, \"2\".csv", "310.0", "+10.0"},
  };
  EXPECT_EQ(comparison_text(table, ','),
            "Flight,Apogee (m),Apogee diff. (m)\n"
            "'=1+1.PRN,300.0,\n"
            "'-B.PRN,290.0,-10.0\n"
            "\"'@C, \"\"2\"\".csv\",310.0,+10.0\n");
  EXPECT_EQ(comparison_text(table, '\t').split('\n')[3], "\"'@C, \"\"2\"\".csv\"\t310.0\t+10.0");
}

}  // namespace
}  // namespace orvplot
