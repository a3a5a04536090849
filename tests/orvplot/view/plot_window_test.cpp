// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot's real window, driven as a user would: File > Open through the file dialog,
// the mouse on the chart (hover, wheel, rectangle, pan), the toolbar's reset, export
// through the save dialog, and a reload when the file is written again.
#include "orvplot/view/plot_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/scripted_platform.h"
#include "orvplot/view/chart_view.h"
#include "tests/orvplot/temp_files.h"
#include "tests/orvplot/view/window_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/flight/data_point_file.h"

namespace orvplot {
namespace {

class PlotWindowTest : public test::WindowTest {
 protected:
  // A flight of zeniloft's single C rocket written into the test's directory, with
  // zeniloft's default color.set beside it.
  QString write_flight(float step = 0.01f) {
    zeniloft::State s = zeniloft::test::single_c_rocket();
    s.resolution = step;
    s.write_output = 1;
    s.start_dir = dir;
    common::ScriptedPlatform platform;
    EXPECT_TRUE(zeniloft::test::run_both(s, platform));
    test::write_text(dir + "/color.set",
                     " 12583104 \r\n 16711680 \r\n 255 \r\n 32768 \r\n-2147483643 \r\n");
    return data_path();
  }
  QString data_path() const { return QString::fromStdString(dir + "/ZLOUTPUT.PRN"); }

  double time_span() const { return window->time_axis()->max() - window->time_axis()->min(); }
};

TEST_F(PlotWindowTest, FileOpenShowsTheFlightWithAxesLegendAndMarkers) {
  // Started without a file: no axes, no legend, and the plot area says what to do.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(window->time_axis()->isVisible());
  for (Quantity q : kQuantities) EXPECT_FALSE(window->value_axis(q)->isVisible());
  EXPECT_FALSE(window->chart()->legend()->isVisible());
  EXPECT_EQ(window->hint(),
            "No flight shown.\n\nFile > Open... to show a flight (a data-point file such as "
            "ZLOUTPUT.PRN).");
  EXPECT_TRUE(window->notice().isEmpty());
  EXPECT_TRUE(window->findChild<QLabel*>("readout")->text().isEmpty());
  auto* hint = dynamic_cast<QGraphicsSimpleTextItem*>(window->chart()->scene()->itemAt(
      window->chart()->mapToScene(window->chart()->plotArea().center()), {}));
  ASSERT_NE(hint, nullptr) << "no hint in the middle of the plot area";
  EXPECT_TRUE(window->chart()->plotArea().contains(
      hint->mapRectToItem(window->chart(), hint->boundingRect())));

  const QString path = write_flight();
  answer_file_dialog(path);
  trigger("action_open");
  ASSERT_FALSE(window->data().empty());
  EXPECT_TRUE(window->hint().isEmpty());
  EXPECT_TRUE(window->time_axis()->isVisible());
  EXPECT_TRUE(window->chart()->legend()->isVisible());
  EXPECT_TRUE(window->notice().isEmpty()) << window->notice().toStdString();
  EXPECT_FALSE(window->findChild<QLabel*>("notice")->isVisible());
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(),
            "Altitude (m)");  // measurement system 3
  EXPECT_EQ(window->series(Quantity::kVelocity)->name(), "Velocity (m/s)");
  EXPECT_EQ(window->series(Quantity::kAltitude)->pen().color(), QColor(0, 0, 255));
  EXPECT_EQ(window->series(Quantity::kMass)->pen().color(), QColor(192, 0, 192));
  EXPECT_EQ(window->chart()->backgroundBrush().color(), QColor(255, 255, 255));
  EXPECT_GT(window->drawn_points(), 100u);
  ASSERT_EQ(window->markers().size(), 3u);
  EXPECT_TRUE(window->marker_label(0).startsWith("Burnout 1: "))
      << window->marker_label(0).toStdString();
  EXPECT_TRUE(window->marker_label(1).startsWith("Apogee: "))
      << window->marker_label(1).toStdString();
  EXPECT_TRUE(window->marker_label(2).startsWith("Max velocity: "));

  // Pointing at the plot reads every value at that time.
  QTest::mouseMove(viewport(), plot_point(0.5, 0.5));
  QTest::qWait(20);
  const QString readout = window->findChild<QLabel*>("readout")->text();
  for (const char* word : {"t ", "Altitude", "Velocity", "Acceleration", "Mass", " m/s"})
    EXPECT_TRUE(readout.contains(word)) << word << " in " << readout.toStdString();
}

// A click on a curve's legend entry hides it, with its axis and markers, and the View
// entry unchecks; the View entry shows it again; the choice holds for the next file.
TEST_F(PlotWindowTest, LegendClickAndViewEntryHideAndShowACurve) {
  window->open_file(write_flight());
  QCoreApplication::sendPostedEvents();
  QAction* show_velocity = window->findChild<QAction*>("action_show_velocity");
  ASSERT_NE(show_velocity, nullptr);
  ASSERT_TRUE(show_velocity->isCheckable());
  EXPECT_TRUE(show_velocity->isChecked());

  // The legend entry's label, where a user clicks.
  QGraphicsItem* entry = nullptr;
  for (QGraphicsItem* item : window->chart()->legend()->childItems()) {
    std::vector<QGraphicsItem*> todo{item};
    while (!todo.empty() && !entry) {
      QGraphicsItem* it = todo.back();
      todo.pop_back();
      auto* text = dynamic_cast<QGraphicsTextItem*>(it);
      auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(it);
      if ((text && text->toPlainText() == "Velocity (m/s)") ||
          (simple && simple->text() == "Velocity (m/s)"))
        entry = it;
      for (QGraphicsItem* child : it->childItems()) todo.push_back(child);
    }
  }
  ASSERT_NE(entry, nullptr) << "no legend entry for velocity";
  const QPoint at = window->chart_view()->mapFromScene(entry->sceneBoundingRect().center());
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(window->series(Quantity::kVelocity)->isVisible());
  EXPECT_FALSE(window->value_axis(Quantity::kVelocity)->isVisible());
  EXPECT_FALSE(show_velocity->isChecked());
  EXPECT_FALSE(window->curve_visible(Quantity::kVelocity));
  // The others stay; the maximum-velocity label goes with its curve, the apogee stays.
  EXPECT_TRUE(window->series(Quantity::kAltitude)->isVisible());
  EXPECT_TRUE(window->value_axis(Quantity::kMass)->isVisible());
  QCoreApplication::sendPostedEvents();
  int labels_shown = 0;
  for (QGraphicsItem* item : window->chart()->childItems()) {
    auto* label = dynamic_cast<QGraphicsSimpleTextItem*>(item);
    if (!label || !label->isVisible()) continue;
    EXPECT_FALSE(label->text().startsWith("Max velocity")) << label->text().toStdString();
    if (label->text().startsWith("Apogee")) ++labels_shown;
  }
  EXPECT_EQ(labels_shown, 1);

  // The same click again shows it.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(window->series(Quantity::kVelocity)->isVisible());
  EXPECT_TRUE(show_velocity->isChecked());

  // The View entry hides it as well, and a reload keeps it hidden.
  show_velocity->trigger();
  EXPECT_FALSE(window->series(Quantity::kVelocity)->isVisible());
  window->reload();
  EXPECT_FALSE(window->series(Quantity::kVelocity)->isVisible());
  EXPECT_FALSE(window->value_axis(Quantity::kVelocity)->isVisible());
  EXPECT_TRUE(window->value_axis(Quantity::kAltitude)->isVisible());
  show_velocity->trigger();
  EXPECT_TRUE(window->series(Quantity::kVelocity)->isVisible());
  EXPECT_TRUE(window->value_axis(Quantity::kVelocity)->isVisible());
}

// F1 opens orvplot's own manual (there is no help viewer to try first); About names the
// program, its version and its licence.
TEST_F(PlotWindowTest, HelpOpensTheManualAndAboutNamesTheLicence) {
  common::ScriptedPlatform platform;
  window->set_platform(&platform);
  window->activateWindow();
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_EQ(platform.documents_opened.size(), 1u);
  const std::filesystem::path manual = platform.documents_opened[0];
  EXPECT_EQ(manual.filename(), "orvplot.html");
  EXPECT_TRUE(std::filesystem::is_regular_file(manual)) << manual;

  QString shown;
  QTimer::singleShot(0, window.get(), [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->windowTitle() + "|" + box->text();
    box->accept();
  });
  trigger("action_about");
  EXPECT_TRUE(shown.startsWith("About orvplot|orvplot 4.00\n")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("Licence: GPL-3.0-or-later")) << shown.toStdString();
}

// The labels of a vertical axis keep a space on the side of its tick marks: beside a
// right-hand axis "150" would otherwise read as "-150".
TEST_F(PlotWindowTest, TickLabelsKeepClearOfTheAxisOnBothSides) {
  window->open_file(write_flight());
  QCoreApplication::sendPostedEvents();
  const QRectF area = window->chart()->plotArea();
  const QChar gap(0x00A0);
  int left = 0, right = 0;
  for (QGraphicsItem* item : window->chart()->scene()->items()) {
    auto* label = dynamic_cast<QGraphicsTextItem*>(item);
    if (!label || !label->isVisible()) continue;
    const QString text = label->document()->toRawText();  // keeps no-break spaces
    bool is_number = false;
    QString(text).remove(gap).toDouble(&is_number);
    if (!is_number) continue;
    const QRectF box = label->sceneBoundingRect();
    if (box.right() <= area.left()) {
      EXPECT_TRUE(text.endsWith(gap) && !text.startsWith(gap)) << text.toStdString();
      ++left;
    } else if (box.left() >= area.right()) {
      EXPECT_TRUE(text.startsWith(gap) && !text.endsWith(gap)) << text.toStdString();
      ++right;
    } else {
      EXPECT_FALSE(text.contains(gap)) << "time label " << text.toStdString();
    }
  }
  EXPECT_GE(left, 4);   // ticks of altitude and velocity
  EXPECT_GE(right, 4);  // of acceleration and mass
}

TEST_F(PlotWindowTest, WheelRectangleAndPanZoomAndTheToolbarResets) {
  window->open_file(write_flight());
  const double full = time_span();
  ASSERT_GT(full, 5.0);

  QWheelEvent wheel(plot_point(0.25, 0.5), window->chart_view()->mapToGlobal(plot_point(0.25, 0.5)),
                    QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(viewport(), &wheel);
  EXPECT_NEAR(time_span(), full * 0.64, full * 0.01);  // two notches of 80 %

  QTest::mousePress(viewport(), Qt::LeftButton, {}, plot_point(0.2, 0.2));
  QTest::mouseMove(viewport(), plot_point(0.4, 0.6));
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, plot_point(0.4, 0.6));
  EXPECT_NEAR(time_span(), full * 0.64 * 0.2, full * 0.01);
  const double alt_span = window->value_axis(Quantity::kAltitude)->max() -
                          window->value_axis(Quantity::kAltitude)->min();

  const double before = window->time_axis()->min();
  QTest::mousePress(viewport(), Qt::RightButton, {}, plot_point(0.6, 0.5));
  QTest::mouseMove(viewport(), plot_point(0.3, 0.5));
  QTest::mouseRelease(viewport(), Qt::RightButton, {}, plot_point(0.3, 0.5));
  EXPECT_GT(window->time_axis()->min(), before);             // dragged left: later times come in
  EXPECT_NEAR(time_span(), full * 0.64 * 0.2, full * 0.01);  // panning keeps the span

  auto* bar = window->findChild<QToolBar*>("toolbar");
  auto* reset = qobject_cast<QToolButton*>(
      bar->widgetForAction(window->findChild<QAction*>("action_reset_zoom")));
  ASSERT_NE(reset, nullptr);
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->time_axis()->min(), 0.0);
  EXPECT_DOUBLE_EQ(time_span(), full);
  EXPECT_GT(window->value_axis(Quantity::kAltitude)->max() -
                window->value_axis(Quantity::kAltitude)->min(),
            alt_span * 2);
}

// However the markers crowd together (a narrow window, the whole flight in view), their
// labels never cover one another and stay on the plot (the narrowest may stick out to
// the right: a label is wider than some plots).
TEST_F(PlotWindowTest, MarkerLabelsNeverOverlap) {
  window->open_file(write_flight());
  ASSERT_EQ(window->markers().size(), 3u);
  for (const QSize size : {QSize(1000, 650), QSize(560, 400)}) {
    window->resize(size);
    for (const char* view : {"action_reset_zoom", "action_whole_flight", "action_zoom_out"}) {
      trigger(view);
      QTest::qWait(20);  // the chart lays itself out for the window's size
      const QString what = QString("%1 at %2 px").arg(view).arg(size.width());
      std::vector<QRectF> boxes;
      for (QGraphicsItem* item : window->chart()->childItems()) {
        auto* label = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (!label || !label->isVisible() || !label->text().contains(" at ")) continue;
        boxes.push_back(label->sceneBoundingRect());
        const QRectF area = window->chart()->mapRectToScene(window->chart()->plotArea());
        const QRectF& box = boxes.back();
        EXPECT_TRUE(box.top() >= area.top() - 1 && box.bottom() <= area.bottom() + 1 &&
                    box.left() >= area.left() - 1)
            << what.toStdString() << ": " << label->text().toStdString() << " off the plot";
      }
      EXPECT_GE(boxes.size(), 2u) << what.toStdString();
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(boxes[i].intersects(boxes[j]))
              << what.toStdString() << ": labels " << i << " and " << j << " overlap";
    }
  }
}

// The read-out names the time under the pointer after every kind of zoom, the pointer
// still where it was: the rectangle, the wheel, a pan, the toolbar's Zoom in, Whole flight
// and Reset zoom.
TEST_F(PlotWindowTest, TheReadOutFollowsThePointerAfterAnyZoom) {
  window->open_file(write_flight());
  const auto readout_time = [this] {
    const QString text = window->findChild<QLabel*>("readout")->text();
    const qsizetype at = text.indexOf("t ");
    return at < 0 ? -1e9 : text.mid(at + 2, text.indexOf(" s", at) - at - 2).toDouble();
  };
  QPoint pointer;
  const auto point_at = [&](double fx) {
    // A move to where the pointer already is would be no move at all.
    QTest::mouseMove(viewport(), plot_point(fx, 0.4));
    pointer = plot_point(fx, 0.5);
    QTest::mouseMove(viewport(), pointer);
  };
  // The time under the pointer as the chart maps it now.
  const auto check = [&](const char* after) {
    const QPointF at = window->chart()->mapFromScene(window->chart_view()->mapToScene(pointer));
    const double expected = window->chart()->mapToValue(at).x();
    EXPECT_NEAR(readout_time(), expected, time_span() * 0.01 + 0.01)
        << after << ": " << window->findChild<QLabel*>("readout")->text().toStdString();
  };
  point_at(0.5);
  check("first view");
  QTest::mousePress(viewport(), Qt::LeftButton, {}, plot_point(0.2, 0.2));
  point_at(0.6);
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, pointer);
  check("rectangle zoom");
  QWheelEvent wheel(pointer, window->chart_view()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport(), &wheel);
  check("wheel");
  QTest::mousePress(viewport(), Qt::RightButton, {}, plot_point(0.6, 0.5));
  point_at(0.3);
  QTest::mouseRelease(viewport(), Qt::RightButton, {}, pointer);
  check("pan");
  trigger("action_zoom_in");
  check("zoom in");
  trigger("action_whole_flight");
  check("whole flight");
  trigger("action_reset_zoom");
  check("reset");
}

TEST_F(PlotWindowTest, ExportsThroughTheSaveDialog) {
  window->open_file(write_flight());
  const QString png = QString::fromStdString(dir + "/plot.png");
  answer_file_dialog(png);
  trigger("action_export_png");
  QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window->chart_view()->size() * window->chart_view()->devicePixelRatio());

  const QString svg = QString::fromStdString(dir + "/plot");  // no suffix: one is added
  answer_file_dialog(svg);
  trigger("action_export_svg");
  ASSERT_TRUE(QFileInfo::exists(svg + ".svg"));
  QFile svg_file(svg + ".svg");
  ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
  const QByteArray svg_text = svg_file.readAll();
  EXPECT_TRUE(svg_text.contains("<svg"));
  EXPECT_TRUE(svg_text.contains("Altitude (m)"));

  const QString pdf = QString::fromStdString(dir + "/plot.pdf");
  answer_file_dialog(pdf);
  trigger("action_export_pdf");
  QFile pdf_file(pdf);
  ASSERT_TRUE(pdf_file.open(QIODevice::ReadOnly));
  const QByteArray pdf_bytes = pdf_file.readAll();
  EXPECT_TRUE(pdf_bytes.startsWith("%PDF-"));
  EXPECT_TRUE(pdf_bytes.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(pdf_bytes.count("/Type /Page\n") + pdf_bytes.count("/Type /Page\r") +
                pdf_bytes.count("/Type /Page "),
            1);                       // one page
  EXPECT_GT(pdf_bytes.size(), 5000);  // the chart, not a blank page

  const QString csv = QString::fromStdString(dir + "/flight.csv");
  answer_file_dialog(csv);
  trigger("action_imperial");
  trigger("action_export_csv");
  QFile csv_file(csv);
  ASSERT_TRUE(csv_file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(csv_file.readLine().startsWith("time (s),altitude (ft),velocity (mph)"));
  EXPECT_EQ(window->value_axis(Quantity::kAltitude)->titleText(), "Altitude (ft)");
}

// An export replaces whatever stands at the chosen name: a symbolic link there (to a
// file outside, or to one not there yet) is replaced by the export, never followed.
TEST_F(PlotWindowTest, ExportsReplaceALinkAtTheirNameAndNeverFollowIt) {
  window->open_file(write_flight());
  namespace fs = std::filesystem;
  const fs::path outside = fs::path(dir) / "outside";
  fs::create_directories(outside);
  const struct {
    const char* name;
    bool (PlotWindow::*save)(const QString&);
    const char* starts;
  } exports[] = {
      {"plot.png", &PlotWindow::export_png, "\x89PNG"},
      {"plot.svg", &PlotWindow::export_svg, "<?xml"},
      {"plot.pdf", &PlotWindow::export_pdf, "%PDF-"},
      {"flight.csv", &PlotWindow::export_csv, "time (s)"},
  };
  for (const auto& e : exports) {
    SCOPED_TRACE(e.name);
    const fs::path at = fs::path(dir) / e.name;
    const fs::path kept = outside / (std::string(e.name) + ".kept");
    const fs::path absent = outside / (std::string(e.name) + ".absent");
    test::write_text(kept.string(), "not to be touched\n");
    for (const fs::path& target : {kept, absent}) {
      fs::remove(at);
      fs::create_symlink(target, at);
      ASSERT_TRUE((window.get()->*e.save)(QString::fromStdString(at.string())))
          << window->export_error().toStdString();
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(at)));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
      QFile out(QString::fromStdString(at.string()));
      ASSERT_TRUE(out.open(QIODevice::ReadOnly));
      EXPECT_TRUE(out.read(64).startsWith(e.starts));
    }
    EXPECT_FALSE(fs::exists(absent));
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not to be touched\n");
  }
  // A name that cannot be written is reported, with why.
  EXPECT_FALSE(window->export_csv(QString::fromStdString(dir + "/no/such/dir/flight.csv")));
  EXPECT_FALSE(window->export_error().isEmpty());
}

TEST_F(PlotWindowTest, MissingTruncatedAndRewrittenFiles) {
  window->open_file(data_path());
  EXPECT_EQ(window->notice(), "ZLOUTPUT.PRN not found.");
  EXPECT_TRUE(window->findChild<QLabel*>("notice")->isVisible());
  EXPECT_EQ(window->drawn_points(), 0u);
  EXPECT_FALSE(window->time_axis()->isVisible());
  EXPECT_EQ(window->hint(),
            "Nothing to show from this file.\n\nFile > Open... to show another flight.");

  // zeniloft writes the file: the open window notices and shows the flight.
  write_flight();
  ASSERT_TRUE(wait_for([&] { return !window->data().empty(); }));
  EXPECT_TRUE(window->notice().isEmpty());
  EXPECT_TRUE(window->value_axis(Quantity::kMass)->isVisible());
  const std::size_t lines = window->data().size();

  // Cut inside a line: what was read is shown and the stopping line named.
  std::filesystem::resize_file(dir + "/ZLOUTPUT.PRN",
                               std::filesystem::file_size(dir + "/ZLOUTPUT.PRN") - 5);
  ASSERT_TRUE(wait_for([&] { return window->data().size() != lines; }));
  EXPECT_EQ(window->data().size(), lines - 1);
  EXPECT_TRUE(
      window->notice().startsWith("ZLOUTPUT.PRN ends inside line " + QString::number(lines + 2)))
      << window->notice().toStdString();

  // A new run replaces the file (delete, then create): it is still watched.
  write_flight(0.005f);
  ASSERT_TRUE(wait_for([&] { return window->data().size() > lines + 100; }));
  EXPECT_TRUE(window->data().times_from_step);
  test::write_text(dir + "/ZLOUTPUT.PRN", "");
  ASSERT_TRUE(wait_for([&] { return window->notice() == "ZLOUTPUT.PRN is empty."; }));
}

// Values the chart library's tick labelling cannot walk (differing in their last
// digits at 1e16 and 1e20, a width beyond the largest number) once hung the window with
// memory growing: each file is shown, with a warning, and survives zooming, panning
// and a change of units.
TEST_F(PlotWindowTest, NumbersBeyondAnyFlightAreShownWithAWarning) {
  struct Case {
    const char* lines;
    const char* warning;
  };
  const Case cases[] = {
      {"0.01,1e16,1,1,1\r\n0.02,10000000000000002,1,1,1\r\n0.03,1e16,1,1,1\r\n",
       "The altitude values differ by less than their own precision"},
      {"0.01,1,1e20,1,1\r\n0.02,1,100000000000000016384,1,1\r\n0.03,1,1e20,1,1\r\n",
       "The velocity values differ by less than their own precision"},
      {"0.01,1,1,-1e308,1\r\n0.02,1,1,1e308,1\r\n0.03,1,1,0,1\r\n",
       "Some acceleration values are larger than an axis can mark"},
      {"1e16,1,1,1,1\r\n10000000000000002,1,1,1,1\r\n10000000000000004,1,1,1,1\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    test::write_text(dir + "/ZLOUTPUT.PRN", std::string("BIG.ZNL - huge\r\n.01,3\r\n") + c.lines);
    ASSERT_TRUE(window->open_file(data_path()));
    window->grab();  // lays the axes out and paints them
    QTest::qWait(20);
    if (c.warning) {
      EXPECT_TRUE(window->notice().contains(c.warning)) << window->notice().toStdString();
      EXPECT_TRUE(window->findChild<QLabel*>("notice")->isVisible());
    }
    for (QValueAxis* axis :
         {window->time_axis(), window->value_axis(Quantity::kAltitude),
          window->value_axis(Quantity::kVelocity), window->value_axis(Quantity::kAcceleration),
          window->value_axis(Quantity::kMass)}) {
      EXPECT_TRUE(std::isfinite(axis->max() - axis->min())) << axis->objectName().toStdString();
      EXPECT_GT(axis->max(), axis->min());
    }
    EXPECT_GT(window->drawn_points(), 0u);

    // Zoomed to the last digit, dragged, shown in other units: still drawn.
    for (int i = 0; i < 60; ++i) window->zoom_time(0.25, window->time_axis()->min());
    window->chart()->zoomIn(QRectF(window->chart()->plotArea().center(), QSizeF(2, 2)));
    window->chart()->zoomIn(QRectF(window->chart()->plotArea().center(), QSizeF(2, 2)));
    QTest::mousePress(viewport(), Qt::RightButton, {}, plot_point(0.6, 0.5));
    QTest::mouseMove(viewport(), plot_point(0.3, 0.7));
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, plot_point(0.3, 0.7));
    trigger("action_imperial");
    window->grab();
    trigger("action_metric");
    trigger("action_reset_zoom");
    window->grab();
    QTest::qWait(20);
  }
}

// Line 1 may hold anything (binary junk, another encoding, characters that turn text
// around): the title shows its printable text only.
TEST_F(PlotWindowTest, TheTitleShowsPrintableTextOnly) {
  const struct {
    std::string line;
    QString title;  // after "orvplot - ZLOUTPUT.PRN"
  } cases[] = {
      {"SINGLE.ZNL - Single C6", " - SINGLE.ZNL - Single C6"},
      {"SINGLE.ZNL - ", " - SINGLE.ZNL"},
      {std::string("\x01\x02\x00"
                   "AB\x7F\x1B[1mC\x9B\x08",
                   13),
       " - AB[1mC\u203a"},  // 0x9B is Windows-1252's "›", not a control
      {std::string("\xFF\xFEZ\0N\0L\0 \0-\0 \0\xE9\0t\0\xE9\0\r\0", 22), " - ZNL - \u00e9t\u00e9"},
      {std::string("F\0L\0I\0G\0H\0T\0", 12), " - FLIGHT"},  // UTF-16 without its mark
      {"Fus\xC3\xA9"
       "e \xE2\x80\x93 vol",
       " - Fus\u00e9e \u2013 vol"},  // UTF-8
      {"Fus\xE9"
       "e",
       " - Fus\u00e9e"},                              // Latin-1
      {"evil\xE2\x80\xAEtxt.exe", " - eviltxt.exe"},  // no right-to-left override
      {"a\t\t  b\x0B\x0C c", " - a b c"},
      {std::string("\0\x01\x02\x03", 4), ""},
      {std::string(300, 'x'), " - " + QString(120, 'x') + "..."},
  };
  for (const auto& c : cases) {
    test::write_text(dir + "/ZLOUTPUT.PRN", c.line + "\r\n.01,3\r\n0.01,1,1,1,1\r\n");
    ASSERT_TRUE(window->open_file(data_path()));
    EXPECT_EQ(window->windowTitle().toStdString(),
              ("orvplot - ZLOUTPUT.PRN" + c.title).toStdString())
        << "line 1 of " << c.line.size() << " bytes";
    EXPECT_EQ(window->chart()->title().toStdString(), c.title.mid(3).toStdString());
  }
}

// A long reading shows its progress over the window, and Stop ends it with what was
// read so far shown; a huge file whose first line stops the reading ends at once.
TEST_F(PlotWindowTest, ReadingShowsProgressAndStopEndsIt) {
  {
    zeniloft::DataPointFile out;
    out.open(dir + "/ZLOUTPUT.PRN", "LONG.ZNL - long",
             zeniloft::data_point_settings_line(0.001f, zeniloft::MeasureSystem::small_metric));
    for (int i = 1; i <= 150000; ++i) out.write_point(i * 0.001, i * 0.01, 20.0, -9.8, 0.5);
    out.close();  // about 5 MB: several pieces
  }
  window->set_progress_delay(0);
  bool shown = false;
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [&] {
    auto* progress = window->findChild<QProgressDialog*>("read_progress");
    if (!progress || !progress->isVisible()) return;
    shown = true;
    poll->stop();
    auto* stop = progress->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "&Stop");
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  poll->start(0);
  EXPECT_TRUE(window->open_file(data_path()));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(window->notice().startsWith("Reading ZLOUTPUT.PRN was stopped at line "))
      << window->notice().toStdString();
  EXPECT_GT(window->data().size(), 0u);
  EXPECT_LT(window->data().size(), 150000u);
  EXPECT_GT(window->drawn_points(), 0u);
  // Read again without stopping: the whole flight.
  window->reload();
  EXPECT_EQ(window->data().size(), 150000u);
  EXPECT_TRUE(window->notice().isEmpty()) << window->notice().toStdString();

  // 256 GB of zero bytes (sparse): the first line is far too long, and that is all.
  test::write_text(dir + "/ZLOUTPUT.PRN", "");
  std::filesystem::resize_file(dir + "/ZLOUTPUT.PRN", std::uintmax_t(256) << 30);
  EXPECT_FALSE(window->open_file(data_path()));
  EXPECT_EQ(window->notice(),
            "ZLOUTPUT.PRN: line 1 is far too long for this file; nothing could be read.");
  std::filesystem::remove(dir + "/ZLOUTPUT.PRN");
}

TEST_F(PlotWindowTest, BlackBackgroundFromColorSet) {
  write_flight();
  test::write_text(dir + "/color.set", " 12583104 \r\n 65280 \r\n 255 \r\n 32768 \r\n 0 \r\n");
  window->open_file(data_path());
  EXPECT_EQ(window->chart()->backgroundBrush().color(), QColor(0, 0, 0));
  EXPECT_EQ(window->series(Quantity::kAltitude)->pen().color(), QColor(0, 255, 0));
  // Light text, so that the axes stay readable on black.
  EXPECT_GT(window->time_axis()->labelsColor().lightness(), 150);
}

}  // namespace
}  // namespace orvplot
