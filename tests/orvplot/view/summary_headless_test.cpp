// SPDX-License-Identifier: GPL-3.0-or-later
// The real orvplot program asked for --summary on a machine with no display at all:
// no X server, no Wayland, no QT_QPA_PLATFORM. It must answer without a window.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orvplot
