// SPDX-License-Identifier: GPL-3.0-or-later
// `orvplot --summary` read back as JSON, as a script reads it: every field of every
// flight and every difference, for flights whose figures all differ from each other (a
// field written from the wrong figure or the wrong flight shows), and file names that
// need escaping.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orvplot/summary.h"
#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/temp_files.h"
#include "tests/support/json_value.h"

namespace orvplot {
namespace {

using test_support::Json;
using test_support::parse_json;

// A data-point file of a flight whose altitude is a parabola reaching `apogee` metres at
// `top_s` seconds; the velocity and acceleration columns peak once, at `vmax` and `amax`,
// on lines of their own; the mass stays (no burnout).
std::string points(double apogee, double top_s, double vmax, double amax) {
  std::string text = "Summary test\r\n.05,3\r\n";
  const int lines = static_cast<int>(2 * top_s / 0.05 + 0.5);
  for (int i = 1; i <= lines; ++i) {
    const double t = i * 0.05, u = (t - top_s) / top_s;
    text += test::format("%.2f,%.4f,%.3f,%.3f,0.400\r\n", t, apogee * (1 - u * u),
                         i == 7 ? vmax : vmax / 2, i == 3 ? amax : amax / 3);
  }
  return text;
}

struct Expected {
  std::string file;
  const char* kind;
  double apogee_m, apogee_time_s;
  std::optional<double> vmax, amax;
  double liftoff_s;
  double tolerance;
};

void expect_number(const Json& v, std::optional<double> want, double tolerance,
                   const std::string& what) {
  if (!want) {
    EXPECT_TRUE(v.is_null()) << what;
    return;
  }
  ASSERT_EQ(v.kind, Json::Kind::number) << what;
  EXPECT_NEAR(v.number, *want, tolerance) << what;
}

TEST(SummaryJson, EveryFieldOfEveryFlightAndDifference) {
  const std::string dir = test::fresh_dir();
  // Names as a file system allows them: quote, backslash, tab, line break, control
  // characters; the JSON must give each back exactly.
  const std::string first = dir + "/run \"A\" \\1\t\x01\x1f\x7f.prn";
  const std::string second = dir + "/run\nB.prn";
  const std::string log = dir + "/flight.csv";
  test::write_text(first, points(300, 5.0, 120, 40));
  test::write_text(second, points(330, 6.0, 126, 50));
  // An altimeter whose clock reads 100 s at lift-off.
  test::write_text(log, "Time (s),Altitude (m)\n" + test::rows(98, 120, 20, [](int, double t) {
                          return test::format("%.2f,%.2f", t, test::true_altitude(t - 100));
                        }));

  std::ostringstream out, err;
  ASSERT_EQ(run_summary({first, second, "--log", log}, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string why;
  const std::optional<Json> doc = parse_json(out.str(), &why);
  ASSERT_TRUE(doc) << why << "\n" << out.str();
  ASSERT_EQ(doc->kind, Json::Kind::object);

  const Expected flights[] = {
      {first, "simulation", 300, 5.0, 120, 40, 0, 1e-6},
      {second, "simulation", 330, 6.0, 126, 50, 0, 1e-6},
      // Lift-off within a sample of 100 s; the apogee's time counts from it.
      {log, "log", test::apogee_of_rows(), 110.65 - 100.05, std::nullopt, std::nullopt, 100.05,
       0.06},
  };
  const Json& listed = (*doc)["flights"];
  ASSERT_EQ(listed.kind, Json::Kind::array);
  ASSERT_EQ(listed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Expected& e = flights[i];
    const Json& f = listed[i];
    EXPECT_EQ(f["file"].text, e.file);
    EXPECT_EQ(f["kind"].text, e.kind);
    expect_number(f["apogee_m"], e.apogee_m, e.tolerance * 10, "apogee_m");
    expect_number(f["apogee_time_s"], e.apogee_time_s, e.tolerance, "apogee_time_s");
    expect_number(f["max_velocity_mps"], e.vmax, e.tolerance, "max_velocity_mps");
    expect_number(f["max_acceleration_mps2"], e.amax, e.tolerance, "max_acceleration_mps2");
    expect_number(f["liftoff_s"], e.liftoff_s, e.tolerance, "liftoff_s");
    ASSERT_EQ(f["warnings"].kind, Json::Kind::array);
    for (const Json& w : f["warnings"].items) EXPECT_EQ(w.kind, Json::Kind::string);
    // The highest sample is the log's at 110.65 s, whenever lift-off was.
    if (i == 2) {
      EXPECT_NEAR(f["apogee_time_s"].number + f["liftoff_s"].number, 110.65, 1e-6);
    }
    if (i < 2) {
      EXPECT_TRUE(f.has("columns"));
      EXPECT_TRUE(f["columns"].is_null());
      EXPECT_EQ(f["warnings"].size(), 0u);
    } else {
      EXPECT_EQ(f["columns"]["time"].text, "Time (s)");
      EXPECT_EQ(f["columns"]["altitude"].text, "Altitude (m)");
    }
  }

  // The second and the third against the first: each figure's difference and its share
  // of the first's value; what the log does not know is null.
  struct Diff {
    double apogee, apogee_pct, time, time_pct;
    std::optional<double> v, v_pct, a, a_pct;
  };
  const double log_apogee = test::apogee_of_rows();
  const double log_time = listed[2]["apogee_time_s"].number;
  const Diff diffs[] = {
      {30, 10, 1.0, 20, 6, 5, 10, 25},
      {log_apogee - 300, (log_apogee - 300) / 3, log_time - 5.0, (log_time - 5.0) * 20,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  const Json& differences = (*doc)["differences"];
  ASSERT_EQ(differences.kind, Json::Kind::array);
  ASSERT_EQ(differences.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Diff& d = diffs[i];
    const Json& j = differences[i];
    const double tol = i == 0 ? 1e-6 : 0.01;
    EXPECT_EQ(j["file"].text, flights[i + 1].file);
    expect_number(j["apogee_m"], d.apogee, 10 * tol, "apogee_m");
    expect_number(j["apogee_pct"], d.apogee_pct, 10 * tol, "apogee_pct");
    expect_number(j["apogee_time_s"], d.time, tol, "apogee_time_s");
    expect_number(j["apogee_time_pct"], d.time_pct, 20 * tol, "apogee_time_pct");
    expect_number(j["max_velocity_mps"], d.v, tol, "max_velocity_mps");
    expect_number(j["max_velocity_pct"], d.v_pct, tol, "max_velocity_pct");
    expect_number(j["max_acceleration_mps2"], d.a, tol, "max_acceleration_mps2");
    expect_number(j["max_acceleration_pct"], d.a_pct, tol, "max_acceleration_pct");
  }
}

// A prediction that goes on to its landing under one chute, and a log that names its
// boost, drogue and main in a state column: the events each lists, named or found, and
// the descent rates of both with their difference.
TEST(SummaryJson, FlightEventsAndDescentRates) {
  const std::string dir = test::fresh_dir();
  const double top_time = 1.5 + 90 / 9.81, top = 480.34;
  // The prediction: up as the fixture flies, then down at 6 m/s to the ground.
  std::string prn = "Events test\r\n.05,3\r\n";
  for (int i = 1; 0.05 * i <= top_time + top / 6; ++i) {
    const double t = 0.05 * i;
    const double h = t <= top_time ? test::true_altitude(t) : top - 6 * (t - top_time);
    prn += test::format("%.2f,%.4f,%.3f,%.3f,0.400\r\n", t, std::max(0.0, h),
                        t <= top_time ? test::true_velocity(t) : -6.0, test::true_acceleration(t));
  }
  test::write_text(dir + "/P.PRN", prn);
  // The log: down at 20 m/s to 150 m (27.2 s), then at 5 m/s to the ground (57.2 s).
  const double main_time = top_time + (top - 150) / 20;
  test::write_text(dir + "/dual.csv",
                   "Time (s),Altitude (m),State\n" + test::rows(-2, 62, 20, [&](int, double t) {
                     const double h = t <= top_time    ? test::true_altitude(t)
                                      : t <= main_time ? top - 20 * (t - top_time)
                                                       : std::max(0.0, 150 - 5 * (t - main_time));
                     const char* state = t < 0           ? "PAD"
                                         : t < 1.0       ? "BOOST"
                                         : t < top_time  ? "ASCENT"
                                         : t < main_time ? "DROGUE"
                                                         : "MAIN";
                     return test::format("%.2f,%.2f,%s", t, h, state);
                   }));

  std::ostringstream out, err;
  ASSERT_EQ(run_summary({dir + "/P.PRN", "--log", dir + "/dual.csv"}, out, err), 0) << err.str();
  const std::optional<Json> doc = parse_json(out.str());
  ASSERT_TRUE(doc) << out.str();
  const Json& prediction = (*doc)["flights"][0];
  const Json& log = (*doc)["flights"][1];
  EXPECT_EQ(prediction["events"].size(), 0u);  // a simulation lists none
  EXPECT_TRUE(prediction["drogue_descent_mps"].is_null());
  expect_number(prediction["main_descent_mps"], 6.0, 0.01, "predicted main");

  struct Listed {
    const char* name;
    const char* kind;  // nullptr: names no flight event
    const char* source;
  };
  const Listed want[] = {{"PAD", nullptr, "log"},      {"BOOST", "liftoff", "log"},
                         {"ASCENT", nullptr, "log"},   {"Burnout", "burnout", "data"},
                         {"Apogee", "apogee", "data"}, {"DROGUE", "drogue", "log"},
                         {"MAIN", "main", "log"},      {"Landing", "landing", "data"}};
  const Json& events = log["events"];
  ASSERT_EQ(events.size(), std::size(want)) << out.str();
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i]["name"].text, want[i].name);
    if (want[i].kind)
      EXPECT_EQ(events[i]["kind"].text, want[i].kind);
    else
      EXPECT_TRUE(events[i]["kind"].is_null());
    EXPECT_EQ(events[i]["source"].text, want[i].source);
    if (i > 0) EXPECT_GE(events[i]["t_s"].number, events[i - 1]["t_s"].number);
  }
  // Mean speeds over each phase: the drogue's from its state (the first row past the top)
  // to the main's; the main's from 150 m to where the altitude comes within 2 m of the
  // ground.
  expect_number(log["drogue_descent_mps"], 20.0, 0.3, "drogue");
  expect_number(log["main_descent_mps"], 5.0, 0.1, "main");
  const Json& d = (*doc)["differences"][0];
  EXPECT_TRUE(d["drogue_descent_mps"].is_null());
  EXPECT_TRUE(d["drogue_descent_pct"].is_null());
  expect_number(d["main_descent_mps"], log["main_descent_mps"].number - 6.0, 1e-6, "main diff");
  expect_number(d["main_descent_pct"], (log["main_descent_mps"].number - 6.0) / 6.0 * 100, 1e-4,
                "main pct");
}

// One flight: listed, and nothing to compare it with.
TEST(SummaryJson, OneFlightHasNoDifferences) {
  const std::string dir = test::fresh_dir();
  test::write_text(dir + "/one.prn", points(200, 4.0, 90, 30));
  std::ostringstream out, err;
  ASSERT_EQ(run_summary({dir + "/one.prn"}, out, err), 0) << err.str();
  const std::optional<Json> doc = parse_json(out.str());
  ASSERT_TRUE(doc) << out.str();
  EXPECT_EQ((*doc)["flights"].size(), 1u);
  EXPECT_EQ((*doc)["differences"].kind, Json::Kind::array);
  EXPECT_EQ((*doc)["differences"].size(), 0u);
}

}  // namespace
}  // namespace orvplot
