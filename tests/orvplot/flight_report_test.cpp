// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvplot {
namespace {

// A prediction to `top` metres at 5 s, with a burn that ends at 1 s (the mass stops
// falling), stopping at apogee as today's data-point files do; with `landing` it goes
// on down: a fall at 20 m/s to a quarter of the apogee, then 5 m/s to the ground.
FlightData prediction(double top, bool landing) {
  FlightData d;
  d.title = "TWOSTAGE.ZNL - club field, calm";
  d.step = 0.01;
  d.units = 0;
  auto push = [&d](double t, double h, double v, double a, double m) {
    d.t.push_back(t);
    d.h.push_back(h);
    d.v.push_back(v);
    d.a.push_back(a);
    d.m.push_back(m);
  };
  for (int i = 0; i <= 500; ++i) {
    const double t = 0.01 * i, u = (t - 5.0) / 5.0;
    push(t, top * (1 - u * u), -2 * top * u / 5.0, t < 1.0 ? 50.0 : -2 * top / 25.0,
         t < 1.0 ? 1.0 - 0.1 * t : 0.9);
  }
  if (landing) {
    double t = 5.0, h = top;
    while (h > 0.25 * top) push(t += 0.01, h -= 0.2, -20, 0, 0.9);
    while (h > 0) push(t += 0.01, h = std::max(0.0, h - 0.05), -5, 0, 0.9);
  }
  d.points_in_file = d.t.size();
  return d;
}

FlightSet make_set() {
  return FlightSet([](const std::string& title, const std::string& file) {
    const std::size_t dash = title.find(" - ");
    return title.empty() ? file : title.substr(0, dash);
  });
}

// The heading's and each figure's line as the page prints them.
std::vector<std::vector<std::string>> table_of(const FlightSet& set, const SimulationFacts& facts,
                                               UnitSystem units = UnitSystem::kMetric) {
  return report_table(flight_report(set, facts, "2026-12-18"), units);
}

// The prediction's and the flight's names, "|" between them.
std::string r_names(const FlightSet& set) {
  const FlightReportData r = flight_report(set, {}, "");
  return r.predicted_name + "|" + r.flown_name;
}

TEST(FlightReport, SimulationFileIsTheTitlesBaseName) {
  const std::pair<const char*, const char*> cases[] = {
      {"TWOSTAGE.ZNL - comments", "TWOSTAGE.ZNL"},
      {"alpha.znl - ", "alpha.znl"},
      {"../../etc/x.ZNL - a path in a title", "x.ZNL"},
      {"C:\\sims\\B.ZNL - ", "B.ZNL"},
      {"just a title", ""},
      {".ZNL - ", ""},
      {"", ""},
  };
  for (const auto& [title, file] : cases) EXPECT_EQ(simulation_file_of(title), file) << title;
}

// The descent's figures are the flight's events': the rate under each device and the
// landing's time, by hand on a prediction that falls at 20 m/s to a quarter of its apogee
// and at 5 m/s from there to the ground.
TEST(FlightReport, DescentFiguresAreTheFlightsEvents) {
  FlightSet set = make_set();
  set.set_data(set.open("/f/ZLOUTPUT.PRN", "ZLOUTPUT.PRN"), prediction(300, true));
  const auto t = table_of(set, {});
  ASSERT_EQ(t[5][0], "Descent under drogue (m/s)");
  ASSERT_EQ(t[6][0], "Descent under main (m/s)");
  ASSERT_EQ(t[7][0], "Total time (s)");
  EXPECT_NEAR(std::stod(t[5][1]), 20.0, 0.2);
  EXPECT_NEAR(std::stod(t[6][1]), 5.0, 0.05);
  // 225 m at 20 m/s, then 75 m at 5 m/s: on the ground 26.25 s after the apogee (the
  // landing is the first sample near the ground, within a step or two at 5 m/s).
  EXPECT_NEAR(std::stod(t[7][1]), 5.0 + 11.25 + 15.0, 0.15);

  FlightSet at_apogee = make_set();
  at_apogee.set_data(at_apogee.open("/f/Z.PRN", "Z.PRN"), prediction(300, false));
  const auto a = table_of(at_apogee, {});
  for (int i = 5; i <= 7; ++i) EXPECT_EQ(a[i][1], "-") << a[i][0];
}

// The table: the prediction against the flight, a dash for what the files do not give.
TEST(FlightReport, TablePutsThePredictionBesideTheFlight) {
  FlightSet set = make_set();
  set.set_data(set.open("/f/ZLOUTPUT.PRN", "ZLOUTPUT.PRN"), prediction(300, false));
  FlightData log = prediction(270, true);
  log.title.clear();
  log.m.clear();
  const std::size_t l = set.add(FlightKind::kLog, "/f/flight.csv", "flight.csv");
  set.set_data(l, log);
  set.at(l).name = "flight.csv";
  set.at(l).markers.push_back({MarkerKind::kEvent, 700, "Main"});
  set.name_flights();

  SimulationFacts facts;
  facts.motors = {"1 x D12-3", "1 x C6-7"};
  facts.fitted_cd = 0.61;
  facts.fitted_burn = 2;
  const FlightReportData r = flight_report(set, facts, "2026-12-18");
  EXPECT_EQ(r_names(set), "TWOSTAGE.ZNL|flight.csv");
  EXPECT_EQ(r.simulation, "TWOSTAGE.ZNL");
  EXPECT_EQ(r.comments, "club field, calm");
  EXPECT_EQ(r.motors, facts.motors);
  EXPECT_EQ(r.fitted_cd, 0.61);
  EXPECT_EQ(r.files, (std::vector<std::string>{"/f/ZLOUTPUT.PRN", "/f/flight.csv"}));
  EXPECT_EQ(r.date, "2026-12-18");

  const auto table = report_table(r, UnitSystem::kMetric);
  const std::vector<std::vector<std::string>> expected = {
      {"", "Prediction", "Flight", "Difference"},
      {"Apogee (m)", "300.0", "270.0", "-30.0 (-10.0 %)"},
      {"Time to apogee (s)", "5.00", "5.00", "0.00 (0.0 %)"},
      {"Max velocity (m/s)", "120.0", "108.0", "-12.0 (-10.0 %)"},
      {"Max acceleration (m/s²)", "50.0", "50.0", "0.0 (0.0 %)"},
      {"Descent under drogue (m/s)", "-", "", "-"},
      {"Descent under main (m/s)", "-", "5.0", "-"},
      {"Total time (s)", "-", "", "-"},
      {"Drift (m)", "-", "-", "-"},
  };
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i == 5) {  // the log's own "Main" event ends the drogue's stretch
      EXPECT_NEAR(std::stod(table[i][2]), 20.0, 0.5);
      EXPECT_EQ(table[i][3], "-");
      continue;
    }
    if (i == 7) {
      // 202.5 m at 20 m/s, then 67.5 m at 5 m/s to the ground.
      EXPECT_NEAR(std::stod(table[i][2]), 5.0 + 202.5 / 20 + 67.5 / 5, 0.15);
      EXPECT_EQ(table[i][3], "-");
      continue;
    }
    EXPECT_EQ(table[i], expected[i]) << "line " << i;
  }

  // The events of both flights, the log's own among them, in each flight's order.
  std::vector<std::string> events;
  for (const ReportEvent& e : r.events) events.push_back(e.name + "@" + e.flight);
  EXPECT_NE(std::find(events.begin(), events.end(), "Apogee@prediction"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Burnout@prediction"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Main@flight"), events.end());
  for (const ReportEvent& e : r.events)
    if (e.name == "Apogee" && e.flight == "prediction") {
      EXPECT_NEAR(e.t_s, 5.0, 1e-9);
      EXPECT_EQ(report_event_text(e, UnitSystem::kImperial),
                "Apogee  5.00 s  984.3 ft  (prediction)");
    }
}

// A report of a log alone, or of a prediction alone, leaves the other side's column
// empty rather than inventing one; a marker past a flight's data is left out.
TEST(FlightReport, OneSideOnlyLeavesTheOtherEmpty) {
  FlightSet only_log = make_set();
  const std::size_t l = only_log.add(FlightKind::kLog, "/f/log.csv", "log.csv");
  only_log.set_data(l, prediction(100, true));
  only_log.at(l).markers.push_back({MarkerKind::kEvent, 1u << 30, "Stale"});
  const auto t = table_of(only_log, {});
  EXPECT_EQ(r_names(only_log), "|log.csv");
  for (std::size_t i = 1; i < t.size(); ++i) {
    EXPECT_EQ(t[i][1], "-") << t[i][0];
    EXPECT_EQ(t[i][3], "-") << t[i][0];
  }
  EXPECT_EQ(t[1][2], "100.0");
  for (const ReportEvent& e : flight_report(only_log, {}, "").events) EXPECT_NE(e.name, "Stale");

  FlightSet only_sim = make_set();
  only_sim.set_data(only_sim.open("/f/Z.PRN", "Z.PRN"), prediction(100, false));
  const auto s = table_of(only_sim, {});
  EXPECT_EQ(r_names(only_sim), "Z.PRN|");
  EXPECT_EQ(s[1][1], "100.0");
  EXPECT_EQ(s[1][2], "-");
}

}  // namespace
}  // namespace orvplot
