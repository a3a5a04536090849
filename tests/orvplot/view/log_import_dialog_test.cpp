// SPDX-License-Identifier: GPL-3.0-or-later
// The columns question for a log the reader was unsure of: the header and first rows as
// read (a ragged row wider than the header too), the reader's guess preselected, and the
// user's pick given back as column numbers, which stay right where names repeat.
#include "orvplot/view/log_import_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include "tests/support/qt_app.h"

namespace orvplot {
namespace {

TEST(LogImportDialog, ShowsTheRowsPreselectsTheGuessAndGivesThePick) {
  test_support::qt_app();
  LogResult log;
  log.header = {"Time", "Alt", "Alt", "Event"};
  log.first_rows = {{"0.0", "1.5", "3.0", "pad"}, {"0.1", "1.6", "3.1", "", "extra"}};
  log.time_column = "Time";
  log.altitude_column = "Alt";
  log.confident = false;
  LogImportDialog dialog("flight.csv", log);
  auto* rows = dialog.findChild<QTableWidget*>("log_first_rows");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->columnCount(), 5);
  EXPECT_EQ(rows->horizontalHeaderItem(2)->text(), "3: Alt");
  EXPECT_EQ(rows->horizontalHeaderItem(4)->text(), "5: ");
  EXPECT_EQ(rows->item(1, 4)->text(), "extra");

  // The guess as it came: time in column 1, altitude the first "Alt", the log's unit.
  LogChoice c = dialog.choice();
  EXPECT_EQ(c.time_column, "1");
  EXPECT_EQ(c.altitude_column, "2");
  EXPECT_EQ(c.unit, "");

  // The second "Alt" in feet: a name would be ambiguous, the number is not.
  dialog.findChild<QComboBox*>("log_altitude_column")->setCurrentIndex(2);
  auto* unit = dialog.findChild<QComboBox*>("log_unit");
  unit->setCurrentIndex(unit->findData("ft"));
  c = dialog.choice();
  EXPECT_EQ(c.altitude_column, "3");
  EXPECT_EQ(c.unit, "ft");
  for (const char* u : {"m", "ft", "Pa", "hPa", "kPa"}) EXPECT_GE(unit->findData(u), 0) << u;
}

}  // namespace
}  // namespace orvplot
