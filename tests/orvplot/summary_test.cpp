// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/summary.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/temp_files.h"

namespace orvplot {
namespace {

using test::format;
using test::rows;
using test::true_altitude;
using test::true_velocity;

struct SummaryRun {
  int status;
  std::string out, err;
};

SummaryRun summary(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_summary(args, out, err);
  return {status, out.str(), err.str()};
}

// Every number a key has in the JSON, in order.
std::vector<double> values_of(const std::string& json, const std::string& key) {
  std::vector<double> v;
  const std::regex re("\"" + key + "\": (-?[0-9.eE+-]+)");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator();
       ++it)
    v.push_back(std::stod((*it)[1]));
  return v;
}

// A data-point file as zeniloft writes it: title, step and system, then time, altitude,
// velocity, acceleration and mass, every 0.05 s from lift-off.
std::string simulation(double scale) {
  return "Test rocket - summary\r\n.05,3\r\n" +
         rows(
             0.05, 12, 20,
             [scale](int, double t) {
               return format("%.2f,%.3f,%.3f,%.3f,%.3f", t, scale * true_altitude(t),
                             scale * true_velocity(t), t <= test::kBurn ? 60.0 : -9.81,
                             t <= test::kBurn ? 0.5 - 0.01 * t : 0.485);
             },
             "\r\n");
}

class Summary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::fresh_dir();
    sim = dir + "/ZLOUTPUT.PRN";
    log = dir + "/flight 1.csv";
    test::write_text(sim, simulation(1.0));
    test::write_text(dir + "/bigger.prn", simulation(1.1));
    test::write_text(log, "Time (s),Altitude (Ft-AGL)\n" + rows(-2, 30, 20, [](int, double t) {
                            return format("%.2f,%.1f", t, true_altitude(t) / 0.3048);
                          }));
  }
  std::string dir, sim, log;
};

TEST_F(Summary, FlightsAndLogsWithDifferencesToTheFirst) {
  const SummaryRun r = summary({sim, dir + "/bigger.prn", "--log", log});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<double> apogee = values_of(r.out, "apogee_m");
  // Three flights, then the differences of the second and third.
  ASSERT_EQ(apogee.size(), 5u) << r.out;
  EXPECT_NEAR(apogee[0], 480.3, 0.05);
  EXPECT_NEAR(apogee[1], 1.1 * 480.3, 0.05);
  EXPECT_NEAR(apogee[2], 480.3, 0.05);
  EXPECT_NEAR(apogee[3], 0.1 * 480.3, 0.05);
  EXPECT_NEAR(values_of(r.out, "apogee_pct")[0], 10.0, 0.01);
  EXPECT_NE(r.out.find("\"kind\": \"simulation\""), std::string::npos);
  EXPECT_NE(r.out.find("\"kind\": \"log\""), std::string::npos);
  EXPECT_NE(r.out.find("\"columns\": null"), std::string::npos);
  EXPECT_NE(
      r.out.find("\"columns\": {\"time\": \"Time (s)\", \"altitude\": \"Altitude (Ft-AGL)\"}"),
      std::string::npos);
  // The log has no velocity or acceleration column: null, and null differences.
  EXPECT_NE(r.out.find("\"max_velocity_mps\": null"), std::string::npos);
  EXPECT_NE(r.out.find("\"max_velocity_pct\": null"), std::string::npos);
  EXPECT_NEAR(values_of(r.out, "max_velocity_mps")[0], 90.0, 0.01);
  EXPECT_EQ(r.out.rfind("{\"flights\": [", 0), 0u);
  EXPECT_EQ(r.out.back(), '\n');
}

// Every fixture log, each in the shape of a common export format: the apogee within 1 %
// of what its rows say, and what was assumed said.
TEST_F(Summary, EachExportFormatsApogeeFromItsRows) {
  std::vector<std::string> args;
  const std::vector<test::LogCase> cases = test::untidy_logs();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string path = dir + "/log" + std::to_string(i) + ".txt";
    test::write_text(path, cases[i].text);
    args.push_back("--log");
    args.push_back(path);
  }
  const SummaryRun r = summary(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<double> apogee = values_of(r.out, "apogee_m");
  ASSERT_EQ(apogee.size(), 2 * cases.size() - 1) << r.out;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(apogee[i], test::apogee_of_rows(), 0.01 * test::apogee_of_rows());
    if (*cases[i].warning) {
      EXPECT_NE(r.out.find(cases[i].warning), std::string::npos);
    }
  }
}

TEST_F(Summary, AFileThatCannotBeReadIsNamedAndTheOthersListed) {
  const SummaryRun r =
      summary({sim, dir + "/missing.prn", "--log", dir + "/missing.csv", "--log", log});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.prn"), std::string::npos);
  EXPECT_NE(r.err.find("missing.csv"), std::string::npos);
  EXPECT_EQ(values_of(r.out, "apogee_m").size(), 3u) << r.out;
  // A log read as a data-point file fails on its second line.
  const SummaryRun wrong = summary({log});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("line 2"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.out, "{\"flights\": [], \"differences\": []}\n");
}

TEST_F(Summary, ColumnsAndUnitFromTheCommandLine) {
  test::write_text(dir + "/raw.txt", "clock sensor\n" + rows(-2, 20, 20, [](int, double t) {
                                       return format("%.2f %.2f", t, true_altitude(t) / 0.3048);
                                     }));
  const SummaryRun guessed = summary({"--log", dir + "/raw.txt"});
  EXPECT_EQ(guessed.status, 0) << guessed.err;
  EXPECT_NE(guessed.out.find("metres assumed"), std::string::npos);
  const SummaryRun told = summary({"--log", dir + "/raw.txt", "--time-column", "1",
                                   "--altitude-column", "sensor", "--unit", "ft"});
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_NEAR(values_of(told.out, "apogee_m")[0], 480.3, 0.05);
}

TEST_F(Summary, APressureNamedByTheUserIsConvertedNotReadAsMetres) {
  test::write_text(dir + "/board.csv", test::pressure_board_log());
  const SummaryRun named =
      summary({"--log", dir + "/board.csv", "--time-column", "ts", "--altitude-column", "P"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NEAR(values_of(named.out, "apogee_m")[0], 480.3, 0.3) << named.out;
  const SummaryRun found = summary({"--log", dir + "/board.csv"});
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_NEAR(values_of(found.out, "apogee_m")[0], 480.3, 0.3) << found.out;
  EXPECT_NE(found.out.find("\"time\": \"ts\""), std::string::npos) << found.out;
}

TEST_F(Summary, EventsAndTheRawPeakInTheJson) {
  // A state column, and an ejection pulse at the top at 100 samples a second.
  test::write_text(
      dir + "/states.csv",
      "Time (s),Altitude (m),state_name\n" + rows(-2, 30, 100, [](int, double t) {
        double h = true_altitude(t);
        if (t >= 10.7 && t < 10.8) h += 40;
        return format("%.2f,%.2f,%s", t, h, t < 0 ? "pad" : t < 10.7 ? "ascent \"1\"" : "drogue");
      }));
  const SummaryRun r = summary({"--log", dir + "/states.csv", sim});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(values_of(r.out, "apogee_m")[0], 480.3, 0.3) << r.out;
  ASSERT_EQ(values_of(r.out, "apogee_raw_m").size(), 1u) << r.out;  // the simulation has none
  EXPECT_NEAR(values_of(r.out, "apogee_raw_m")[0], 520.3, 0.3);
  // The log's three states, and among them in time order the lift-off, burnout and
  // apogee its data shows (it names none of them).
  const std::vector<double> t = values_of(r.out, "t_s");
  ASSERT_EQ(t.size(), 6u) << r.out;
  EXPECT_NEAR(t[5], 10.7 - values_of(r.out, "liftoff_s")[0], 1e-6);
  EXPECT_NE(r.out.find("\"events\": [{\"t_s\": "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"name\": \"ascent \\\"1\\\"\", \"kind\": null, \"source\": \"log\"}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"name\": \"Burnout\", \"kind\": \"burnout\", \"source\": \"data\"}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"name\": \"drogue\", \"kind\": \"drogue\", \"source\": \"log\"}]"),
            std::string::npos)
      << r.out;
  // Under the drogue from its state to the end: the fixture's 8 m/s parachute.
  EXPECT_NEAR(values_of(r.out, "drogue_descent_mps")[0], 8.0, 0.1) << r.out;
}

// A full disk or a closed pipe under the JSON is a failure the caller must see.
TEST_F(Summary, OutputThatCannotBeWrittenFails) {
  std::ostringstream err;
  std::ostream out(nullptr);  // every write fails, as on a full disk
  EXPECT_EQ(run_summary({sim}, out, err), 1);
  EXPECT_NE(err.str().find("could not write the summary"), std::string::npos) << err.str();
}

TEST_F(Summary, UsageErrorsExitTwoAndPrintNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--log"},
      {sim, "--unit"},
      {sim, "--unit", "furlong"},
      {sim, "--colour"},
      {"--time-column", "1"},
  };
  for (const auto& args : cases) {
    const SummaryRun r = summary(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: orvplot --summary"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvplot
