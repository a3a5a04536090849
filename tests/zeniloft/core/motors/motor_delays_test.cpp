// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_delays.h"

#include <gtest/gtest.h>

#include <array>

namespace zeniloft {
namespace {

TEST(MotorDelays, EveryWayOfWritingThem) {
  const struct {
    const char* text;
    std::vector<int> seconds;
    bool plugged;
    std::vector<std::string> bad;
  } cases[] = {
      {"3-5-7", {3, 5, 7}, false, {}},
      {"5,8,11", {5, 8, 11}, false, {}},
      {"3 5\t7", {3, 5, 7}, false, {}},
      {"P", {}, true, {}},
      {"4-7-p", {4, 7}, true, {}},
      {"Plugged", {}, true, {}},
      {"", {}, false, {}},
      {"--3,,", {3}, false, {}},
      {"3-x-40000-5s", {3}, false, {"x", "40000", "5s"}},
      {"0", {0}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DelayList d = parse_delays(c.text);
    EXPECT_EQ(d.seconds, c.seconds);
    EXPECT_EQ(d.plugged, c.plugged);
    EXPECT_EQ(d.bad, c.bad);
  }
}

// Written back as the .eng header and the motor form write them, or without the
// plugged mark as the curve description shows them.
TEST(MotorDelays, WrittenBack) {
  const struct {
    std::array<int16_t, 5> delays;
    const char* plugged;
    const char *marked, *plain;
  } cases[] = {
      {{3, 5, 7, 0, 0}, "", "3-5-7", "3-5-7"},  {{4, 0, 6, 0, 0}, "", "4-6", "4-6"},
      {{0, 0, 0, 0, 0}, " PLUGGED ", "P", "0"}, {{4, 7, 0, 0, 0}, "plugged", "4-7-P", "4-7"},
      {{0, 0, 0, 0, 0}, "", "0", "0"},
  };
  for (const auto& c : cases) {
    MotorRecord rec;
    rec.delays = c.delays;
    rec.plugged = c.plugged;
    EXPECT_EQ(delays_text(rec, true), c.marked);
    EXPECT_EQ(delays_text(rec, false), c.plain);
    // What the text says comes back as it was.
    const DelayList d = parse_delays(c.marked);
    EXPECT_EQ(d.plugged, is_plugged(rec)) << c.marked;
  }
}

}  // namespace
}  // namespace zeniloft
