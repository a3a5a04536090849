// SPDX-License-Identifier: GPL-3.0-or-later
// Print and the exports beyond the window's picture: the chart printed to a PDF file
// through Qt's printer, a PNG at a size the user types, and `orvplot --export` run as a
// script on a machine without a display.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <filesystem>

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
  // `address_space`: the most memory (bytes of address space) the program may take.
  Run run(const QStringList& args, rlim_t address_space = RLIM_INFINITY) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    // The user's settings are the test's own; a session's runtime folder is there, as
    // in a desktop session (Qt warns without one).
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    const std::string runtime = dir + "/runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    p.setProcessEnvironment(env);
    if (address_space != RLIM_INFINITY) {
      p.setChildProcessModifier([address_space] {
        const rlimit limit{address_space, address_space};
        ::setrlimit(RLIMIT_AS, &limit);
      });
    }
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
  std::string write_points(const std::string& name, double apogee,
                           const std::string& title = "EXPORT.ZNL") {
    std::string text = title + "\r\n.01,3\r\n";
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
  std::string config = dir + "/config";
};

TEST_F(HeadlessExport, WritesEachKindWithoutADisplay) {
  const QString a = QString::fromStdString(write_points("A.PRN", 200));
  const QString b = QString::fromStdString(write_points("B.PRN", 250));
  Run r = run({"--export", "plot.png", a, b});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.toStdString(), "") << "a good file is drawn without a word";
  const QImage image(QString::fromStdString(dir + "/plot.png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 500);

  r = run({"--export", "plot.svg", a});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.toStdString(), "");
  EXPECT_TRUE(file_bytes(QString::fromStdString(dir + "/plot.svg")).contains("<svg"));

  // The CSV of two flights names the flight of each line.
  r = run({"--export", "plot.csv", a, b});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.toStdString(), "");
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

// A comment of a simulation travels into line 1 of the data-point file, and a log's
// name into the legend: markup there that would load /dev/zero as a picture stays
// text, and the export stays small.
TEST_F(HeadlessExport, MarkupFromFilesStaysTextAndTheExportSmall) {
  const QString a = QString::fromStdString(
      write_points("A.PRN", 200, "EXPORT.ZNL - <img src=\"/dev/zero\"><h1>big</h1>"));
  std::string log = "Time (s),Altitude (m)\n";
  for (int i = 0; i <= 100; ++i)
    log += std::to_string(i * 0.05) + "," + std::to_string(i * (100 - i) * 0.1) + "\n";
  test::write_text(dir + "/<img src=z>.csv", log);
  std::filesystem::create_symlink("/dev/zero", dir + "/z");
  // An export takes about 40 MB; the fault took more than 1.5 GB within seconds: a
  // limit on the address space ends such a run at once. AddressSanitizer reserves
  // terabytes of address space for itself and doubles what a program takes.
#if defined(__SANITIZE_ADDRESS__)
  constexpr rlim_t kLimit = RLIM_INFINITY;
  constexpr long kMaxResidentKiB = 1024 * 1024;
#else
  constexpr rlim_t kLimit = 1024ull << 20;
  constexpr long kMaxResidentKiB = 100 * 1024;
#endif
  for (const char* out : {"plot.png", "plot.svg", "plot.pdf"}) {
    const Run r = run({"--export", out, a, "--log", "<img src=z>.csv"}, kLimit);
    EXPECT_EQ(r.code, 0) << out << ": " << r.err.toStdString();
  }
  // The largest of the programs this test has run (every one an export like these).
  rusage children{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, kMaxResidentKiB);
  EXPECT_FALSE(QImage(QString::fromStdString(dir + "/plot.png")).isNull());
}

// The user's settings file is read only when it is a regular file of sane size: a FIFO
// there never blocks an export, a huge file is never read (nor printed); one short
// warning each.
TEST_F(HeadlessExport, AHostileSettingsFileIsPassedOverWithAWarning) {
  // A log whose columns the reader is unsure of: the remembered choice is looked up.
  std::string log = "Time,Sensor A,Sensor B\n";
  for (int i = 0; i <= 200; ++i)
    log += std::to_string(i * 0.05) + ",21.0," + std::to_string(i * (200 - i) * 0.05) + "\n";
  test::write_text(dir + "/unsure.csv", log);
  const std::string folder = config + "/model_rocket_tools";
  std::filesystem::create_directories(folder);
  const std::string settings = folder + "/orvplot.ini";

  ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
  Run r = run({"--export", "plot.csv", "--log", "unsure.csv"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.startsWith("orvplot: settings orvplot.ini: not a regular file; ignored\n"))
      << r.err.toStdString();
  EXPECT_EQ(r.err.count("orvplot: settings"), 1);
  std::filesystem::remove(settings);

  const std::string huge = "[log_columns]\nx=" + std::string(10 << 20, 'v') + "\n";
  test::write_text(settings, huge);
  r = run({"--export", "plot.csv", "--log", "unsure.csv"});
  EXPECT_EQ(r.code, 0) << r.err.left(200).toStdString();
  EXPECT_TRUE(r.err.startsWith("orvplot: settings orvplot.ini: larger than 64 KiB; ignored\n"))
      << r.err.left(200).toStdString();
  EXPECT_EQ(r.err.count("orvplot: settings"), 1);
  EXPECT_LT(r.err.size(), 2000) << "the value is never printed";
  EXPECT_EQ(std::filesystem::file_size(settings), huge.size()) << "left as it was";
}

// orvplot's settings moved to the suite's folder: what an older version remembered is
// carried over once, and the old file is left as it was.
TEST_F(HeadlessExport, OlderSettingsAreCarriedOverOnce) {
  const QString a = QString::fromStdString(write_points("A.PRN", 200));
  const std::string old_folder = config + "/Unknown Organization";
  std::filesystem::create_directories(old_folder);
  test::write_text(old_folder + "/orvplot.conf", "[log_columns]\nkept=1\n");
  ASSERT_EQ(run({"--export", "plot.png", a}).code, 0);
  const QString fresh = QString::fromStdString(config + "/model_rocket_tools/orvplot.ini");
  EXPECT_EQ(QSettings(fresh, QSettings::IniFormat).value("log_columns/kept").toString(), "1");
  EXPECT_TRUE(std::filesystem::exists(old_folder + "/orvplot.conf"));

  // Once only: a later change in the old place is no longer carried.
  test::write_text(old_folder + "/orvplot.conf", "[log_columns]\nkept=2\n");
  ASSERT_EQ(run({"--export", "plot.png", a}).code, 0);
  EXPECT_EQ(QSettings(fresh, QSettings::IniFormat).value("log_columns/kept").toString(), "1");
}

// A flight's name from its file (here its title line) goes into the CSV as text, never
// as a formula a spreadsheet would run.
TEST_F(HeadlessExport, FlightNamesInTheCsvAreNeverFormulas) {
  const QStringList names = {"=cmd()", "+1", "-1", "@SUM(A1)"};
  QStringList args = {"--export", "plot.csv", "--"};
  for (int i = 0; i < names.size(); ++i)
    args << QString::fromStdString(
        write_points("F" + std::to_string(i) + ".PRN", 100, names[i].toStdString()));
  const Run r = run(args);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QList<QByteArray> lines = file_bytes(QString::fromStdString(dir + "/plot.csv")).split('\n');
  ASSERT_GT(lines.size(), 2400);
  for (int i = 0; i < names.size(); ++i)
    EXPECT_TRUE(lines[1 + 600 * i].startsWith("'" + names[i].toUtf8() + ",0.01,"))
        << lines[1 + 600 * i].toStdString();
}

// The SVG's title is the window's, as text: a title that closes the element and opens a
// script stays text, "&" keeps the file valid XML, a control character in a file's name
// does not break it.
TEST_F(PrintExportTest, TheSvgTitleIsTextInValidXml) {
  const std::string titles[] = {"</title><script>alert(1)</script><title>", "A & B <c> \"d\""};
  for (const std::string& title : titles) {
    ASSERT_TRUE(window->open_file(write_points("A\x01.PRN", 300, title)));
    const QString svg = QString::fromStdString(dir + "/plot.svg");
    ASSERT_TRUE(window->export_svg(svg)) << window->export_error().toStdString();
    QXmlStreamReader xml(file_bytes(svg));
    QString found_title;
    int scripts = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("script")) ++scripts;
      if (xml.name() == QLatin1String("title") && found_title.isEmpty())
        found_title = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << title << ": " << xml.errorString().toStdString();
    EXPECT_EQ(scripts, 0) << title;
    EXPECT_EQ(found_title.toStdString(), "orvplot - A .PRN - " + title);
  }
}

}  // namespace
}  // namespace orvplot
