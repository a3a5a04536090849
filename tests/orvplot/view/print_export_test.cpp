// SPDX-License-Identifier: GPL-3.0-or-later
// Print and the exports beyond the window's picture: the chart printed to a PDF file
// through Qt's printer, a PNG at a size the user types, and `orvplot --export` run as a
// script on a machine without a display.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

class PrintExportTest : public test::WindowTest {};

QByteArray file_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PrintExportTest, PrintsToAPdfFile) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  ASSERT_TRUE(window->add_flight(write_points("B.PRN", 330)));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = QString::fromStdString(dir + "/printed.pdf");
  printer.setOutputFileName(pdf);
  printer.setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(window->print_to(printer)) << window->export_error().toStdString();
  const QByteArray bytes = file_bytes(pdf);
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  EXPECT_GT(bytes.size(), 5000) << "the chart, not a blank page";
}

TEST_F(PrintExportTest, ExportsAnImageAtTheSizeTyped) {
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  QTest::qWait(50);  // the window's layout settles (the status bar came with the file)
  const QSize shown = window->chart_view()->size();
  const QString png = QString::fromStdString(dir + "/big.png");
  ASSERT_TRUE(window->export_png_at(png, QSize(1600, 900))) << window->export_error().toStdString();
  QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1600, 900));
  // Laid out for that size, not the window's picture stretched: the chart's own
  // layout came back afterwards, and the picture has curves across its width.
  EXPECT_EQ(window->chart_view()->size(), shown);
  EXPECT_NEAR(window->chart()->size().width(), shown.width(), 2.0);
  // Curves across the plot: nearly every column of the picture's middle holds a curve's
  // colour somewhere below the legend (wherever the chart's layout puts the plot).
  int columns = 0, coloured = 0;
  for (int x = image.width() * 15 / 100; x < image.width() * 85 / 100; ++x, ++columns) {
    for (int y = image.height() / 5; y < image.height() * 9 / 10; ++y) {
      if (image.pixelColor(x, y).saturation() > 100) {
        ++coloured;
        break;
      }
    }
  }
  EXPECT_GT(coloured, columns * 9 / 10) << "no curve across the picture";
  // A size no picture should have is refused with a reason.
  EXPECT_FALSE(window->export_png_at(png, QSize(20, 900)));
  EXPECT_FALSE(window->export_error().isEmpty());
  EXPECT_FALSE(window->export_png_at(png, QSize(1600, 100000)));

  // Through File > "Export image at size...": the dialog offers the chart's size; the
  // user types another.
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll] {
    auto* dialog = window->findChild<QDialog*>("export_size_dialog");
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    auto* width = dialog->findChild<QSpinBox*>("export_width");
    auto* height = dialog->findChild<QSpinBox*>("export_height");
    EXPECT_EQ(width->value(), window->chart_view()->width());
    EXPECT_EQ(height->value(), window->chart_view()->height());
    width->setValue(800);
    height->setValue(500);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  poll->start(50);
  const QString typed = QString::fromStdString(dir + "/typed.png");
  answer_file_dialog(typed);
  trigger("action_export_size");
  EXPECT_EQ(QImage(typed).size(), QSize(800, 500));
}

// orvplot --export as a script on a server runs it: no X server, no platform chosen.
class HeadlessExport : public ::testing::Test {
 protected:
  struct Run {
    int code = -1;
    QByteArray err;
  };
  Run run(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(dir));
    p.start(ORVPLOT_PROGRAM, args);
    Run r;
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
  }
  std::string write_points(const std::string& name, double apogee) {
    std::string text = "EXPORT.ZNL\r\n.01,3\r\n";
    char line[160];
    for (int i = 1; i <= 600; ++i) {
      const double t = i * 0.01, u = (t - 3.0) / 3.0;
      std::snprintf(line, sizeof line, "%.2f,%.3f,%.3f,-9.807,0.4\r\n", t, apogee * (1 - u * u),
                    -2 * apogee * u / 3.0);
      text += line;
    }
    test::write_text(dir + "/" + name, text);
    return name;
  }
  std::string dir = test::fresh_dir();
};

TEST_F(HeadlessExport, WritesEachKindWithoutADisplay) {
  const QString a = QString::fromStdString(write_points("A.PRN", 200));
  const QString b = QString::fromStdString(write_points("B.PRN", 250));
  Run r = run({"--export", "plot.png", a, b});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QImage image(QString::fromStdString(dir + "/plot.png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 500);

  r = run({"--export", "plot.svg", a});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(file_bytes(QString::fromStdString(dir + "/plot.svg")).contains("<svg"));

  // The CSV of two flights names the flight of each line.
  r = run({"--export", "plot.csv", a, b});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QList<QByteArray> lines = file_bytes(QString::fromStdString(dir + "/plot.csv")).split('\n');
  ASSERT_GT(lines.size(), 1200);
  EXPECT_TRUE(lines[0].startsWith("flight,time (s),altitude (m)")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("A.PRN,0.01,"));
  EXPECT_TRUE(lines[601].startsWith("B.PRN,0.01,")) << lines[601].toStdString();
}

TEST_F(HeadlessExport, ReportsUnreadableFilesAndUsageErrors) {
  const QString a = QString::fromStdString(write_points("A.PRN", 200));
  // A file that cannot be read: the others are still drawn, status 1, the reason on stderr.
  Run r = run({"--export", "plot.png", a, "NONE.PRN"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("NONE.PRN")) << r.err.toStdString();
  EXPECT_FALSE(QImage(QString::fromStdString(dir + "/plot.png")).isNull());
  // Usage errors: status 2, nothing written.
  for (const QStringList& args :
       {QStringList{"--export", "plot.gif", a}, QStringList{"--export", "only.png"},
        QStringList{"--unit", "yards", "--log", "x.csv"}, QStringList{"--bogus", a}}) {
    r = run(args);
    EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("orvplot: ")) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/only.png")));
  // Where the picture cannot go: status 1 and why.
  r = run({"--export", "no/such/dir/plot.png", a});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("could not write")) << r.err.toStdString();
}

}  // namespace
}  // namespace orvplot
