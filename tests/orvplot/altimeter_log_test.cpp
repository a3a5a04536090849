#include "orvplot/altimeter_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orvplot/flight_stats.h"
#include "tests/orvplot/log_fixtures.h"
#include "tests/orvplot/temp_files.h"

namespace orvplot {
namespace {

using test::format;
using test::rows;
using test::true_acceleration;
using test::true_altitude;
using test::true_velocity;

constexpr double kFt = 0.3048;

// The highest altitude the rows hold at 20 samples a second from -2 s to 20 s.
double apogee_of_rows(double rate = 20.0) {
  double top = 0;
  for (int i = 0; i <= static_cast<int>(22 * rate); ++i)
    top = std::max(top, true_altitude(-2 + i / rate));
  return top;
}

struct LogCase {
  const char* what;
  std::string text;
  const char* time_column;
  const char* altitude_column;
  const char* warning;  // a part of one warning, "" for none expected
  double tolerance_m;   // of the apogee against what the rows say
};

std::vector<LogCase> untidy_logs() {
  std::vector<LogCase> cases;
  // A comma-separated export in feet above ground, velocity in ft/s, and text.
  cases.push_back({"csv in feet AGL",
                   "Time (s),Altitude (Ft-AGL),Velocity (ft/s),Temperature (F),Voltage (V)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f,%.1f,71.2,8.91", t, true_altitude(t) / kFt,
                                            true_velocity(t) / kFt);
                            }),
                   "Time (s)", "Altitude (Ft-AGL)", "", 0.1});
  // A flight computer's tab-separated log: two clocks under one name, a pressure
  // before the altitude, an event column between the numbers, three axes.
  cases.push_back({"tab flight computer",
                   "Time (s)\tPressure (Pa)\tAltitude (m)\tEvent\tTime (s)\tAccel X (g)\tAccel Y "
                   "(g)\tAccel Z (g)\n" +
                       rows(-2, 20, 20,
                            [](int i, double t) {
                              const char* event = i == 40 ? "LAUNCH" : i == 253 ? "APOGEE" : "";
                              return format("%.3f\t%.1f\t%.2f\t%s\t%.3f\t%.3f\t%.3f\t%.3f", t,
                                            test::standard_pressure(300 + true_altitude(t)),
                                            true_altitude(t), event, t + 0.004, 0.01, -0.02,
                                            t <= 0             ? 1.0
                                            : t <= test::kBurn ? 1.0 + test::kBoost / 9.81
                                                               : 0.0);
                            }),
                   "Time (s) (column 1)", "Altitude (m)", "", 0.05});
  // A "#" header over blank-separated columns, padded, with exponents; no time unit.
  cases.push_back({"hash header, blanks, metres",
                   "# time   alt[m]      vel[m/s]\n" + rows(-2, 20, 20,
                                                            [](int, double t) {
                                                              return format("%8.3f %10.3f %14.5E",
                                                                            t, true_altitude(t),
                                                                            true_velocity(t));
                                                            }),
                   "time", "alt[m]", "", 0.05});
  // Pressure alone, in pascals by name, semicolons, decimal commas, milliseconds.
  cases.push_back(
      {"pressure in Pa, semicolons",
       "Time (ms);Pressure (Pa);Temperature (C)\n" +
           rows(-2, 20, 20,
                [](int, double t) {
                  std::string p = format("%.1f", test::standard_pressure(120 + true_altitude(t)));
                  std::replace(p.begin(), p.end(), '.', ',');
                  return format("%d;%s;21,5", static_cast<int>(std::lround(t * 1000)), p.c_str());
                }),
       "Time (ms)", "Pressure (Pa)", "standard atmosphere", 0.2});
  // Pressure in hectopascals, recognised by its size.
  cases.push_back(
      {"pressure in hPa by size",
       "time,baro\n" + rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.3f", t,
                                            test::standard_pressure(1600 + true_altitude(t)) / 100);
                            }),
       "time", "baro", "hPa assumed", 0.2});
  // Kilopascals by name.
  cases.push_back({"pressure in kPa",
                   "Time(s), Pressure(kPa)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f, %.4f", t,
                                            test::standard_pressure(true_altitude(t)) / 1000);
                            }),
                   "Time(s)", "Pressure(kPa)", "", 0.2});
  // No unit named: metres, and said so.
  cases.push_back(
      {"no unit",
       "time,altitude\n" +
           rows(-2, 20, 20, [](int, double t) { return format("%.2f,%.2f", t, true_altitude(t)); }),
       "time", "altitude", "metres assumed", 0.05});
  // A height above ground is preferred to altitudes above sea level.
  cases.push_back({"height over sea level",
                   "Time,GPS Altitude (m),Altitude MSL (m),Height AGL (m)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f,%.2f,%.2f", t, 1510 + true_altitude(t) * 1.1,
                                            1500 + true_altitude(t), true_altitude(t));
                            }),
                   "Time", "Height AGL (m)", "", 0.05});
  // Above sea level only: the pad is subtracted.
  cases.push_back({"sea level in feet",
                   "Time (s),Altitude MSL (ft)\n" +
                       rows(-2, 20, 20,
                            [](int, double t) {
                              return format("%.2f,%.1f", t, (1219.2 + true_altitude(t)) / kFt);
                            }),
                   "Time (s)", "Altitude MSL (ft)", "above sea level", 0.1});
  // Ragged rows (short and long), quoted events holding the separator, CR LF, and a
  // preamble before the header.
  cases.push_back({"ragged, quoted, preamble",
                   "Flight 12\r\nDate: 2026-05-01\r\n\r\nTime,Alt (m),Note,Vel (m/s)\r\n" +
                       rows(
                           -2, 20, 20,
                           [](int i, double t) {
                             if (i % 17 == 3) return format("%.2f,%.2f", t, true_altitude(t));
                             if (i % 23 == 5)
                               return format("%.2f,%.2f,\"Apogee, deploy\",%.2f,1,2,3", t,
                                             true_altitude(t), true_velocity(t));
                             return format("%.2f,%.2f,,%.2f", t, true_altitude(t),
                                           true_velocity(t));
                           },
                           "\r\n"),
                   "Time", "Alt (m)", "", 0.05});
  // Times starting at zero, and the clock in milliseconds without a bracket.
  cases.push_back({"time from zero in millis",
                   "timeMillis,altitude_m\n" +
                       rows(0, 22, 20,
                            [](int, double t) {
                              return format("%d,%.2f", static_cast<int>(std::lround(t * 1000)),
                                            true_altitude(t - 2));
                            }),
                   "timeMillis", "altitude_m", "", 0.05});
  return cases;
}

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

}  // namespace
}  // namespace orvplot
