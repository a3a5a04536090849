// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/recovery_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/files.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"

namespace zeniloft {
namespace {

// Checks how recovery settings are read from typed values and how they are kept as ZNR text beside
// a simulation. The value parsers turn a number with a unit into SI or nothing. dual_recovery
// supplies one filled Recovery, which is encoded, compared with the exact text and decoded again.
// Damaged text, oversized files and unreadable paths must all end in a Recovery that is not
// active(), so callers have one condition to test.
TEST(RecoveryValues, UnitsAreConvertedToSi) {
  struct Case {
    const char* text;
    std::optional<double> (*parse)(std::string_view);
    std::optional<double> expected;
  };
  // Case and a blank before the unit do not matter, and a bare number is taken as SI already. 18
  // km/h is 18000 / 3600 = 5 m/s, and 10 kn is 18520 / 3600 = 5.1444 m/s. A missing number, an
  // unknown unit or leftover text gives nullopt, not a partial value.
  const Case cases[] = {
      {"0.45m", parse_length, 0.45},
      {"45 cm", parse_length, 0.45},
      {"450mm", parse_length, 0.45},
      {"18in", parse_length, 18 * 0.0254},
      {"500 FT", parse_length, 152.4},
      {"0.45", parse_length, 0.45},
      {"5m/s", parse_speed, 5.0},
      {"18 km/h", parse_speed, 5.0},
      {"10mph", parse_speed, 4.4704},
      {"10kn", parse_speed, 5.144444444444445},
      {"4", parse_speed, 4.0},
      {"5s", parse_seconds, 5.0},
      {"5", parse_seconds, 5.0},
      {"", parse_length, std::nullopt},
      {"m", parse_length, std::nullopt},
      {"0.45 yd", parse_length, std::nullopt},
      {"0.45m,2", parse_length, std::nullopt},
      {"5 m/h", parse_speed, std::nullopt},
      {"abc", parse_seconds, std::nullopt},
      {"1.2.3m", parse_length, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = c.parse(c.text);
    // Must stop the test on a mismatch, because the next line dereferences expected whenever got
    // holds a value.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) EXPECT_NEAR(*got, *c.expected, 1e-12);
  }
}

// The case of the extension decides, not that of the base name: without an extension even "rocket"
// gets an upper-case .ZNR.
TEST(RecoveryFile, NameFollowsTheSimulationsCase) {
  EXPECT_EQ(recovery_file_name("ROCKET.ZNL"), "ROCKET.ZNR");
  EXPECT_EQ(recovery_file_name("rocket.znl"), "rocket.znr");
  EXPECT_EQ(recovery_file_name("rocket"), "rocket.ZNR");
}

Recovery dual_recovery() {
  Recovery r;
  // The order is kind, diameter, length, width, cd. A streamer leaves the diameter at 0, and the
  // parachute below leaves length and width at 0.
  r.device = Device{DeviceKind::streamer, 0.0, 1.2, 0.08, 0.4};
  r.deploy = Deploy::ejection;
  r.delay = 6.0;
  r.main = Device{DeviceKind::parachute, 0.9, 0.0, 0.0, 1.5};
  r.main_at = 150.0;
  r.wind = 4.5;
  return r;
}

std::string text_of(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(RecoveryFile, WrittenAndReadBack) {
  const Recovery r = dual_recovery();
  const std::string text = text_of(encode_recovery(r));
  // Only keys that fit the device kind are written, so the streamer has no diameter_m line. The
  // keys and their order are part of the format checked here.
  EXPECT_EQ(text,
            "ZNR 1\ndevice=streamer\nlength_m=1.2\nwidth_m=0.08\ncd=0.4\ndeploy=ejection\n"
            "delay_s=6\nmain_diameter_m=0.9\nmain_cd=1.5\nmain_at_m=150\nwind_mps=4.5\n");
  const Recovery back = decode_recovery(text);
  EXPECT_EQ(back.device.kind, DeviceKind::streamer);
  // Compared exactly, since the shortened decimal text has to read back as the same double.
  EXPECT_EQ(back.device.length, 1.2);
  EXPECT_EQ(back.device.width, 0.08);
  EXPECT_EQ(back.device.cd, 0.4);
  EXPECT_EQ(back.deploy, Deploy::ejection);
  EXPECT_EQ(back.delay, 6.0);
  EXPECT_EQ(back.main.kind, DeviceKind::parachute);
  EXPECT_EQ(back.main.diameter, 0.9);
  EXPECT_EQ(back.main_at, 150.0);
  EXPECT_EQ(back.wind, 4.5);
  EXPECT_EQ(text_of(encode_recovery(Recovery{})), "ZNR 1\ndevice=none\n");
}

TEST(RecoveryFile, ReadLeniently) {
  const std::string good = "ZNR 1\ndevice=parachute\ndiameter_m=0.45\ncd=1.5\ndeploy=apogee\n";
  EXPECT_TRUE(decode_recovery(good).active());
  EXPECT_TRUE(decode_recovery("ZNR 1\r\ndevice=parachute\r\ndiameter_m=0.45\r\ncd=1.5\r\n"
                              "deploy=apogee\r\nlater=1\r\n")
                  .active())
      << "CR LF and a key it does not know";
  // Each entry spoils one thing in the good text, such as the version, a number, a sign or a
  // keyword. The last one gives a main diameter without the main_cd and main_at_m that belong to
  // it, which makes the whole recovery inactive.
  const char* bad[] = {
      "",
      "ZNR 2\ndevice=parachute\ndiameter_m=0.45\ncd=1.5\ndeploy=apogee\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=big\ncd=1.5\ndeploy=apogee\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=-0.45\ncd=1.5\ndeploy=apogee\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=0.45\ncd=1.5\ndeploy=sometime\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=0.45\ncd=nan\ndeploy=apogee\n",
      "ZNR 1\ndevice=balloon\ndiameter_m=0.45\ncd=1.5\ndeploy=apogee\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=0.45\ncd=1.5\ndeploy=apogee\njunk\n",
      "ZNR 1\ndevice=parachute\ndiameter_m=0.45\ncd=1.5\ndeploy=apogee\nmain_diameter_m=0.9\n",
  };
  for (const char* text : bad) EXPECT_FALSE(decode_recovery(text).active()) << text;

  const std::string dir = test::fresh_dir("recovery_file");
  EXPECT_FALSE(read_recovery_file(dir + "/none.ZNR").active());
  { std::ofstream(dir + "/big.ZNR") << good << std::string(kRecoveryFileMaxBytes, '\n'); }
  // The file begins with the good text but is longer than kRecoveryFileMaxBytes by the length of
  // that text, so it is turned down.
  EXPECT_FALSE(read_recovery_file(dir + "/big.ZNR").active());
  EXPECT_FALSE(read_recovery_file(dir).active()) << "a folder";
  common::write_file_atomic(dir + "/R.ZNR", encode_recovery(dual_recovery()));
  EXPECT_EQ(read_recovery_file(dir + "/R.ZNR").main_at, 150.0);
}

}  // namespace
}  // namespace zeniloft
