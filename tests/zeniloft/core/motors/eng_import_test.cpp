// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/eng_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {
namespace {

const std::string kHeader = "C6 18 70 3-5-7 0.0108 0.0240 Estes\n";
const std::string kCurve = "0.1 10\n0.5 12\n1.0 0\n";

bool has_note(const ImportedMotor& m, const std::string& part, int line = 0) {
  for (const EngNote& n : m.repairs) {
    if (n.text.find(part) != std::string::npos && (line == 0 || n.line == line)) return true;
  }
  return false;
}

// Collects all repairs and the refusal as text, so that a failed check shows what the importer
// decided.
std::string notes_of(const ImportedMotor& m) {
  std::string s;
  for (const EngNote& n : m.repairs) s += std::to_string(n.line) + ": " + n.text + "\n";
  if (!m.ok) s += "refused " + std::to_string(m.refusal.line) + ": " + m.refusal.text + "\n";
  return s;
}

TEST(EngImport, PlainEntryCarriesEveryField) {
  const EngImport r = import_eng_text("; Estes C6\n; Black Powder motor\n" + kHeader + kCurve);
  ASSERT_EQ(r.motors.size(), 1u);
  const ImportedMotor& m = r.motors[0];
  ASSERT_TRUE(m.ok) << notes_of(m);
  EXPECT_TRUE(m.repairs.empty()) << notes_of(m);
  EXPECT_EQ(m.rec.name, "C6");
  EXPECT_EQ(m.rec.mfg, "Estes");
  EXPECT_EQ(m.rec.dia_mm, 18.0f);
  EXPECT_EQ(m.rec.len_mm, 70.0f);
  EXPECT_EQ(m.rec.delays, (std::array<int16_t, 5>{3, 5, 7, 0, 0}));
  EXPECT_FLOAT_EQ(m.rec.prop_weight, 0.0108f);
  EXPECT_FLOAT_EQ(m.rec.total_weight, 0.0240f);
  EXPECT_EQ(m.rec.plugged, "");
  // Comment lines ahead of the header are joined with single blanks. The description below takes
  // its BP from the words "Black Powder" in here.
  EXPECT_EQ(m.rec.comments, "Estes C6 Black Powder motor");
  // Samples start at element 1, so the first data line of the file is not at element 0.
  EXPECT_EQ(m.rec.curve_time[1], 0.1f);
  EXPECT_EQ(m.rec.curve_thrust[2], 12.0f);
  EXPECT_EQ(m.rec.curve_time[3], 1.0f);
  EXPECT_EQ(m.rec.curve_thrust[3], 0.0f);
  EXPECT_EQ(motor_description(m.rec, measure_system_of(3)), "18x70mm, BP, 3-5-7 delays");
  EXPECT_EQ(motor_line(m.rec), "EST  C6        ");
}

TEST(EngImport, SeveralEntriesWithCommentsAndBlankLines) {
  // The second entry mixes in what real files hold: CR LF line ends, a comment after the header
  // fields, numbers without a leading zero and P in place of delays. The comment lines between the
  // curves must neither end up as stray data nor spoil the first entry.
  const std::string text = "; first\n\n" + kHeader + kCurve +
                           "\n; second\n;\nH-117 29 124 P .09 .18 AT ; trailing\r\n" +
                           "0.05 120\r\n1.5 110\r\n1.6 0\r\n";
  const EngImport r = import_eng_text(text);
  ASSERT_EQ(r.motors.size(), 2u);
  ASSERT_TRUE(r.motors[1].ok) << notes_of(r.motors[1]);
  EXPECT_EQ(r.motors[1].rec.name, "H-117");
  EXPECT_EQ(r.motors[1].rec.mfg, "AeroTech");
  EXPECT_EQ(r.motors[1].rec.plugged, "plugged");
  EXPECT_EQ(manufacturer_abbreviation(r.motors[1].rec.mfg), "AT ");
  EXPECT_TRUE(r.stray.empty());
}

TEST(EngImport, Repairs) {
  const struct {
    const char* name;
    std::string text;
    const char* note;
    int line;
  } cases[] = {
      {"zero sample at time 0", kHeader + "0 0\n" + kCurve, "dropped the zero sample at time 0", 2},
      {"thrust at time 0", kHeader + "0 5\n" + kCurve, "thrust sample at time 0", 2},
      {"two samples at one time", kHeader + "0.1 10\n0.5 12\n0.5 8\n1.0 0\n", "repeats that time",
       4},
      {"three samples at one time", kHeader + "0.1 10\n0.5 12\n0.5 9\n0.5 8\n1.0 0\n",
       "repeats that time", 5},
      {"vertical drop at burnout", kHeader + "0.1 10\n0.5 12\n0.5 0\n", "repeats that time", 4},
      {"negative thrust", kHeader + "0.1 10\n0.5 12\n0.9 -0.01\n1.0 0\n", "negative thrust", 4},
      {"no end sample", kHeader + "0.1 10\n0.5 12\n", "added a zero-thrust end sample", 3},
      {"zero inside the burn", kHeader + "0.1 10\n0.3 0\n0.5 12\n1.0 0\n", "raised 1 zero-thrust",
       3},
      {"masses swapped", "C6 18 70 3 0.024 0.0108 Estes\n" + kCurve, "taken as swapped", 1},
      {"plugged and commas", "C6 18 70 5,8,NE,11-P 0.0108 0.024 Estes\n" + kCurve,
       "ignored the delay \"NE\"", 1},
      {"too many delays", "C6 18 70 15-14-13-12-11-10-9-8-7-6-5 0.0108 0.024 Estes\n" + kCurve,
       "kept 5 of the 11", 1},
      {"long name", "ABCDEFGHIJKL 18 70 3 0.0108 0.024 Estes\n" + kCurve,
       "shortened to \"ABCDEFGHIJ\"", 1},
      {"impulse before the class", "139-G107-WH_DT-12A 29 120 12 0.06 0.13 CTI\n" + kCurve,
       "to \"G107-WH_DT\"", 1},
      {"impulse before the class", "139-G107-WH_DT-12A 29 120 12 0.06 0.13 CTI\n" + kCurve,
       "to \"G107-WH_DT\"", 1},
      {"negative size", "C6 -18 70 3 0.0108 0.024 Estes\n" + kCurve, "stored as unknown", 1},
  };
  for (const auto& c : cases) {
    const EngImport r = import_eng_text(c.text);
    // The loop body indexes motors[0], so the test has to stop here if the text gave no entry.
    ASSERT_EQ(r.motors.size(), 1u) << c.name;
    const ImportedMotor& m = r.motors[0];
    EXPECT_TRUE(m.ok) << c.name << "\n" << notes_of(m);
    EXPECT_TRUE(has_note(m, c.note, c.line)) << c.name << "\n" << notes_of(m);
    // Whatever was mended, the record draws and flies: rising times from above 0,
    // thrust up to a zero end sample, and the file's impulse within 0.5 %.
    const CurveFigures f = curve_figures(m.rec.curve_time, m.rec.curve_thrust);
    // Element 1 is checked against 0 here, which is why the loop below can start at 2 and compare
    // each time with the one before it.
    EXPECT_GT(m.rec.curve_time[1], 0.0f) << c.name;
    for (int j = 2; j <= f.curve_count; ++j)
      EXPECT_GT(m.rec.curve_time[j], m.rec.curve_time[j - 1]) << c.name;
    // The tolerance scales with the motor. kCurve has 0.5 + 4.4 + 3.0 = 7.9 Ns by trapezoids from
    // the origin, so a repair of it may move the impulse by about 0.04 Ns.
    EXPECT_NEAR(f.impulse_total_ns, m.file_impulse, 0.005 * m.file_impulse) << c.name;
  }
}

TEST(EngImport, RepairedFieldValues) {
  // Returns a copy, so the motor outlives the temporary import result, and at(0) throws instead of
  // reading past an empty list.
  auto one = [](const std::string& text) { return import_eng_text(text).motors.at(0); };
  // Commas and dashes both separate delays. NE is dropped without leaving a gap, and P goes to the
  // plugged field instead of the delays.
  EXPECT_EQ(one("C6 18 70 5,8,NE,11-P 0.0108 0.024 Estes\n" + kCurve).rec.delays,
            (std::array<int16_t, 5>{5, 8, 11, 0, 0}));
  EXPECT_EQ(one("C6 18 70 5,8,NE,11-P 0.0108 0.024 Estes\n" + kCurve).rec.plugged, "plugged");
  // A record has room for five delays, so five of the eleven are picked across the range with both
  // ends kept. Positions 0, 3, 5, 8 and 10 give 15, 12, 10, 7 and 5.
  EXPECT_EQ(one("C6 18 70 15-14-13-12-11-10-9-8-7-6-5 0.0108 0.024 Estes\n" + kCurve).rec.delays,
            (std::array<int16_t, 5>{15, 12, 10, 7, 5}));
  // A loaded motor cannot weigh less than its propellant, so the larger mass becomes total_weight
  // whatever the order in the header.
  const ImportedMotor swapped = one("C6 18 70 3 0.024 0.0108 Estes\n" + kCurve);
  EXPECT_FLOAT_EQ(swapped.rec.total_weight, 0.024f);
  EXPECT_FLOAT_EQ(swapped.rec.prop_weight, 0.0108f);
  const ImportedMotor negative = one(kHeader + "0.1 10\n0.5 12\n0.9 -0.01\n1.0 0\n");
  EXPECT_EQ(negative.rec.curve_time[3], 0.9f);  // the clamped sample is the new burnout
  EXPECT_EQ(negative.rec.curve_thrust[3], 0.0f);
  // Zero stands for an unknown size, and motor_description then shows "No dims". A bad size is
  // therefore mended, while a bad mass refuses the motor.
  EXPECT_EQ(one("C6 -18 70 3 0.0108 0.024 Estes\n" + kCurve).rec.dia_mm, 0.0f);
}

TEST(EngImport, Refusals) {
  const struct {
    const char* name;
    std::string text;
    const char* reason;
    int line;
  } cases[] = {
      {"short header", "C6 18 70 3 Estes\n" + kCurve, "header needs 7 fields", 1},
      {"diameter text", "C6 eighteen 70 3 0.0108 0.024 Estes\n" + kCurve,
       "diameter is not a number", 1},
      {"three numbers", kHeader + "0.1 10 3\n", "data line must hold a time and a thrust", 2},
      {"text thrust", kHeader + "0.1 ten\n", "data line must hold a time and a thrust", 2},
      {"infinite thrust", kHeader + "0.1 inf\n", "data line must hold a time and a thrust", 2},
      {"time goes back", kHeader + "0.5 10\n0.4 12\n1.0 0\n", "time goes back", 3},
      {"negative time", kHeader + "-0.1 10\n1.0 0\n", "negative time", 2},
      {"header alone", kHeader, "no thrust samples", 1},
      {"no thrust", kHeader + "0.1 0\n0.2 0\n", "the curve has no thrust", 1},
      {"no loaded mass", "C6 18 70 3 0.0108 0 Estes\n" + kCurve, "loaded mass", 1},
      {"negative propellant", "C6 18 70 3 -0.01 0.024 Estes\n" + kCurve, "propellant mass", 1},
      {"mass beyond a real", "C6 18 70 3 0.01 1e300 Estes\n" + kCurve, "loaded mass", 1},
      {"time beyond a real", kHeader + "0.1 10\n1e300 0\n", "32-bit real", 1},
      {"samples too close", kHeader + "1000 10\n1000.00001 12\n1001 0\n", "too close", 1},
      {"repair moves the impulse", kHeader + "0.0002 100\n", "total impulse", 1},
  };
  for (const auto& c : cases) {
    const EngImport r = import_eng_text(c.text);
    ASSERT_EQ(r.motors.size(), 1u) << c.name;
    const ImportedMotor& m = r.motors[0];
    EXPECT_FALSE(m.ok) << c.name;
    EXPECT_NE(m.refusal.text.find(c.reason), std::string::npos) << c.name << "\n" << notes_of(m);
    EXPECT_EQ(m.refusal.line, c.line) << c.name << "\n" << notes_of(m);
  }
}

TEST(EngImport, MalformedEntryDoesNotStopTheNext) {
  const EngImport r =
      import_eng_text("0.1 10\n0.2 0\nC6 18 70 3 Estes\n0.1 10\n1 0\n" + kHeader + kCurve);
  // Both data lines ahead of the first header give a single stray entry, at the first of them. The
  // two samples after the short header belong to the refused motor, so they do not count as stray.
  ASSERT_EQ(r.stray.size(), 1u);
  EXPECT_EQ(r.stray[0].line, 1);
  ASSERT_EQ(r.motors.size(), 2u);
  EXPECT_FALSE(r.motors[0].ok);
  EXPECT_TRUE(r.motors[1].ok);
}

TEST(EngImport, ManufacturerNames) {
  // Each code is expanded to a full name and that name abbreviated again, so the two tables have
  // to agree. AT-RMS must not be caught by the shorter AT, and an unknown maker falls back on its
  // first three letters.
  const struct {
    const char* code;
    const char* abbreviation;
  } cases[] = {{"A", "AT "},
               {"AT", "AT "},
               {"Aerotech/RCS", "AT "},
               {"AT-RMS", "RMS"},
               {"CTI", "CES"},
               {"Estes", "EST"},
               {"E", "EST"},
               {"HT", "HYP"},
               {"KBA", "KOS"},
               {"QUEST", "QST"},
               {"Apogee", "APO"},
               {"RV", "RV "},
               {"Rocketvision", "RV "},
               {"Loki", "LOK"},
               {"Zzyzx_Motors", "ZZY"}};
  for (const auto& c : cases) {
    const std::string name = manufacturer_full_name(c.code);
    // The record's mfg field holds 15 bytes, and a longer name would be cut when it is encoded.
    EXPECT_LE(name.size(), 15u) << c.code;
    EXPECT_EQ(manufacturer_abbreviation(name), c.abbreviation) << c.code << " -> " << name;
  }
  // Header fields are split at blanks, so a maker's name of two words is written with an
  // underscore, which becomes a blank again.
  EXPECT_EQ(manufacturer_full_name("Zzyzx_Motors"), "Zzyzx Motors");
}

TEST(EngImport, LongCurveIsReducedKeepingPeakBurnoutAndImpulse) {
  // A smooth rise, a peak at sample 23 and a long tail: 120 samples.
  std::string text = kHeader;
  double peak_time = 0.0;
  for (int i = 1; i <= 120; ++i) {
    const double t = 0.01 * i;
    // The rise reaches 44 at sample 22 and the tail stays below 50, so 61.5 is the only peak. It
    // is exact in a float, which allows the exact comparison of max_thrust_n below.
    const double f = i < 23 ? 2.0 * i : i == 23 ? 61.5 : 40.0 + 10.0 * std::sin(0.3 * i) - 0.2 * i;
    if (i == 23) peak_time = t;
    text += std::to_string(t) + " " + std::to_string(f) + "\n";
  }
  text += "1.25 0\n";
  const ImportedMotor m = import_eng_text(text).motors.at(0);
  ASSERT_TRUE(m.ok) << notes_of(m);
  EXPECT_TRUE(has_note(m, "reduced the curve from 120 to 19"));
  const CurveFigures f = curve_figures(m.rec.curve_time, m.rec.curve_thrust);
  // The 19 samples kept and the zero end sample at 1.25 s fill elements 1 to 20, the last of the
  // curve arrays.
  EXPECT_EQ(f.curve_count, 20);
  EXPECT_EQ(f.burn_time_s, 1.25f);
  EXPECT_EQ(f.max_thrust_n, 61.5f);
  bool peak_kept = false;
  // The record stores times as 32-bit floats, so the double has to be narrowed before the two can
  // be equal.
  for (int j = 1; j <= 20; ++j) peak_kept |= m.rec.curve_time[j] == static_cast<float>(peak_time);
  EXPECT_TRUE(peak_kept);
  EXPECT_NEAR(f.impulse_total_ns, m.file_impulse, 0.005 * m.file_impulse);
}

TEST(EngImport, GarbageNeitherHangsNorCrashes) {
  std::string junk;
  // 7919 is odd, so each run of 256 steps yields every byte value once, NUL and line ends
  // included.
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919) % 256);
  // Adds very long lines, numbers beyond the range of a double, and points and signs without
  // digits.
  junk +=
      std::string(100000, '9') + "\n" + std::string(50000, '-') + "\n;\n1e999 1e999\n. .\n- +\n";
  const EngImport r = import_eng_text(junk);
  for (const ImportedMotor& m : r.motors) {
    // Whether any entry is accepted does not matter here, but one that is must have a curve whose
    // figures can be computed.
    if (m.ok) {
      EXPECT_NO_THROW(curve_figures(m.rec.curve_time, m.rec.curve_thrust));
    }
  }
}

}  // namespace
}  // namespace zeniloft
