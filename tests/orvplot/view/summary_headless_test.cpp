// SPDX-License-Identifier: GPL-3.0-or-later
// The real orvplot program asked for --summary on a machine with no display at all:
// no X server, no Wayland, no QT_QPA_PLATFORM. It must answer without a window.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>

#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/temp_files.h"

namespace orvplot {
namespace {

TEST(SummaryHeadless, PrintsTheJsonWithNoDisplay) {
  const std::string dir = test::fresh_dir();
  const std::string log = dir + "/flight.csv";
  test::write_text(log, "Time (s),Altitude (m)\n" + test::rows(-2, 30, 20, [](int, double t) {
                          return test::format("%.2f,%.2f", t, test::true_altitude(t));
                        }));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString::fromUtf8(ORVPLOT_PROGRAM), {"--summary", "--log", QString::fromStdString(log),
                                               QString::fromStdString(dir + "/none.prn")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const std::string out = p.readAllStandardOutput().toStdString();
  const std::string err = p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1) << err;  // none.prn does not exist
  EXPECT_NE(err.find("none.prn not found."), std::string::npos) << err;
  EXPECT_NE(out.find("\"kind\": \"log\", \"apogee_m\": 480.3"), std::string::npos) << out;

  QProcess usage;
  usage.setProcessEnvironment(env);
  usage.start(QString::fromUtf8(ORVPLOT_PROGRAM), {"--summary"});
  ASSERT_TRUE(usage.waitForFinished(30000));
  EXPECT_EQ(usage.exitCode(), 2);
  EXPECT_TRUE(usage.readAllStandardOutput().isEmpty());
}

// A log cut by a time going backwards is not read whole: --summary and --export both
// exit 1 and name the line, though the export still draws the rows before it.
TEST(SummaryHeadless, ALogCutShortFailsInSummaryAndExportAlike) {
  const std::string dir = test::fresh_dir();
  const std::string log = dir + "/cut.csv";
  test::write_text(log, "Time (s),Altitude (m)\n" + test::rows(-2, 8, 20, [](int, double t) {
                          return test::format("%.2f,%.2f", t, test::true_altitude(t));
                        }) + "5.00,100.0\n8.05,300.0\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  const QString out_csv = QString::fromStdString(dir + "/o.csv");
  for (const QStringList& args :
       {QStringList{"--summary", "--log", QString::fromStdString(log)},
        QStringList{"--export", out_csv, "--log", QString::fromStdString(log)}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(ORVPLOT_PROGRAM), args);
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 1) << err;
    EXPECT_NE(err.find("line 203: the time goes backwards"), std::string::npos) << err;
  }
  // The export holds the 201 rows read before the cut.
  QFile csv(out_csv);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll().count('\n'), 202);
}

}  // namespace
}  // namespace orvplot
