#include "zeniloft/core/motors/motor_delays.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zeniloft
