// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/altimeter_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orvplot/flight_stats.h"
#include "orvplot/log_columns.h"
#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/temp_files.h"

namespace orvplot {
namespace {

using test::apogee_of_rows;
using test::format;
using test::LogCase;
using test::rows;
using test::true_acceleration;
using test::true_altitude;
using test::true_velocity;
using test::untidy_logs;

using test::kFt;

TEST(AltimeterLog, ReadsEachUntidyFormat) {
  const double expected = apogee_of_rows();
  for (const LogCase& c : untidy_logs()) {
    SCOPED_TRACE(c.what);
    LogResult r = parse_altimeter_log(c.text, "flight.csv");
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    EXPECT_EQ(r.time_column, c.time_column);
    EXPECT_EQ(r.altitude_column, c.altitude_column);
    EXPECT_TRUE(r.confident);
    const FlightStats s = flight_stats(r.data);
    EXPECT_NEAR(s.apogee_m, expected, c.tolerance_m);
    EXPECT_NEAR(s.apogee_m, expected, 0.01 * expected);
    // Lift-off at the log's 0 (2 s into the millisecond one), the apogee 10.67 s after.
    EXPECT_NEAR(s.apogee_time_s, 10.67, 0.15);
    EXPECT_NEAR(r.data.t.front(), -2.0, 0.15);
    if (*c.warning) {
      bool found = false;
      for (const std::string& w : r.warnings)
        found = found || w.find(c.warning) != std::string::npos;
      EXPECT_TRUE(found) << "no warning says " << c.warning;
    }
    EXPECT_FALSE(r.filter.empty());
    EXPECT_EQ(r.header.size() >= 2, true);
    EXPECT_FALSE(r.first_rows.empty());
    EXPECT_LE(r.first_rows.size(), 10u);
  }
}

TEST(AltimeterLog, VelocityAndAccelerationConvertedWhenLogged) {
  const std::vector<LogCase> cases = untidy_logs();
  // Feet per second.
  LogResult ft = parse_altimeter_log(cases[0].text, "a.csv");
  ASSERT_EQ(ft.data.v.size(), ft.data.size());
  EXPECT_NEAR(*flight_stats(ft.data).max_velocity_mps, 90.0, 0.1);
  EXPECT_TRUE(ft.data.a.empty());
  // The Z axis carries gravity on the pad, so it is the rocket's; g to m/s^2.
  LogResult tab = parse_altimeter_log(cases[1].text, "b.txt");
  ASSERT_EQ(tab.data.a.size(), tab.data.size());
  EXPECT_NEAR(*flight_stats(tab.data).max_acceleration_mps2, 60.0 + 9.81, 0.1);
  // Exponent notation read whole.
  LogResult blanks = parse_altimeter_log(cases[2].text, "c.txt");
  EXPECT_NEAR(*flight_stats(blanks.data).max_velocity_mps, 90.0, 0.01);
  // No velocity column: nothing made up.
  LogResult none = parse_altimeter_log(cases[6].text, "d.csv");
  EXPECT_TRUE(none.data.v.empty());
  EXPECT_FALSE(flight_stats(none.data).max_velocity_mps.has_value());
}

TEST(AltimeterLog, SpikesAtTheEndDoNotMakeTheApogee) {
  // The last lines jump to ten times the altitude and back, as an ejection charge's
  // pressure pulse and a dying battery leave them; one spike sits near the apogee too.
  std::string text = "Time (s),Altitude (m)\n";
  text += rows(-2, 75, 20, [](int i, double t) {
    double h = true_altitude(t);
    if (i == 250) h *= 10;
    return format("%.2f,%.2f", t, h);
  });
  text += "75.05,4803.0\n75.10,4803.0\n75.15,0.00\n75.20,0.00\n";
  LogResult r = parse_altimeter_log(text, "spiky.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  const FlightStats s = flight_stats(r.data);
  EXPECT_NEAR(s.apogee_m, apogee_of_rows(), 1.0);
  EXPECT_NEAR(s.apogee_time_s, 10.67, 0.15);
  EXPECT_NE(r.filter.find("3 samples changed"), std::string::npos) << r.filter;
  EXPECT_NEAR(r.liftoff_s, 0.0, 0.15);
}

TEST(AltimeterLog, PadIsTheMedianBeforeLiftoffAndTimeStartsThere) {
  // 250 m above sea level with the noise of a baro sensor; lift-off 3 s into the log.
  std::string text = "t,alt(m)\n";
  text += rows(0, 25, 20, [](int i, double t) {
    const double noise = (i % 5 - 2) * 0.15;
    return format("%.2f,%.2f", t, 250 + noise + true_altitude(t - 3));
  });
  LogResult r = parse_altimeter_log(text, "pad.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_NEAR(r.pad_altitude_m, 250.0, 0.5);
  // Found within the time the rocket takes to climb out of the pad's noise.
  EXPECT_NEAR(r.liftoff_s, 3.0, 0.2);
  EXPECT_NEAR(r.data.t.front(), -3.0, 0.2);
  EXPECT_NEAR(r.data.h.front(), 0.0, 1.0);
  EXPECT_NEAR(flight_stats(r.data).apogee_m, apogee_of_rows(), 1.0);
}

TEST(AltimeterLog, LiftoffFromThrustWhenTheAltitudeLags) {
  // A baro altitude that trails the flight by half a second, and an accelerometer.
  std::string text = "Time,Altitude (m),Acceleration (m/s2)\n";
  text += rows(-2, 20, 50, [](int, double t) {
    return format("%.3f,%.2f,%.2f", t, true_altitude(t - 0.5),
                  t > 0 && t <= 1.5 ? 60.0 : (t <= 0 ? 0.0 : -9.81));
  });
  LogResult r = parse_altimeter_log(text, "accel.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_NEAR(r.liftoff_s, 0.0, 0.03);
  EXPECT_NE(r.liftoff.find("acceleration"), std::string::npos) << r.liftoff;
}

struct ErrorCase {
  const char* what;
  std::string text;
  ReadStatus status;
  std::size_t line;
  const char* says;
};

TEST(AltimeterLog, ErrorsNameTheFileTheLineAndWhy) {
  const std::string good_rows =
      rows(0, 2, 10, [](int, double t) { return format("%.2f,%.2f", t, 10 * t); });
  const std::vector<ErrorCase> cases = {
      {"no numbers", "a,b\nx,y\nz,w\n", ReadStatus::kNoData, 3, "no numeric column"},
      {"no time",
       "Altitude,Temp\n" +
           rows(0, 3, 10,
                [](int i, double) { return format("%d,%d", i < 15 ? i : 30 - i, i % 3); }),
       ReadStatus::kMalformed, 1, "no time column"},
      {"few rows", "Time,Alt\n0,1\n0.1,2\n0.2,3\n", ReadStatus::kNoData, 2, "at least 10"},
      {"rows without an altitude",
       "Time,Alt,Note\n" + rows(0, 1.1, 10,
                                [](int i, double t) {
                                  return i < 7 ? format("%.1f,%d,", t, i)
                                               : format("%.1f,,event", t);
                                }),
       ReadStatus::kNoData, 2, "5 rows from line 9 on hold no number in the time or altitude"},
      {"backwards", "Time,Alt\n" + good_rows + "1.5,3\n" + good_rows, ReadStatus::kMalformed, 23,
       "time goes backwards"},
      {"empty", "", ReadStatus::kEmpty, 0, "is empty"},
      {"blank lines only", "\n \n\t\n", ReadStatus::kEmpty, 0, "is empty"},
      {"long line", "Time,Alt\n" + std::string(70000, '1') + "\n", ReadStatus::kMalformed, 2,
       "too long"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    LogResult r = parse_altimeter_log(c.text, "bad.log");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.stop_line, c.line);
    EXPECT_NE(r.message.find("bad.log"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    if (c.line > 0) {
      EXPECT_NE(r.message.find(std::to_string(c.line)), std::string::npos) << r.message;
    }
  }
}

TEST(AltimeterLog, TheUsersChoiceOfColumnsAndUnit) {
  std::string text = "Time,Sensor A,Sensor B\n";
  text += rows(-2, 20, 20, [](int, double t) {
    return format("%.2f,%.2f,%.2f", t, 21.0 + t * 0.01, true_altitude(t) / kFt);
  });
  // Nothing says which is the altitude: a guess, and the window should ask.
  LogResult guess = parse_altimeter_log(text, "x.csv");
  EXPECT_FALSE(guess.confident);
  // By number and unit.
  LogResult by_number = parse_altimeter_log(text, "x.csv", {"1", "3", "ft"});
  ASSERT_EQ(by_number.status, ReadStatus::kOk) << by_number.message;
  EXPECT_EQ(by_number.altitude_column, "Sensor B");
  EXPECT_NEAR(flight_stats(by_number.data).apogee_m, apogee_of_rows(), 0.1);
  // By name, any letter case.
  LogResult by_name = parse_altimeter_log(text, "x.csv", {"", "sensor b", "FT"});
  ASSERT_EQ(by_name.status, ReadStatus::kOk) << by_name.message;
  EXPECT_EQ(by_name.altitude_column, "Sensor B");
  // A pressure named by the user's unit.
  std::string p = "Time,Sensor\n" + rows(-2, 20, 20, [](int, double t) {
                    return format("%.2f,%.2f", t, test::standard_pressure(true_altitude(t)) / 100);
                  });
  LogResult pressure = parse_altimeter_log(p, "p.csv", {"", "Sensor", "hPa"});
  ASSERT_EQ(pressure.status, ReadStatus::kOk) << pressure.message;
  EXPECT_NEAR(flight_stats(pressure.data).apogee_m, apogee_of_rows(), 0.3);
  // Columns that are not there.
  for (const LogChoice& bad : {LogChoice{"", "7", ""}, LogChoice{"Clock", "", ""},
                               LogChoice{"", "0", ""}, LogChoice{"", "Sensor B", "furlong"}}) {
    LogResult r = parse_altimeter_log(text, "x.csv", bad);
    EXPECT_EQ(r.status, ReadStatus::kMalformed);
    EXPECT_NE(r.message.find("x.csv"), std::string::npos) << r.message;
    EXPECT_TRUE(r.data.empty());
  }
}

TEST(AltimeterLog, WhatADialogShowsAndALogWithoutHeader) {
  LogResult tab = parse_altimeter_log(untidy_logs()[1].text, "fc.txt");
  ASSERT_EQ(tab.header.size(), 8u);
  EXPECT_EQ(tab.header[0], "Time (s)");
  EXPECT_EQ(tab.header[3], "Event");
  ASSERT_EQ(tab.first_rows.size(), 10u);
  ASSERT_EQ(tab.first_rows[0].size(), 8u);
  EXPECT_EQ(tab.first_rows[0][0], "-2.000");
  EXPECT_EQ(tab.first_rows[0][3], "");
  // Numbers only: the columns are a guess by their numbers, to be confirmed.
  const std::string bare =
      rows(-2, 20, 20, [](int, double t) { return format("%.2f %.2f", t, true_altitude(t)); });
  LogResult r = parse_altimeter_log(bare, "bare.txt");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_FALSE(r.confident);
  EXPECT_TRUE(r.header.empty());
  EXPECT_EQ(r.time_column, "column 1");
  EXPECT_EQ(r.altitude_column, "column 2");
  EXPECT_NEAR(flight_stats(r.data).apogee_m, apogee_of_rows(), 0.05);
}

TEST(AltimeterLog, HeaderKeyRemembersAHeaderNotItsData) {
  const std::string a =
      "Time,Alt\n" + rows(0, 2, 10, [](int, double t) { return format("%.1f,%.1f", t, t); });
  const std::string b =
      "time , alt\n" + rows(0, 3, 10, [](int, double t) { return format("%.1f,%.1f", t, 2 * t); });
  const std::string c =
      "Time,Alt,Vel\n" + rows(0, 2, 10, [](int, double t) { return format("%.1f,%.1f,0", t, t); });
  const std::string ka = parse_altimeter_log(a, "a").header_key;
  EXPECT_FALSE(ka.empty());
  EXPECT_EQ(ka, parse_altimeter_log(b, "b").header_key);
  EXPECT_NE(ka, parse_altimeter_log(c, "c").header_key);
}

TEST(AltimeterLog, FilesAreReadInPiecesAndReportedWhenMissing) {
  const std::string dir = test::fresh_dir();
  const std::string path = dir + "/flight.csv";
  const LogCase c = untidy_logs()[0];
  test::write_text(path, c.text);
  LogResult whole = read_altimeter_log(path);
  ASSERT_EQ(whole.status, ReadStatus::kOk) << whole.message;
  EXPECT_EQ(whole.data.h, parse_altimeter_log(c.text, "flight.csv").data.h);
  int calls = 0;
  LogResult stopped = read_altimeter_log(path, {}, [&](std::uint64_t done, std::uint64_t total) {
    ++calls;
    EXPECT_LE(done, total);
    return false;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stopped.status, ReadStatus::kStopped);
  LogResult missing = read_altimeter_log(dir + "/none.csv");
  EXPECT_EQ(missing.status, ReadStatus::kMissing);
  EXPECT_NE(missing.message.find("none.csv"), std::string::npos);
  LogResult directory = read_altimeter_log(dir);
  EXPECT_EQ(directory.status, ReadStatus::kUnreadable);
}

TEST(AltimeterLog, ALogLongerThanTheRoomIsThinnedAsRead) {
  // 1000 samples a second for 20 minutes: more rows than are held.
  const std::size_t n = kKeptPoints + kKeptPoints / 20;
  std::string text = "Time (s),Altitude (m)\n";
  text.reserve(n * 16);
  char buf[48];
  double top = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * 0.001 - 2.0;
    std::snprintf(buf, sizeof buf, "%.2f", true_altitude(t));
    top = std::max(top, std::stod(buf));
    text += format("%.3f,%s\n", t, buf);
  }
  LogResult r = parse_altimeter_log(text, "long.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_LE(r.data.size(), kKeptPoints);
  EXPECT_GE(r.data.size(), kKeptPoints / 10);
  EXPECT_EQ(r.data.points_in_file, n);
  EXPECT_TRUE(r.data.thinned());
  bool said = false;
  for (const std::string& w : r.warnings)
    said = said || w.find("thinned as read") != std::string::npos;
  EXPECT_TRUE(said);
  // The highest sample is one the thinning keeps.
  EXPECT_DOUBLE_EQ(flight_stats(r.data).apogee_m, top);
  EXPECT_NEAR(r.data.t.front(), -2.0, 0.1);
  EXPECT_NEAR(r.data.t.back(), static_cast<double>(n - 1) * 0.001 - 2.0, 0.1);
  for (std::size_t i = 1; i < r.data.size(); ++i) ASSERT_GT(r.data.t[i], r.data.t[i - 1]);
}

TEST(AltimeterLog, NoLiftoffInAQuietLogIsSaidNotInvented) {
  const std::string text = "Time,Alt (m)\n" + rows(0, 5, 10, [](int i, double t) {
                             return format("%.1f,%.1f", t, 100.0 + i % 3);
                           });
  LogResult r = parse_altimeter_log(text, "quiet.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_EQ(r.liftoff_s, 0.0);
  EXPECT_NE(r.liftoff.find("No lift-off"), std::string::npos);
  EXPECT_NEAR(flight_stats(r.data).apogee_m, 2.0, 1.0);
}

// The same flight in the shapes loggers and spreadsheets write that are not plain UTF-8
// lines from a small clock: each is read whole, to the same apogee.
TEST(AltimeterLog, LogsAsLoggersWriteThem) {
  const std::string plain = "Time (s),Altitude (m)\n" + rows(-2, 20, 20, [](int, double t) {
                              return format("%.2f,%.2f", t, true_altitude(t));
                            });
  std::string cr = plain;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  std::string preamble;
  for (int i = 0; i < 300; ++i) preamble += format("Setting %d: deploy main at %d ft\n", i, 500);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"UTF-16 LE", test::utf16(plain)},
      {"UTF-16 BE", test::utf16(plain, true)},
      {"UTF-16 LE, CR LF",
       test::utf16("Time (s)\tAltitude (m)\r\n" +
                   rows(
                       -2, 20, 20,
                       [](int, double t) { return format("%.2f\t%.2f", t, true_altitude(t)); },
                       "\r\n"))},
      {"CR only", cr},
      {"300 preamble lines", preamble + plain},
      {"epoch seconds", "timestamp,altitude_m\n" +
                            rows(-2, 20, 20,
                                 [](int, double t) {
                                   return format("%.2f,%.2f", 1714567890.0 + t, true_altitude(t));
                                 })},
      {"epoch milliseconds", "Time,Alt (m)\n" + rows(-2, 20, 20,
                                                     [](int, double t) {
                                                       return format(
                                                           "%lld,%.2f",
                                                           1714567890000LL + std::llround(t * 1000),
                                                           true_altitude(t));
                                                     })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogResult r = parse_altimeter_log(c.text, "logger.txt");
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    EXPECT_EQ(r.data.size(), 441u);
    const FlightStats s = flight_stats(r.data);
    EXPECT_NEAR(s.apogee_m, apogee_of_rows(), 0.05);
    EXPECT_NEAR(s.apogee_time_s, 10.67, 0.15);
    EXPECT_NEAR(r.data.t.front(), -2.0, 0.1);
  }
  // Lift-off is told in the log's own clock.
  LogResult epoch = parse_altimeter_log(cases[5].text, "logger.txt");
  EXPECT_NEAR(epoch.liftoff_s, 1714567890.0, 0.1);
  // A file read in pieces that split a UTF-16 character and a CR LF reads the same.
  const std::string dir = test::fresh_dir();
  test::write_text(dir + "/u.txt", cases[2].text);
  LogResult whole = read_altimeter_log(dir + "/u.txt");
  ASSERT_EQ(whole.status, ReadStatus::kOk) << whole.message;
  EXPECT_EQ(whole.data.h, parse_altimeter_log(cases[2].text, "u.txt").data.h);
}

TEST(AltimeterLog, RefusalsNameWhatWasFound) {
  const std::vector<ErrorCase> cases = {
      {"one time on every row",
       "Time (s),Altitude (m)\n" +
           rows(0, 3, 10, [](int i, double) { return format("12.5,%d", i); }),
       ReadStatus::kMalformed, 2, "same time (12.500"},
      {"only rows beyond any flight",
       "Time,Alt (m)\n" +
           rows(0, 3, 10,
                [](int i, double t) { return format("%.1f,%g", t, i % 2 ? 1e12 : 5e11); }),
       ReadStatus::kNoData, 2, "altitude beyond 10,000 km"},
      {"a long preamble and no rows", std::string(250 * 12, 'x').replace(0, 0, "") + "\n",
       ReadStatus::kNoData, 1, "no numeric column"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    LogResult r = parse_altimeter_log(c.text, "bad.log");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.stop_line, c.line);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_TRUE(r.data.empty());
  }
}

TEST(AltimeterLog, ATemperatureIsNeverTheTimeAPressureNeverAnAltitude) {
  const std::string text = test::pressure_board_log();
  // The temperature T falls as the rocket climbs: ts is the time, P a pressure in Pa.
  LogResult r = parse_altimeter_log(text, "board.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_EQ(r.time_column, "ts");
  EXPECT_EQ(r.altitude_column, "P");
  EXPECT_FALSE(r.confident);  // a column named like a time was passed over: ask
  EXPECT_NEAR(flight_stats(r.data).apogee_m, apogee_of_rows(), 0.3);
  // Named by the user without a unit: still converted.
  LogResult named = parse_altimeter_log(text, "board.csv", {"ts", "P", ""});
  ASSERT_EQ(named.status, ReadStatus::kOk) << named.message;
  EXPECT_NEAR(flight_stats(named.data).apogee_m, apogee_of_rows(), 0.3);
  // A column of pressures named like nothing, chosen by the user: converted, said so.
  std::string unnamed = text;
  unnamed.replace(0, unnamed.find('\n'), "ts,id,T,Sensor");
  LogResult by_values = parse_altimeter_log(unnamed, "board.csv", {"ts", "Sensor", ""});
  ASSERT_EQ(by_values.status, ReadStatus::kOk) << by_values.message;
  EXPECT_NEAR(flight_stats(by_values.data).apogee_m, apogee_of_rows(), 0.3);
  bool said = false;
  for (const std::string& w : by_values.warnings)
    said = said || w.find("values of a pressure in Pa") != std::string::npos;
  EXPECT_TRUE(said);
  // Read as metres only when the user says so, and then with a warning.
  LogResult metres = parse_altimeter_log(text, "board.csv", {"ts", "P", "m"});
  ASSERT_EQ(metres.status, ReadStatus::kOk) << metres.message;
  said = false;
  for (const std::string& w : metres.warnings)
    said = said || w.find("read as an altitude in m") != std::string::npos;
  EXPECT_TRUE(said);
  // Temperature names.
  for (const char* name : {"T (C)", "Temp", "temperature_F", "T[degC]"})
    EXPECT_EQ(column_meaning(name).quantity, LogQuantity::kTemperature) << name;
}

TEST(AltimeterLog, NamesPeopleUseAndEvents) {
  struct Case {
    const char* name;
    LogQuantity quantity;
    double to_si;
  } names[] = {
      {"ts", LogQuantity::kTime, 0},           {"vz(ft/s)", LogQuantity::kVelocity, kFt},
      {"vz(m/s)", LogQuantity::kVelocity, 1},  {"v (m/s)", LogQuantity::kVelocity, 1},
      {"Voltage (V)", LogQuantity::kOther, 0}, {"P", LogQuantity::kPressure, 0},
      {"events", LogQuantity::kEvent, 0},      {"state_name", LogQuantity::kEvent, 0},
  };
  for (const Case& c : names) {
    SCOPED_TRACE(c.name);
    const ColumnMeaning m = column_meaning(c.name);
    EXPECT_EQ(m.quantity, c.quantity);
    if (c.to_si > 0) {
      ASSERT_TRUE(m.to_si.has_value());
      EXPECT_DOUBLE_EQ(*m.to_si, c.to_si);
    }
  }
  // A state column repeats its state on every row: each change is one event; an event
  // column is mostly empty; a text now and then in an unnamed column is an event too.
  const std::string states =
      "ts,alt(m),vz(ft/s),state_name\n" + rows(-2, 20, 20, [](int, double t) {
        const char* state = t < 0 ? "PAD" : t < 1.5 ? "BOOST" : t < 10.67 ? "COAST" : "DROGUE";
        return format("%.2f,%.2f,%.2f,%s", t, true_altitude(t), true_velocity(t) / kFt, state);
      });
  LogResult r = parse_altimeter_log(states, "states.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  EXPECT_EQ(r.time_column, "ts");
  EXPECT_NEAR(*flight_stats(r.data).max_velocity_mps, 90.0, 0.1);
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].name, "PAD");
  EXPECT_EQ(r.events[2].name, "COAST");
  EXPECT_NEAR(r.events[2].t_s, 1.5, 0.06);
  EXPECT_EQ(r.events[3].name, "DROGUE");
  const std::string drogue =
      "Time,Altitude (m),\n" + rows(-2, 20, 20, [](int i, double t) {
        return format("%.2f,%.2f,%s", t, true_altitude(t), i == 254 ? "\"Drogue\x1b[2J\"" : "");
      });
  LogResult d = parse_altimeter_log(drogue, "drogue.csv");
  ASSERT_EQ(d.status, ReadStatus::kOk) << d.message;
  ASSERT_EQ(d.events.size(), 1u);
  EXPECT_EQ(d.events[0].name, "Drogue?[2J");
  EXPECT_NEAR(d.events[0].t_s, 10.7 - d.liftoff_s, 1e-9);
}

TEST(AltimeterLog, FiguresOfTheAscentFromDataAFlightCanProduce) {
  // Junk written after landing: a velocity of 7215 m/s and an altitude of 10,700 m.
  std::string junk =
      "Time (s),Altitude (m),Velocity (m/s),Acceleration (m/s2)\n" +
      rows(-2, 80, 20, [](int, double t) {
        // The ejection charge's shock at the top, far above the boost.
        const double a = std::fabs(t - 10.70) < 0.01 ? 257.6 : true_acceleration(t);
        return format("%.2f,%.2f,%.2f,%.2f", t, true_altitude(t), true_velocity(t), a);
      });
  junk += "80.05,10700.0,7215.0,3.0\n80.10,0.0,0.0,-9.81\n";
  LogResult r = parse_altimeter_log(junk, "junk.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  const FlightStats s = flight_stats(r.data);
  EXPECT_NEAR(*s.max_velocity_mps, 90.0, 0.1);
  EXPECT_NEAR(*s.max_acceleration_mps2, 60.0, 0.1);
  EXPECT_NEAR(s.apogee_m, apogee_of_rows(), 0.05);
  bool said = false;
  for (const std::string& w : r.warnings)
    said = said || w.find("1 row was dropped, the first at line 1643") != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(r.warnings);
  EXPECT_EQ(r.data.points_in_file + 1, 1643u);
}

// A barometric log at 100 samples a second whose altitude sits on a plateau at the top and
// jumps for a tenth of a second when the ejection charge fires, with the sensor's noise:
// the apogee is the plateau's (within 1 %), the raw peak is kept apart.
TEST(AltimeterLog, AnEjectionPulseAtTheTopIsNoApogee) {
  struct Case {
    double plateau_m, pulse_m, pulse_s, rate;
  } cases[] = {{3150, 63, 0.1, 100}, {480, 40, 0.2, 50}, {1200, 25, 0.05, 200}, {900, 30, 0.3, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plateau_m);
    std::string text = "Time (s),Pressure (Pa)\n";
    unsigned seed = 7;
    text += rows(-2, 40, c.rate, [&](int, double t) {
      seed = seed * 1103515245u + 12345u;
      const double noise = ((seed >> 16) % 1000 / 1000.0 - 0.5) * 1.0;
      // A climb to the plateau by 15 s, 10 s on it, a charge at 20 s, then a descent.
      double h = t <= 0 ? 0 : t < 15 ? c.plateau_m * (1 - (15 - t) * (15 - t) / 225) : c.plateau_m;
      if (t > 25) h = std::max(0.0, c.plateau_m - 8 * (t - 25));
      if (t >= 20 && t < 20 + c.pulse_s) h += c.pulse_m;
      return format("%.3f,%.1f", t, test::standard_pressure(200 + h + noise));
    });
    LogResult r = parse_altimeter_log(text, "baro.csv");
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    const double apogee = flight_stats(r.data).apogee_m;
    EXPECT_NEAR(apogee, c.plateau_m, 0.01 * c.plateau_m);
    EXPECT_NEAR(r.raw_apogee_m, c.plateau_m + c.pulse_m, 2.0);
  }
}

// A fast accelerometer with a clock of its own beside the altimeter's: 4.5 s of boost at
// 200 samples a second in as many rows as the altimeter's 60 s at 20 a second.
TEST(AltimeterLog, EachColumnAgainstItsOwnClock) {
  std::string text = "Time (s),Altitude (m),Time-Axial Accel (Gs),Axial Accel (Gs)\n";
  for (int i = 0; i <= 1200; ++i) {
    const double t = -2 + i / 20.0;
    std::string accel = ",";
    if (i < 900) {
      const double ta = -0.5 + i / 200.0;
      accel = format("%.3f,%.3f", ta, ta > 0 && ta <= 1.5 ? 1 + 60 / 9.80665 : ta <= 0 ? 1 : 0);
    }
    text += format("%.2f,%.2f,%s\n", t, true_altitude(t), accel.c_str());
  }
  LogResult r = parse_altimeter_log(text, "two_clocks.csv");
  ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
  ASSERT_EQ(r.data.a.size(), r.data.size());
  // The boost lasts its 1.5 s on the plot, not 15.
  double first = NAN, last = NAN;
  for (std::size_t i = 0; i < r.data.size(); ++i)
    if (r.data.a[i] > 30) {
      if (std::isnan(first)) first = r.data.t[i];
      last = r.data.t[i];
    }
  EXPECT_NEAR(first, 0.0, 0.06);
  EXPECT_NEAR(last, 1.5, 0.06);
  EXPECT_NEAR(*flight_stats(r.data).max_acceleration_mps2, 60.0 + 9.80665, 0.1);
  // Past the accelerometer's last sample there is nothing to draw.
  EXPECT_TRUE(std::isnan(r.data.a.back()));
}

}  // namespace
}  // namespace orvplot
