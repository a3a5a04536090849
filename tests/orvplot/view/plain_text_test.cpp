// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files, file names and settings in the real window shows as written: the
// chart's title and legend (which Qt lays out as rich text), the notice, the read-out,
// the progress of a reading, the columns question, the Flights menu and the error
// boxes. Markup in a file never draws a heading, colours text or loads an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

#include "orvplot/view/log_import_dialog.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

// Markup that would draw a heading, colour a word and load a picture.
const std::string kMarkup = "<h1>Big</h1><font color=red>red</font><img src=\"missing.png\">";

// Whether `label` shows its text as written: as plain text, or as text in which Qt's
// automatic format finds no markup.
bool shows_as_written(const QLabel* label) {
  return label->textFormat() == Qt::PlainText ||
         (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

class PlainTextTest : public test::WindowTest {
 protected:
  // Every text the chart draws as rich text (title, legend entries, axis titles), as
  // the reader sees it.
  QStringList drawn_texts() const {
    // The chart lays its items out on posted events.
    QCoreApplication::sendPostedEvents();
    QStringList texts;
    for (QGraphicsItem* it : window->chart()->scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(it); text && it->isVisible())
        texts << text->toPlainText();
    return texts;
  }
  QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
};

TEST_F(PlainTextTest, TitleLegendReadoutNoticeAndMenuShowAFileAsWritten) {
  // A simulation comment as zeniloft writes it into line 1.
  ASSERT_TRUE(window->open_file(write_points("ZLOUTPUT.PRN", 300, "M.ZNL - " + kMarkup)));
  EXPECT_TRUE(drawn_texts().contains(QString::fromStdString("M.ZNL - " + kMarkup)))
      << drawn_texts().join(" | ").toStdString();

  // A second flight from a file whose name is markup: its legend entry reads the name.
  const std::string odd = "<img src=z>&co.PRN";
  ASSERT_TRUE(window->add_flight(write_points(odd, 250)));
  QCoreApplication::sendPostedEvents();
  EXPECT_NE(legend_entry(QString::fromStdString(odd)), QPoint(-1, -1))
      << drawn_texts().join(" | ").toStdString();
  // The read-out names it as written.
  window->show_values_at(5.0);
  EXPECT_TRUE(label("readout")->text().contains(QString::fromStdString(odd)));
  EXPECT_TRUE(shows_as_written(label("readout")));
  // The Flights menu names it too, its '&' not taken for the entry's key.
  auto* show = window->findChild<QAction*>("action_show_flight_1");
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(QKeySequence::mnemonic(show->text()).isEmpty()) << show->text().toStdString();

  // Line 2 of a file quoted in the notice.
  test::write_text(dir + "/BAD.PRN", "T\r\n" + kMarkup + "\r\n0.01,1,1,1,1\r\n");
  EXPECT_FALSE(window->add_flight(QString::fromStdString(dir + "/BAD.PRN")));
  EXPECT_TRUE(window->notice().contains("<h1>Big</h1>")) << window->notice().toStdString();
  EXPECT_TRUE(shows_as_written(label("notice")));
}

TEST_F(PlainTextTest, ProgressColumnsQuestionAndErrorBoxNameAFileAsWritten) {
  // The progress of a long reading names the file.
  std::string text = "T\r\n.001,3\r\n";
  for (int i = 1; i <= 100000; ++i)
    text += std::to_string(i * 0.001) + "," + std::to_string(i * 0.01) + ",20,-9.8,0.5\r\n";
  const std::string name = "<font color=red>slow.PRN";
  test::write_text(dir + "/" + name, text);
  window->set_progress_delay(0);
  QString progress_text;
  bool progress_plain = false;
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [&] {
    auto* progress = window->findChild<QProgressDialog*>("read_progress");
    if (!progress || !progress->isVisible()) return;
    poll->stop();
    for (auto* l : progress->findChildren<QLabel*>()) {
      if (!l->text().startsWith("Reading ")) continue;
      progress_text = l->text();
      progress_plain = shows_as_written(l);
    }
  });
  poll->start(0);
  EXPECT_TRUE(window->open_file(QString::fromStdString(dir + "/" + name)))
      << window->notice().toStdString();
  delete poll;
  EXPECT_EQ(progress_text, QString::fromStdString("Reading " + name + "..."));
  EXPECT_TRUE(progress_plain);

  // The columns question names the log.
  LogResult log;
  log.header = {"Time", "A", "B"};
  log.first_rows = {{"0.0", "1.5", "3.0"}};
  LogImportDialog dialog(QString::fromStdString(kMarkup + ".csv"), log);
  bool intro_seen = false;
  for (auto* l : dialog.findChildren<QLabel*>()) {
    if (!l->text().contains(QString::fromStdString(kMarkup))) continue;
    intro_seen = true;
    EXPECT_TRUE(shows_as_written(l));
  }
  EXPECT_TRUE(intro_seen);

  // An export that cannot be written says so in a box that shows the name as written.
  QString box_text;
  Qt::TextFormat box_format = Qt::AutoText;
  auto* box_poll = new QTimer(window.get());
  QObject::connect(box_poll, &QTimer::timeout, window.get(), [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    box_poll->stop();
    box_text = box->text();
    box_format = box->textFormat();
    box->accept();
  });
  box_poll->start(30);
  const QString unwritable = QString::fromStdString(dir + "/none/<h1>x</h1>.png");
  answer_file_dialog(unwritable);
  trigger("action_export_png");
  delete box_poll;
  EXPECT_TRUE(box_text.contains("<h1>x</h1>.png")) << box_text.toStdString();
  EXPECT_EQ(box_format, Qt::PlainText);
}

// A remembered column choice comes from the user's settings file: quoted as written
// where the log cannot be read with it; one the window never writes is not used.
TEST_F(PlainTextTest, ARememberedChoiceIsQuotedAsWrittenAndABadOneIgnored) {
  const std::string header = "Time,Sensor A,Sensor B";
  std::string rows = header + "\n";
  for (int i = 0; i <= 200; ++i) {
    const double t = i * 0.05;
    rows += std::to_string(t) + ",21.0," + std::to_string(100 * t * (10 - t)) + "\n";
  }
  test::write_text(dir + "/one.csv", rows);
  const LogResult r = read_altimeter_log(dir + "/one.csv");
  ASSERT_FALSE(r.confident) << "the log must leave its columns to the user";
  const QString group =
      "log_columns/" + QString::fromLatin1(QByteArray::fromStdString(r.header_key).toHex());
  {
    QSettings settings(QString::fromStdString(dir + "/settings.ini"), QSettings::IniFormat);
    settings.setValue(group + "/time", "1");
    settings.setValue(group + "/altitude", QString::fromStdString(kMarkup));
    settings.setValue(group + "/unit", "m");
  }
  EXPECT_FALSE(window->add_log(QString::fromStdString(dir + "/one.csv")));
  EXPECT_TRUE(window->notice().contains("<h1>Big</h1>")) << window->notice().toStdString();
  EXPECT_TRUE(shows_as_written(label("notice")));

  // A unit the window never writes: the choice is ignored, and the question asked.
  {
    QSettings settings(QString::fromStdString(dir + "/settings.ini"), QSettings::IniFormat);
    settings.setValue(group + "/altitude", "3");
    settings.setValue(group + "/unit", "yards");
  }
  bool asked = false;
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [&] {
    auto* dialog = window->findChild<LogImportDialog*>();
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    asked = true;
    dialog->reject();
  });
  poll->start(30);
  EXPECT_FALSE(window->add_log(QString::fromStdString(dir + "/one.csv")));
  delete poll;
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace orvplot
