// SPDX-License-Identifier: GPL-3.0-or-later
// The flight events and descent rates: named by a log's event or state column, found in
// the data where it names none (noisy baro altitudes included), and left out where the
// data does not show them clearly.
#include "orvplot/flight_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "log_fixtures.h"
#include "orvplot/altimeter_log.h"
#include "orvplot/flight_stats.h"

namespace orvplot {
namespace {

using test::format;

// A flight: 60 m/s^2 for 1.5 s, a coast to 480.3 m at 10.67 s, then a descent under a
// drogue (0: none) down to the main's altitude, under the main to the ground, and a rest
// there. Without either device the rocket falls freely.
struct Profile {
  double drogue_mps = 20, main_mps = 5, main_at_m = 150, rest_s = 5;
  bool free_fall = false;

  static constexpr double kTop = 480.34, kTopTime = 1.5 + 90 / 9.81;
  double main_time() const { return kTopTime + (kTop - main_at_m) / drogue_mps; }
  double touchdown() const {
    if (free_fall) return kTopTime + std::sqrt(2 * kTop / 9.81);
    if (drogue_mps == 0) return kTopTime + kTop / main_mps;
    return main_time() + main_at_m / main_mps;
  }
  double altitude(double t) const {
    if (t <= kTopTime) return test::true_altitude(t);
    const double tc = t - kTopTime;
    double h;
    if (free_fall)
      h = kTop - 0.5 * 9.81 * tc * tc;
    else if (drogue_mps == 0)
      h = kTop - main_mps * tc;
    else if (t <= main_time())
      h = kTop - drogue_mps * tc;
    else
      h = main_at_m - main_mps * (t - main_time());
    return std::max(0.0, h);
  }
};

// The profile as an altimeter's CSV at 20 samples a second from 2 s before lift-off,
// its altitudes with a baro sensor's noise (0.4 m), with an event column when `events`
// gives the row's text.
std::string csv_log(const Profile& p, double noise_m = 0.4,
                    const std::function<std::string(double)>& events = {}) {
  std::mt19937 random(27);
  std::normal_distribution<double> noise(0.0, noise_m);
  std::string text = events ? "Time (s),Altitude (m),Event\n" : "Time (s),Altitude (m)\n";
  text += test::rows(-2, p.touchdown() + p.rest_s, 20, [&](int, double t) {
    const double h = p.altitude(t) + (noise_m > 0 ? noise(random) : 0.0);
    return events ? format("%.2f,%.2f,%s", t, h, events(t).c_str()) : format("%.2f,%.2f", t, h);
  });
  return text;
}

struct Read {
  LogResult log;
  FlightEvents events;
};

Read read(const std::string& text) {
  Read r{parse_altimeter_log(text, "flight.csv"), {}};
  EXPECT_EQ(r.log.status, ReadStatus::kOk) << r.log.message;
  r.events = find_flight_events(r.log.data, r.log.events);
  return r;
}

// The time of an event in the log's own clock, or NaN when it is not there.
double time_of(const Read& r, FlightEventKind kind) {
  const FlightEvent* e = r.events.find(kind);
  return e ? e->t_s + r.log.liftoff_s : NAN;
}

TEST(FlightEvents, WhatALogsOwnEventNames) {
  const std::pair<const char*, std::optional<FlightEventKind>> rows[] = {
      {"APOGEE", FlightEventKind::kApogee},
      {"Apogee detected", FlightEventKind::kApogee},
      {"Drogue", FlightEventKind::kDrogue},
      {"DROGUE_FIRED", FlightEventKind::kDrogue},
      {"Main", FlightEventKind::kMain},
      {"main deploy", FlightEventKind::kMain},
      {"Liftoff", FlightEventKind::kLiftoff},
      {"Lift-off", FlightEventKind::kLiftoff},
      {"LAUNCH", FlightEventKind::kLiftoff},
      {"BOOST", FlightEventKind::kLiftoff},
      {"Burnout", FlightEventKind::kBurnout},
      {"burn out", FlightEventKind::kBurnout},
      {"COAST", FlightEventKind::kBurnout},
      {"LANDED", FlightEventKind::kLanding},
      {"Touch down", FlightEventKind::kLanding},
      {"PAD", std::nullopt},
      {"ARMED", std::nullopt},
      {"Descent", std::nullopt},
      {"remain", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, kind] : rows) EXPECT_EQ(event_kind_of(name), kind) << name;
}

TEST(FlightEvents, FoundInANoisyLogWithoutAnEventColumn) {
  const Profile p;
  const Read r = read(csv_log(p));
  // Lift-off where the reader put time 0 (the noise moves it by a few samples).
  ASSERT_NE(r.events.find(FlightEventKind::kLiftoff), nullptr);
  EXPECT_EQ(r.events.find(FlightEventKind::kLiftoff)->t_s, 0.0);
  EXPECT_NEAR(r.log.liftoff_s, 0.0, 0.3);
  EXPECT_NEAR(time_of(r, FlightEventKind::kBurnout), 1.5, 0.2);
  // The top is flat to within the noise for a good half second.
  EXPECT_NEAR(time_of(r, FlightEventKind::kApogee), Profile::kTopTime, 0.5);
  EXPECT_NEAR(time_of(r, FlightEventKind::kMain), p.main_time(), 0.5);
  // The altitude comes within a couple of metres of the ground some 0.4 s before.
  EXPECT_NEAR(time_of(r, FlightEventKind::kLanding), p.touchdown(), 0.6);
  // A drogue opening at the apogee leaves no mark of its own.
  EXPECT_EQ(r.events.find(FlightEventKind::kDrogue), nullptr);
  for (const FlightEvent& e : r.events.events) EXPECT_FALSE(e.from_log);
  ASSERT_TRUE(r.events.drogue_descent_mps);
  EXPECT_NEAR(*r.events.drogue_descent_mps, 20.0, 0.3);
  ASSERT_TRUE(r.events.main_descent_mps);
  EXPECT_NEAR(*r.events.main_descent_mps, 5.0, 0.3);
  for (std::size_t i = 1; i < r.events.events.size(); ++i)
    EXPECT_LE(r.events.events[i - 1].t_s, r.events.events[i].t_s);
  // The comparison's figures are these.
  const FlightStats s = flight_stats(r.log.data, r.log.events);
  EXPECT_EQ(s.drogue_descent_mps, r.events.drogue_descent_mps);
  EXPECT_EQ(s.main_descent_mps, r.events.main_descent_mps);
}

TEST(FlightEvents, ReadFromTheLogsEventColumnWhereItNamesThem) {
  // The flight computer fired the main at 27.0 s and says so; it names no burnout, which
  // the data still shows.
  const Profile p;
  const Read r = read(csv_log(p, 0.4, [&](double t) -> std::string {
    if (t < 0) return "PAD";
    if (t < 10.7) return "BOOST";
    if (t < 27.0) return "Drogue";
    if (t < p.touchdown() + 1) return "Main";
    return "Landed";
  }));
  const double liftoff = r.log.liftoff_s;
  const FlightEvent* main = r.events.find(FlightEventKind::kMain);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->from_log);
  EXPECT_NEAR(main->t_s + liftoff, 27.0, 0.051);
  EXPECT_TRUE(r.events.find(FlightEventKind::kDrogue)->from_log);
  EXPECT_NEAR(time_of(r, FlightEventKind::kDrogue), 10.7, 0.051);
  EXPECT_NEAR(time_of(r, FlightEventKind::kLanding), p.touchdown() + 1, 0.051);
  EXPECT_TRUE(r.events.find(FlightEventKind::kLiftoff)->from_log);  // BOOST began
  EXPECT_FALSE(r.events.find(FlightEventKind::kBurnout)->from_log);
  EXPECT_NEAR(time_of(r, FlightEventKind::kBurnout), 1.5, 0.2);
  // Mean speeds over each phase: from the drogue at 10.7 s, just past the apogee, to the
  // main at 27.0 s; from there to the log's landing.
  const double h_drogue = p.altitude(10.7), h_main = p.altitude(27.0);
  ASSERT_TRUE(r.events.drogue_descent_mps);
  EXPECT_NEAR(*r.events.drogue_descent_mps, (h_drogue - h_main) / (27.0 - 10.7), 0.2);
  ASSERT_TRUE(r.events.main_descent_mps);
  EXPECT_NEAR(*r.events.main_descent_mps, h_main / (p.touchdown() + 1 - 27.0), 0.2);
}

TEST(FlightEvents, OneSteadyDescentIsUnderTheMain) {
  Profile p;
  p.drogue_mps = 0;
  p.main_mps = 8;
  const Read r = read(csv_log(p));
  EXPECT_EQ(r.events.find(FlightEventKind::kDrogue), nullptr);
  EXPECT_EQ(r.events.find(FlightEventKind::kMain), nullptr);  // no time to mark
  EXPECT_FALSE(r.events.drogue_descent_mps);
  ASSERT_TRUE(r.events.main_descent_mps);
  EXPECT_NEAR(*r.events.main_descent_mps, 8.0, 0.2);
  EXPECT_NEAR(time_of(r, FlightEventKind::kLanding), p.touchdown(), 0.6);
}

TEST(FlightEvents, NothingGuessedWhereTheDataDoesNotShowIt) {
  {
    // No recovery at all: a fall that speeds up all the way is no steady descent.
    Profile p;
    p.free_fall = true;
    const Read r = read(csv_log(p));
    EXPECT_EQ(r.events.find(FlightEventKind::kMain), nullptr);
    EXPECT_FALSE(r.events.drogue_descent_mps);
    EXPECT_FALSE(r.events.main_descent_mps);
  }
  {
    // A log that stops under the main at 100 m: no landing; the rates it shows stay.
    Profile p;
    p.rest_s = -(100 / p.main_mps);
    const Read r = read(csv_log(p));
    EXPECT_EQ(r.events.find(FlightEventKind::kLanding), nullptr);
    EXPECT_NEAR(time_of(r, FlightEventKind::kMain), p.main_time(), 0.5);
  }
  {
    // Two rates too close to tell apart (20 and 16 m/s): no main.
    Profile p;
    p.main_mps = 16;
    const Read r = read(csv_log(p));
    EXPECT_EQ(r.events.find(FlightEventKind::kMain), nullptr);
    EXPECT_FALSE(r.events.drogue_descent_mps);
  }
  {
    // A hop that never gets going: no boost, no burnout.
    const Read r =
        read("Time (s),Altitude (m)\n" + test::rows(-2, 12, 20, [](int, double t) {
               return format("%.2f,%.2f", t, t <= 0 ? 0.0 : std::max(0.0, 30 * std::sin(t / 4)));
             }));
    EXPECT_EQ(r.events.find(FlightEventKind::kBurnout), nullptr);
  }
  EXPECT_TRUE(find_flight_events(FlightData{}).events.empty());
}

TEST(FlightEvents, APredictionsDescentFromItsCurve) {
  // A data-point file that stops at the apogee (as today's do) has no descent rates; one
  // that goes on to the landing under a chute gives its rate the same way.
  auto prediction = [](double end) {
    FlightData d;
    const Profile p = [] {
      Profile q;
      q.drogue_mps = 0;
      q.main_mps = 6;
      return q;
    }();
    for (double t = 0; t <= end + 1e-9; t += 0.05) {
      d.t.push_back(t);
      d.h.push_back(p.altitude(t));
      d.v.push_back(test::true_velocity(t));
    }
    return d;
  };
  const FlightEvents to_apogee = find_flight_events(prediction(Profile::kTopTime));
  EXPECT_FALSE(to_apogee.main_descent_mps);
  EXPECT_FALSE(to_apogee.drogue_descent_mps);
  EXPECT_EQ(to_apogee.find(FlightEventKind::kLanding), nullptr);

  const double touchdown = Profile::kTopTime + Profile::kTop / 6;
  const FlightEvents landed = find_flight_events(prediction(touchdown));
  ASSERT_TRUE(landed.main_descent_mps);
  EXPECT_NEAR(*landed.main_descent_mps, 6.0, 0.01);
  ASSERT_NE(landed.find(FlightEventKind::kLanding), nullptr);
  EXPECT_NEAR(landed.find(FlightEventKind::kLanding)->t_s, touchdown, 0.1);  // 0.5 m up
  EXPECT_NEAR(landed.find(FlightEventKind::kBurnout)->t_s, 1.5, 0.051);
}

}  // namespace
}  // namespace orvplot
