// SPDX-License-Identifier: GPL-3.0-or-later
// The one-page flight report: File > "Flight report..." through the real window, and
// `orvplot --report` run as a program without a display, on the practice flight the build
// makes (TWOSTAGE.ZNL, its motors in MASTER.MOT, and the altimeter log PRACTICE.CSV of
// the same flight flown with the sustainer's Cd at 0.85). The PDF is rendered and read.
#include "orvplot/view/report.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <filesystem>

#include "tests/orvplot/view/pdf_page.h"
#include "tests/orvplot/view/window_fixture.h"

namespace orvplot {
namespace {

// A page of `paper` rendered at 50 dots per inch, as pdftoppm rounds it.
QSize page_pixels(const QPageSize& paper) {
  const QSizeF inches = paper.size(QPageSize::Inch);
  return {qRound(inches.width() * 50), qRound(inches.height() * 50)};
}

// What every report holds: one page, its title and date, the table's rows, the events, the
// fitted Cd's line, the files, and curves across the plot between the table and the events.
void expect_report(const test::PdfPage& pdf, const QPageSize& paper, const QStringList& words) {
  // The page's text as typed: a PDF keeps the font's ligatures ("fi" as one glyph).
  test::PdfPage page = pdf;
  page.text = pdf.text.normalized(QString::NormalizationForm_KC);
  ASSERT_FALSE(page.image.isNull()) << "no page";
  EXPECT_EQ(page.text.count('\f'), 1) << "one page:\n" << page.text.toStdString();
  const QSize expected = page_pixels(paper);
  EXPECT_NEAR(page.image.width(), expected.width(), 2) << paper.name().toStdString();
  EXPECT_NEAR(page.image.height(), expected.height(), 2) << paper.name().toStdString();
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  QStringList all{"Flight report",  "Prediction",
                  "Flight",         "Difference",
                  "Apogee (m)",     "Time to apogee (s)",
                  "Max velocity",   "Descent under main",
                  "Total time (s)", "Drift (m)",
                  "Events:",        "Fitted Cd:",
                  "Files:",         "Time (s)"};
  all << words;
  for (const QString& word : all)
    EXPECT_TRUE(page.text.contains(word)) << word.toStdString() << " in:\n"
                                          << page.text.toStdString();
  // The date a report made just before midnight carries may be yesterday's.
  EXPECT_TRUE(page.text.contains(today) ||
              page.text.contains(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")));
  // The table comes before the plot, the events after it.
  EXPECT_LT(page.text.indexOf("Drift (m)"), page.text.indexOf("Time (s)"));
  EXPECT_LT(page.text.indexOf("Time (s)"), page.text.indexOf("Events:"));
  const std::vector<int> ink = test::ink_in_strips(page.image, 0.2, 0.8, 0.4, 0.7, 8);
  for (std::size_t i = 0; i < ink.size(); ++i)
    EXPECT_GT(ink[i], 3) << "nothing drawn in strip " << i << " of the plot";
}

// A climb to `top` metres at 3 s and down at 10 m/s to the ground, logged 10 times a
// second for 40 s.
void write_log(const std::string& path, double top) {
  std::string log = "Time (s),Altitude (m)\n";
  for (int i = 0; i <= 400; ++i) {
    const double t = i * 0.1, u = (t - 3.0) / 3.0;
    const double h = t < 3.0 ? top * (1 - u * u) : std::max(0.0, top - 10.0 * (t - 3.0));
    log += std::to_string(t) + "," + std::to_string(h) + "\n";
  }
  test::write_text(path, log);
}

class ReportWindowTest : public test::WindowTest {};

// File > "Flight report..." asks where, then writes the page on the default printer's
// paper (the locale's without a printer).
TEST_F(ReportWindowTest, MenuWritesTheReportOfTheFlightsShown) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  ASSERT_TRUE(window->open_file(write_points("A.PRN", 300, "ALPHA.ZNL - club field")));
  write_log(dir + "/flight.csv", 270);
  ASSERT_TRUE(window->add_log(QString::fromStdString(dir + "/flight.csv")));
  const QString pdf = QString::fromStdString(dir + "/report.pdf");
  answer_file_dialog(pdf);
  trigger("action_flight_report");
  const test::PdfPage page = test::read_pdf(pdf);
  // The log's descent: 10 m/s, on the ground 27 s after its apogee at 3 s (the landing
  // is where it comes within the band of rest, a step or two earlier).
  const QString text = page.text.normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Descent under main \(m/s\) +\S+ +10\.0 )")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Total time \(s\) +\S+ +29\.\d\d )")))
      << text.toStdString();
  // No ALPHA.ZNL beside the file: its motors and a fitted Cd are not known.
  expect_report(
      page, printer_page_size(),
      {"Simulation: ALPHA.ZNL", "(club field)", "Motors: -", "Fitted Cd: -", "Flight: flight.csv",
       "300.0", "270.0", "-30.0 (-10.0 %)", "10.0", "Apogee", "A.PRN", "flight.csv"});
}

// A title from a file is printed as the text it is, never read as markup.
TEST_F(ReportWindowTest, AHostileTitleIsPrintedAsText) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  ASSERT_TRUE(window->open_file(write_points("H.PRN", 300, "H.ZNL - <b>bold</b> & <i>x</i>")));
  const QString pdf = QString::fromStdString(dir + "/hostile.pdf");
  answer_file_dialog(pdf);
  trigger("action_flight_report");
  const QString text = test::read_pdf(pdf).text;
  EXPECT_TRUE(text.contains("(<b>bold</b> & <i>x</i>)")) << text.toStdString();
}

// orvplot --report with no display: the rocket's motors from the simulation the data-point
// file names, and the sustainer's Cd fitted to the log's apogee, as it was flown.
class HeadlessReport : public ::testing::Test {
 protected:
  HeadlessReport() {
    for (const char* name : {"MASTER.MOT", "TWOSTAGE.ZNL", "PRACTICE.CSV"})
      std::filesystem::copy_file(std::string(WORK_DIR) + "/" + name, dir + "/" + name);
    std::string text = "TWOSTAGE.ZNL - Two stages\r\n.01,3\r\n";
    for (int i = 1; i <= 600; ++i) {
      const double t = i * 0.01, u = (t - 3.0) / 3.0;
      text += std::to_string(t) + "," + std::to_string(226.4 * (1 - u * u)) + "," +
              std::to_string(-2 * 226.4 * u / 3.0) + ",-9.807,0.4\r\n";
    }
    test::write_text(dir + "/ZLOUTPUT.PRN", text);
  }
  // The program's exit status, with `env` over an environment without a display or locale.
  int run(const QStringList& args, const QStringList& env = {}) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_PAPER",
                             "LANG", "LC_MEASUREMENT"})
      e.remove(name);
    e.insert("XDG_CONFIG_HOME", QString::fromStdString(dir + "/config"));
    for (const QString& pair : env) e.insert(pair.section('=', 0, 0), pair.section('=', 1));
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(QString::fromStdString(dir));
    p.start(ORVPLOT_PROGRAM, args);
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  std::string dir = test::fresh_dir();
  QByteArray err;
};

TEST_F(HeadlessReport, NamesTheMotorsAndFitsTheCdToTheLogsApogee) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  ASSERT_EQ(
      run({"--report", "r.pdf", "ZLOUTPUT.PRN", "--log", "PRACTICE.CSV"}, {"LC_PAPER=de_DE.UTF-8"}),
      0)
      << err.toStdString();
  const test::PdfPage page = test::read_pdf(QString::fromStdString(dir + "/r.pdf"));
  expect_report(page, QPageSize(QPageSize::A4),
                {"Simulation: TWOSTAGE.ZNL", "Motors: 1 x B6, 1 x A8", "Flight: PRACTICE.CSV",
                 "226.4", "201.6", "Max velocity", "PRACTICE.CSV"});
  const QRegularExpressionMatch cd =
      QRegularExpression(R"(Fitted Cd: ([0-9.]+) \(burn 2)")
          .match(page.text.normalized(QString::NormalizationForm_KC));
  ASSERT_TRUE(cd.hasMatch()) << page.text.toStdString();
  EXPECT_NEAR(cd.captured(1).toDouble(), 0.85, 0.01);
}

// The paper is the locale's: LC_ALL over LC_PAPER over LANG, Letter for the US.
TEST_F(HeadlessReport, PaperFollowsTheLocale) {
  if (!test::have_poppler()) GTEST_SKIP() << test::kNoPoppler;
  const struct {
    QStringList env;
    QPageSize::PageSizeId paper;
  } cases[] = {
      {{"LC_PAPER=en_US.UTF-8"}, QPageSize::Letter},
      {{"LC_PAPER=de_DE.UTF-8"}, QPageSize::A4},
      {{"LANG=en_US.UTF-8"}, QPageSize::Letter},
      {{"LANG=en_GB.UTF-8"}, QPageSize::A4},
      {{"LC_ALL=en_US.UTF-8", "LC_PAPER=fr_FR.UTF-8"}, QPageSize::Letter},
      {{"LC_PAPER=fr_FR.UTF-8", "LANG=en_US.UTF-8"}, QPageSize::A4},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(run({"--report", "p.pdf", "ZLOUTPUT.PRN"}, c.env), 0) << err.toStdString();
    const QImage page = test::read_pdf(QString::fromStdString(dir + "/p.pdf")).image;
    const QSize expected = page_pixels(QPageSize(c.paper));
    EXPECT_NEAR(page.width(), expected.width(), 2) << c.env.join(' ').toStdString();
    EXPECT_NEAR(page.height(), expected.height(), 2) << c.env.join(' ').toStdString();
  }
}

TEST_F(HeadlessReport, RefusesWhatItCannotWrite) {
  for (const QStringList& args :
       {QStringList{"--report", "r.png", "ZLOUTPUT.PRN"}, QStringList{"--report", "r.pdf"},
        QStringList{"--report", "r.pdf", "--export", "e.png", "ZLOUTPUT.PRN"}}) {
    EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
    EXPECT_TRUE(err.startsWith("orvplot: ")) << err.toStdString();
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/r.pdf"));
  EXPECT_EQ(run({"--report", "no/such/dir/r.pdf", "ZLOUTPUT.PRN"}), 1);
  EXPECT_TRUE(err.contains("could not write")) << err.toStdString();
}

}  // namespace
}  // namespace orvplot
