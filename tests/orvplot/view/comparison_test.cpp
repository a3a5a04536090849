// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison's text for a spreadsheet: a cell with the separator, a quote or a line
// break is quoted as CSV quotes it, whichever the separator; the clipboard and the CSV
// file carry exactly the table. No figure shown says "-0.0": a value that rounds to
// zero has no sign, in the table and in the read-out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "orvplot/view/comparison_panel.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

TEST(ComparisonText, CellsAreQuotedWhereTheSeparatorQuoteOrALineBreakWouldSplitThem) {
  const struct {
    QString cell;
    QChar separator;
    QString written;
  } cases[] = {
      {"plain", ',', "plain"},
      {"a,b", ',', "\"a,b\""},
      {"a,b", '\t', "a,b"},
      {"a\tb", '\t', "\"a\tb\""},
      {"a\tb", ',', "a\tb"},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"say \"hi\"", '\t', "\"say \"\"hi\"\"\""},
      {"\"", ',', "\"\"\"\""},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\rhere", '\t', "\"cr\rhere\""},
      {"", ',', ""},
      {"12.5", ',', "12.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    // The cell between two others: the separators around it stay as they are.
    const QString text = comparison_text({{"x", c.cell, "y"}}, c.separator);
    EXPECT_EQ(text, "x" + QString(c.separator) + c.written + QString(c.separator) + "y\n");
  }
  // Lines in order, one per table line.
  EXPECT_EQ(comparison_text({{"a", "b"}, {"c,d", "e"}}, ','), "a,b\n\"c,d\",e\n");
}

FlightStats stats(double apogee, double time, double v, double a, std::optional<double> burnout) {
  FlightStats s;
  s.apogee_m = apogee;
  s.apogee_time_s = time;
  s.max_velocity_mps = v;
  s.max_acceleration_mps2 = a;
  s.burnout_altitude_m = burnout;
  return s;
}

TEST(ComparisonText, AFigureThatRoundsToZeroHasNoSign) {
  // Second and third flights a hair below and above the first in every figure; the
  // fourth has values of its own that round to zero from below.
  const std::vector<ComparisonRow> rows = {
      {"first", stats(300.0, 5.0, 100.0, 40.0, 50.0)},
      {"below", stats(299.99, 4.998, 99.99, 39.99, 49.99)},
      {"above", stats(300.01, 5.002, 100.01, 40.01, 50.01)},
      {"tiny", stats(-0.01, -0.004, -0.01, -0.01, -0.01)},
  };
  for (UnitSystem units : {UnitSystem::kMetric, UnitSystem::kImperial}) {
    const std::vector<QStringList> table = comparison_table(rows, units);
    ASSERT_EQ(table.size(), 5u);
    for (std::size_t r = 2; r <= 3; ++r) {
      for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(table[0][2 + 3 * k].toStdString() + " of " + table[r][0].toStdString());
        const QString zero = k == 1 ? "0.00" : "0.0";
        EXPECT_EQ(table[r][2 + 3 * k], zero);   // the difference, without "+" or "-"
        EXPECT_EQ(table[r][3 + 3 * k], "0.0");  // its per cent
      }
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(table[4][1 + 3 * k], k == 1 ? "0.00" : "0.0");
    for (const QStringList& line : table)
      for (const QString& cell : line)
        EXPECT_FALSE(cell.startsWith("-0.0") && cell.count('0') == cell.size() - 2)
            << cell.toStdString();
  }
  // Beyond rounding the sign stays.
  const std::vector<QStringList> table = comparison_table(
      {rows[0], {"more", stats(300.06, 5.006, 100.0, 40.0, 50.0)}}, UnitSystem::kMetric);
  EXPECT_EQ(table[2][2], "+0.1");
  EXPECT_EQ(table[2][5], "+0.01");
}

class ComparisonWindowTest : public test::WindowTest {};

TEST_F(ComparisonWindowTest, CopyAndExportCarryTheTableWithItsNamesQuoted) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300, "A")));
  ASSERT_TRUE(window->add_flight(write_points("B, \"final\".PRN", 299.96, "B, \"final\"")));
  const std::vector<QStringList>& table = window->comparison()->table();
  ASSERT_EQ(table.size(), 3u);
  const QString name = QString::fromStdString(window->flight(1).name);
  ASSERT_TRUE(name.contains(',') && name.contains('"')) << name.toStdString();
  QString quoted = name;
  quoted.replace("\"", "\"\"");
  quoted = "\"" + quoted + "\"";
  EXPECT_EQ(table[2][2], "0.0") << "300 m against 299.96 m";

  auto* copy = window->findChild<QPushButton*>("comparison_copy");
  // Laid out under the plot once the window has placed the table.
  ASSERT_TRUE(wait_for([&] { return !copy->visibleRegion().isEmpty(); }));
  QTest::mouseClick(copy, Qt::LeftButton);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, comparison_text(table, '\t'));
  EXPECT_TRUE(copied.split('\n')[2].startsWith(quoted + "\t")) << copied.toStdString();

  const QString csv = QString::fromStdString(dir + "/compare.csv");
  answer_file_dialog(csv);
  QTest::mouseClick(window->findChild<QPushButton*>("comparison_export"), Qt::LeftButton);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(file.readAll());
  QString expected = comparison_text(table, ',');
  expected.replace("\n", "\r\n");
  EXPECT_EQ(written, expected);
  EXPECT_TRUE(written.split("\r\n")[2].startsWith(quoted + ",")) << written.toStdString();

  // On screen: the difference and its per cent, neither signed.
  EXPECT_EQ(window->comparison()->table_widget()->item(1, 2)->text(), "0.0 (0.0 %)");
}

TEST_F(ComparisonWindowTest, TheReadOutShowsNoSignOnAZero) {
  std::string text = "T\r\n.01,3\r\n";
  for (int i = 1; i <= 1000; ++i) {
    const double t = i * 0.01, u = (t - 5.0) / 5.0;
    char line[120];
    std::snprintf(line, sizeof line, "%.2f,%.3f,-0.0002,-0.0004,0.500\r\n", t, 300 * (1 - u * u));
    text += line;
  }
  test::write_text(dir + "/ZERO.PRN", text);
  ASSERT_TRUE(window->open_file(QString::fromStdString(dir + "/ZERO.PRN")));
  // Moved there from elsewhere, so the pointer surely moves (it may be where a test
  // before left it).
  QTest::mouseMove(viewport(), plot_point(0.2, 0.2));
  QTest::mouseMove(viewport(), plot_point(0.37, 0.41));
  const QLabel* label = window->findChild<QLabel*>("readout");
  ASSERT_TRUE(wait_for([&] { return label->text().startsWith("t "); }))
      << label->text().toStdString();
  const QString readout = label->text();
  EXPECT_TRUE(readout.contains("Velocity 0.000 ")) << readout.toStdString();
  EXPECT_TRUE(readout.contains("Acceleration 0.000 ")) << readout.toStdString();
  EXPECT_FALSE(readout.contains("-0.000")) << readout.toStdString();
}

}  // namespace
}  // namespace orvplot
