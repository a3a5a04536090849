// SPDX-License-Identifier: GPL-3.0-or-later
// Altimeter logs in the real window: imported through File > "Import altimeter log...",
// drawn with only the quantities they have beside a simulation, compared with it; a log
// whose columns the reader is unsure of asks once per header and remembers the answer;
// the command line's columns and unit; a rewritten log read the same way again; a
// large log read while the window keeps answering.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <random>
#include <thread>

#include "orvplot/view/comparison_panel.h"
#include "orvplot/view/log_import_dialog.h"
#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

constexpr double kFt = 0.3048;

// The highest altitude among the rows of a 20-per-second log from -2 s to 20 s.
double apogee_of_rows() {
  double top = 0;
  for (int i = 0; i <= 440; ++i) top = std::max(top, test::true_altitude(-2 + i / 20.0));
  return top;
}

class LogImportTest : public test::WindowTest {
 protected:
  // A log with named columns in metres, with velocity: nothing to ask.
  QString write_clear_log(const std::string& name, double scale = 1.0) {
    std::string text = "Time (s),Altitude (m),Velocity (m/s)\n";
    text += test::rows(-2, 20, 20, [scale](int, double t) {
      return test::format("%.2f,%.2f,%.2f", t, scale * test::true_altitude(t),
                          test::true_velocity(t));
    });
    test::write_text(dir + "/" + name, text);
    return QString::fromStdString(dir + "/" + name);
  }
  // A log whose altitude column says nothing of itself (feet, as it happens).
  QString write_unsure_log(const std::string& name,
                           const std::string& header = "Time,Sensor A,Sensor B",
                           double scale = 1.0) {
    std::string text = header + "\n";
    text += test::rows(-2, 20, 20, [scale](int, double t) {
      return test::format("%.2f,%.2f,%.2f", t, 21.0 + t * 0.01,
                          scale * test::true_altitude(t) / kFt);
    });
    test::write_text(dir + "/" + name, text);
    return QString::fromStdString(dir + "/" + name);
  }
  // Answers the next columns dialog: altitude column `column` (0-based) in `unit`, or
  // Cancel when `column` is negative. Counts the dialogs seen.
  void answer_columns_dialog(int column, const QString& unit) {
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, column, unit] {
      auto* dialog = window->findChild<LogImportDialog*>();
      if (!dialog || !dialog->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      ++dialogs_seen;
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (column < 0) {
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
      }
      dialog->findChild<QComboBox*>("log_altitude_column")->setCurrentIndex(column);
      auto* units = dialog->findChild<QComboBox*>("log_unit");
      units->setCurrentIndex(units->findData(unit));
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    poll->start(30);
  }
  double apogee(std::size_t flight) const {
    const auto& h = window->flight(flight).data.h;
    return h.empty() ? 0.0 : *std::max_element(h.begin(), h.end());
  }

  int dialogs_seen = 0;
};

TEST_F(LogImportTest, ALogIsDrawnWithWhatItHasBesideASimulation) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  answer_file_dialog(write_clear_log("flight.csv"));
  trigger("action_import_log");
  ASSERT_EQ(window->flight_count(), 2u);
  const Flight& log = window->flight(1);
  EXPECT_EQ(log.kind, FlightKind::kLog);
  EXPECT_EQ(log.name, "flight.csv");
  EXPECT_NEAR(apogee(1), apogee_of_rows(), 0.5);
  // Altitude and velocity drawn; no acceleration or mass to draw.
  EXPECT_GT(log.series[0]->count(), 10);
  EXPECT_GT(log.series[1]->count(), 10);
  EXPECT_EQ(log.series[2]->count(), 0);
  EXPECT_EQ(log.series[3]->count(), 0);
  // The mass axis stays for the simulation; the altitude axis reaches the log's apogee.
  EXPECT_TRUE(window->value_axis(Quantity::kMass)->isVisible());
  EXPECT_GE(window->value_axis(Quantity::kAltitude)->max(), apogee_of_rows());
  // The log's read-out row names only what it has.
  window->show_values_at(5.0);
  const QStringList rows = window->findChild<QLabel*>("readout")->text().split('\n');
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[1].startsWith("flight.csv:")) << rows[1].toStdString();
  EXPECT_TRUE(rows[1].contains("Altitude"));
  EXPECT_FALSE(rows[1].contains("Mass")) << rows[1].toStdString();
  // Compared: the log's apogee and its difference to the simulation; no burnout.
  const auto& table = window->comparison()->table();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2][0], "flight.csv");
  EXPECT_NEAR(table[2][1].toDouble(), apogee_of_rows(), 0.5);
  EXPECT_NEAR(table[2][2].toDouble(), apogee_of_rows() - 300.0, 0.5);
  EXPECT_EQ(table[2][13], "");  // burnout altitude: a log has no mass to find it in

  // A log alone: its axes only, nothing of mass.
  window->remove_flight(0);
  QTest::qWait(10);
  ASSERT_EQ(window->flight_count(), 1u);
  EXPECT_FALSE(window->value_axis(Quantity::kMass)->isVisible());
  EXPECT_TRUE(window->value_axis(Quantity::kAltitude)->isVisible());
}

// A log compared with a prediction shows its own events (a state column's changes) on
// its altitude curve, beside the prediction's markers.
TEST_F(LogImportTest, ALogBesideAPredictionShowsItsEvents) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  std::string text = "ts,alt(m),state_name\n";
  text += test::rows(-2, 20, 20, [](int, double t) {
    const char* state = t < 0 ? "PAD" : t < 1.5 ? "BOOST" : t < 10.67 ? "COAST" : "DROGUE";
    return test::format("%.2f,%.2f,%s", t, test::true_altitude(t), state);
  });
  test::write_text(dir + "/states.csv", text);
  answer_file_dialog(QString::fromStdString(dir + "/states.csv"));
  trigger("action_import_log");
  ASSERT_EQ(window->flight_count(), 2u);
  QStringList labels;
  for (std::size_t i = 0; !window->marker_label(i).isEmpty(); ++i)
    labels << window->marker_label(i);
  EXPECT_TRUE(labels.filter("Apogee: ").size() == 1) << labels.join(" | ").toStdString();
  EXPECT_EQ(labels.filter(QRegularExpression("^DROGUE at 1[01]\\.\\d\\d s$")).size(), 1)
      << labels.join(" | ").toStdString();
  EXPECT_EQ(labels.filter(QRegularExpression("^COAST at ")).size(), 1);
}

// A log without an event column: lift-off, burnout, main and landing found in its noisy
// altitudes are marked with plain labels, and its descent rates stand in the comparison.
// Written again with a state column, the events it names are marked as it names them.
TEST_F(LogImportTest, FlightEventsFoundInALogAreMarkedAndKeptOnARewrite) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  // Up as the fixture flies, down at 20 m/s to 150 m, then at 5 m/s to the ground (at
  // 57.2 s), and 5 s at rest there.
  auto altitude = [](double t) {
    const double top_time = 1.5 + 90 / 9.81, main_time = top_time + (480.34 - 150) / 20;
    if (t <= top_time) return test::true_altitude(t);
    if (t <= main_time) return 480.34 - 20 * (t - top_time);
    return std::max(0.0, 150 - 5 * (t - main_time));
  };
  auto write_log = [&](bool states) {
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 0.4);
    std::string text = states ? "Time (s),Altitude (m),State\n" : "Time (s),Altitude (m)\n";
    // The log written again is a second longer: the window has read it when its length
    // has changed.
    text += test::rows(-2, states ? 63 : 62, 20, [&](int, double t) {
      const double h = altitude(t) + noise(random);
      const char* state = t < 0 ? "PAD" : t < 10.7 ? "BOOST" : t < 27 ? "DROGUE" : "MAIN";
      return states ? test::format("%.2f,%.2f,%s", t, h, state) : test::format("%.2f,%.2f", t, h);
    });
    test::write_text(dir + "/dual.csv", text);
  };
  auto labels = [&] {
    QStringList all;
    for (std::size_t i = 0; !window->marker_label(i).isEmpty(); ++i) all << window->marker_label(i);
    return all;
  };
  write_log(false);
  answer_file_dialog(QString::fromStdString(dir + "/dual.csv"));
  trigger("action_import_log");
  ASSERT_EQ(window->flight_count(), 2u);
  const QStringList found = labels();
  const std::string said = found.join(" | ").toStdString();
  for (const char* pattern : {"^Lift-off at 0\\.00 s$", "^Burnout at 1\\.\\d\\d s$",
                              "^Main at 2[67]\\.\\d\\d s$", "^Landing at 5[67]\\.\\d\\d s$"})
    EXPECT_EQ(found.filter(QRegularExpression(pattern)).size(), 1) << pattern << ": " << said;
  EXPECT_TRUE(found.filter("Drogue").isEmpty()) << said;  // nothing marks it in the data
  // The comparison: the log's rates beside the prediction's (which stops at the apogee).
  const std::vector<QStringList>& table = window->comparison()->table();
  ASSERT_EQ(table.size(), 3u);
  ASSERT_EQ(table[0][16], "Descent under drogue (m/s)");
  ASSERT_EQ(table[0][19], "Descent under main (m/s)");
  EXPECT_EQ(table[1][16], "");
  EXPECT_EQ(table[1][19], "");
  EXPECT_NEAR(table[2][16].toDouble(), 20.0, 0.3);
  EXPECT_NEAR(table[2][19].toDouble(), 5.0, 0.3);

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::size_t samples = window->flight(1).data.size();
  write_log(true);
  ASSERT_TRUE(wait_for([&] { return window->flight(1).data.size() > samples; }));
  const QStringList named = labels();
  EXPECT_EQ(named.filter(QRegularExpression("^DROGUE at 10\\.\\d\\d s$")).size(), 1);
  EXPECT_EQ(named.filter(QRegularExpression("^MAIN at 2[67]\\.\\d\\d s$")).size(), 1);
  EXPECT_TRUE(named.filter(QRegularExpression("^Main at ")).isEmpty());  // named, not found
  EXPECT_EQ(named.filter(QRegularExpression("^Landing at ")).size(), 1);
}

TEST_F(LogImportTest, UnsureColumnsAreAskedOncePerHeader) {
  answer_columns_dialog(2, "ft");
  ASSERT_TRUE(window->add_log(write_unsure_log("one.csv")));
  EXPECT_EQ(dialogs_seen, 1);
  EXPECT_NEAR(apogee(0), apogee_of_rows(), 0.5);
  EXPECT_EQ(window->flight(0).choice.altitude_column, "3");
  EXPECT_EQ(window->flight(0).choice.unit, "ft");

  // Another log with the same header: the choice is remembered, nothing is asked.
  answer_columns_dialog(-1, {});  // would cancel, were it asked
  ASSERT_TRUE(window->add_log(write_unsure_log("two.csv", "Time,Sensor A,Sensor B", 0.5)));
  EXPECT_EQ(dialogs_seen, 1);
  EXPECT_NEAR(apogee(1), apogee_of_rows() / 2, 0.5);
  // ...and kept where the window was told to keep it.
  QSettings settings(QString::fromStdString(dir + "/settings.ini"), QSettings::IniFormat);
  EXPECT_FALSE(settings.allKeys().isEmpty());

  // A log of another header asks again; Cancel adds nothing.
  ASSERT_FALSE(window->add_log(write_unsure_log("three.csv", "Clock,Sensor A,Sensor B")));
  EXPECT_EQ(dialogs_seen, 2);
  EXPECT_EQ(window->flight_count(), 2u);
}

// A sensor board's log (ts, id, T, P): the reader passes over T, a temperature named like
// a time, and is unsure, so File > "Import altimeter log..." shows the columns dialog with
// its reason; the user's choice imports it. "Import altimeter log with columns..." asks
// even for a clear log, and a log the reader refuses asks instead of only saying why.
TEST_F(LogImportTest, TheColumnsDialogForAPressureBoardAndARefusedLog) {
  test::write_text(dir + "/board.csv", test::pressure_board_log());
  QString reason;
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [&, poll] {
    auto* dialog = window->findChild<LogImportDialog*>();
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    if (auto* label = dialog->findChild<QLabel*>("log_import_reason")) reason = label->text();
  });
  poll->start(30);
  answer_columns_dialog(3, "Pa");
  answer_file_dialog(QString::fromStdString(dir + "/board.csv"));
  trigger("action_import_log");
  EXPECT_EQ(dialogs_seen, 1);
  EXPECT_TRUE(reason.contains("\"T\" is named like a time")) << reason.toStdString();
  ASSERT_EQ(window->flight_count(), 1u);
  EXPECT_NEAR(apogee(0), apogee_of_rows(), 0.5);
  EXPECT_EQ(window->flight(0).choice.time_column, "1");  // ts, as the dialog offered it
  EXPECT_EQ(window->flight(0).choice.altitude_column, "4");
  EXPECT_EQ(window->flight(0).choice.unit, "Pa");

  answer_columns_dialog(1, "m");
  answer_file_dialog(write_clear_log("clear.csv"));
  trigger("action_import_log_columns");
  EXPECT_EQ(dialogs_seen, 2);
  ASSERT_EQ(window->flight_count(), 2u);
  EXPECT_NEAR(apogee(1), apogee_of_rows(), 0.5);

  // Time goes backwards in the column taken: the dialog asks; Cancel leaves the reason.
  std::string cut =
      "Time (s),Altitude (m)\n" + test::rows(-2, 20, 20, [](int i, double t) {
        return test::format("%.2f,%.2f", i == 100 ? t - 1 : t, test::true_altitude(t));
      });
  test::write_text(dir + "/cut.csv", cut);
  answer_columns_dialog(-1, {});
  EXPECT_FALSE(window->add_log(QString::fromStdString(dir + "/cut.csv")));
  EXPECT_EQ(dialogs_seen, 3);
  EXPECT_EQ(window->flight_count(), 2u);
  EXPECT_TRUE(window->notice().contains("time goes backwards")) << window->notice().toStdString();
}

TEST_F(LogImportTest, CommandLineColumnsAreUsedAndARewrittenLogIsReadTheSameWay) {
  // Columns given: nothing is asked.
  answer_columns_dialog(-1, {});
  const QString path = write_unsure_log("given.csv");
  ASSERT_TRUE(window->add_log(path, "1", "Sensor B", "ft"));
  EXPECT_EQ(dialogs_seen, 0);
  EXPECT_NEAR(apogee(0), apogee_of_rows(), 0.5);

  // The log written again (twice as high): read with the same columns and unit.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  write_unsure_log("given.csv", "Time,Sensor A,Sensor B", 2.0);
  ASSERT_TRUE(wait_for([&] { return apogee(0) > 1.5 * apogee_of_rows(); }));
  EXPECT_NEAR(apogee(0), 2 * apogee_of_rows(), 1.0);
  EXPECT_EQ(dialogs_seen, 0);

  // Columns that are not there: nothing added, the notice says why.
  EXPECT_FALSE(window->add_log(path, "", "Sensor Z", ""));
  EXPECT_EQ(window->flight_count(), 1u);
  EXPECT_TRUE(window->notice().startsWith("given.csv: ")) << window->notice().toStdString();
}

TEST_F(LogImportTest, ALargeLogIsReadWhileTheWindowAnswers) {
  // A long log at 1000 samples a second: some megabytes.
  std::string text = "Time (s),Altitude (m)\n";
  text += test::rows(-2, 600, 1000, [](int, double t) {
    return test::format("%.3f,%.3f", t, test::true_altitude(std::fmod(t, 30.0)));
  });
  test::write_text(dir + "/long.csv", text);
  window->set_progress_delay(0);
  int ticks = 0;
  bool progress_seen = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    if (auto* p = window->findChild<QWidget*>("read_progress"); p && p->isVisible())
      progress_seen = true;
  });
  tick.start(5);
  ASSERT_TRUE(window->add_log(QString::fromStdString(dir + "/long.csv")));
  tick.stop();
  EXPECT_GT(ticks, 0) << "the window did not answer while the log was read";
  EXPECT_TRUE(progress_seen);
  EXPECT_GT(window->flight(0).data.size(), 1000u);
}

}  // namespace
}  // namespace orvplot
