// SPDX-License-Identifier: GPL-3.0-or-later
// Print and the exports beyond the window's picture: the chart printed to a PDF file
// through Qt's printer, a PNG at a size the user types, and `orvplot --export` run as a
// script on a machine without a display.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "tests/orvplot/view/pdf_page.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

class PrintExportTest : public test::WindowTest {};

QByteArray file_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the page holds the chart laid out for it: curves across the middle of the
// page, the time axis's title and each quantity's axis title beside its legend entry
// (one flight) as text.
void expect_chart_on_page(const test::PdfPage& page, const std::string& what,
                          double plot_bottom = 0.6) {
  ASSERT_FALSE(page.image.isNull()) << what << ": no page";
  const std::vector<int> ink = test::ink_in_strips(page.image, 0.2, 0.8, 0.2, plot_bottom, 8);
  for (std::size_t i = 0; i < ink.size(); ++i)
    EXPECT_GT(ink[i], 3) << what << ": nothing drawn in strip " << i << " of the plot";
  EXPECT_TRUE(page.text.contains("Time (s)")) << what << ":\n" << page.text.toStdString();
  EXPECT_TRUE(page.text.contains("Altitude (m)")) << what << ":\n" << page.text.toStdString();
  EXPECT_TRUE(page.text.contains("Mass (kg)")) << what << ":\n" << page.text.toStdString();
}

// File > Export PDF... lays the chart out for the page whatever the window's size.
TEST_F(PrintExportTest, ExportedPdfHoldsTheChartWhateverTheWindowSize) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  for (const QSize size : {QSize(1000, 650), QSize(1900, 1150), QSize(520, 380)}) {
    window->resize(size);
    QTest::qWait(20);  // the window lays its widgets out for the size
    const QString pdf = QString::fromStdString(dir) + QString("/plot_%1.pdf").arg(size.width());
    answer_file_dialog(pdf);
    trigger("action_export_pdf");
    const test::PdfPage page = test::read_pdf(pdf);
    const std::string what = "window " + std::to_string(size.width());
    expect_chart_on_page(page, what);
    // Axis titles on the axes as well as in the legend; one flight has no table.
    EXPECT_GE(page.text.count("Altitude (m)"), 2) << what << ":\n" << page.text.toStdString();
    EXPECT_FALSE(page.text.contains("Apogee (m)")) << what;
  }
}

// File > Print... with "Print to File (PDF)" chosen in the print dialog: the chart laid
// out for the page, and with several flights the comparison under it with their names.
TEST_F(PrintExportTest, PrintsThroughThePrintDialogToAPdfFile) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300)));
  ASSERT_TRUE(window->add_flight(write_points("B.PRN", 330)));
  const QString pdf = QString::fromStdString(dir + "/printed.pdf");
  auto* poll = new QTimer(window.get());
  QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, pdf] {
    auto* dialog = window->findChild<QPrintDialog*>();
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    ASSERT_TRUE(printers && file) << "the print dialog has no printer list or file name";
    const int to_file = printers->findText("Print to File (PDF)");
    ASSERT_GE(to_file, 0);
    printers->setCurrentIndex(to_file);
    file->setText(pdf);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "&Print") QTest::mouseClick(b, Qt::LeftButton);
  });
  poll->start(50);
  trigger("action_print");
  const test::PdfPage page = test::read_pdf(pdf);
  expect_chart_on_page(page, "printed", 0.5);
  // The comparison table under the plot, with the flights' names and figures.
  for (const char* word :
       {"Apogee (m)", "Time to apogee (s)", "A.PRN", "B.PRN", "300.0", "330.0", "+30.0 (+10.0 %)"})
    EXPECT_TRUE(page.text.contains(word)) << word << " in:\n" << page.text.toStdString();
  const qsizetype heading = page.text.indexOf("Apogee (m)");
  EXPECT_GT(heading, page.text.indexOf("Time (s)")) << "the table comes under the plot";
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
  int coloured = 0;
  for (int x = 0; x < image.width(); x += 4) {
    const QColor c = image.pixelColor(x, image.height() / 2);
    if (c.saturation() > 100) ++coloured;
  }
  EXPECT_GT(coloured, 3) << "no curve across the picture";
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
  // Each named by its title line; the second with the same title by its file too.
  EXPECT_TRUE(lines[1].startsWith("EXPORT.ZNL,0.01,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[601].startsWith("EXPORT.ZNL (B.PRN),0.01,")) << lines[601].toStdString();
}

// A page laid out for the paper without a display: the chart and, for two flights, the
// comparison with their names.
TEST_F(HeadlessExport, APdfPageHoldsTheChartAndTheComparison) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  const QString a = QString::fromStdString(write_points("A.PRN", 200));
  const QString b = QString::fromStdString(write_points("B.PRN", 250));
  Run r = run({"--export", "one.pdf", a});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  expect_chart_on_page(test::read_pdf(QString::fromStdString(dir + "/one.pdf")), "one flight");
  r = run({"--export", "two.pdf", a, b});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const test::PdfPage page = test::read_pdf(QString::fromStdString(dir + "/two.pdf"));
  expect_chart_on_page(page, "two flights", 0.5);
  for (const char* word : {"Apogee (m)", "EXPORT.ZNL", "EXPORT.ZNL (B.PRN)", "+50.0 (+25.0 %)"})
    EXPECT_TRUE(page.text.contains(word)) << word << " in:\n" << page.text.toStdString();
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
