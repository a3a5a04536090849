// SPDX-License-Identifier: GPL-3.0-or-later
// A log whose first row has empty fields, as a logger writes it before it has every
// value (no altitude yet, a velocity not yet known): the header above it still names
// the columns, and a row without an altitude is skipped with a warning, never taken for
// the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvplot/altimeter_log.h"
#include "tests/orvplot/log_fixtures.h"

namespace orvplot {
namespace {

using test::format;
using test::rows;

bool has_warning(const LogResult& r, const std::string& part) {
  for (const std::string& w : r.warnings)
    if (w.find(part) != std::string::npos) return true;
  return false;
}

TEST(LogFirstRow, EmptyFieldsInTheFirstRowLeaveTheHeaderInCharge) {
  const std::string header = "Time (s),Altitude (m),Velocity (m/s)";
  const std::string flight = rows(-2, 20, 20, [](int, double t) {
    return format("%.2f,%.2f,%.2f", t, test::true_altitude(t), test::true_velocity(t));
  });
  const struct {
    const char* what;
    std::string text;
    const char* skipped;  // part of the skipped-rows warning, "" for none
  } cases[] = {
      {"no altitude and no velocity yet", header + "\n-2.05,,\n" + flight, "line 2"},
      {"no altitude yet", header + "\n-2.05,,0.00\n" + flight, "line 2"},
      {"no time yet", header + "\n,0.00,0.00\n" + flight, "line 2"},
      {"nothing yet", header + "\n,,\n" + flight, "line 2"},
      {"two such rows", header + "\n-2.10,,\n-2.05,,\n" + flight, "2 rows were skipped"},
      {"no velocity yet", header + "\n-2.05,0.00,\n" + flight, ""},
      {"semicolons and decimal commas",
       "Time (s);Altitude (m)\n-2,05;;\n" + rows(-2, 20, 20,
                                                 [](int, double t) {
                                                   std::string line = format(
                                                       "%.2f;%.2f", t, test::true_altitude(t));
                                                   for (char& c : line)
                                                     if (c == '.') c = ',';
                                                   return line;
                                                 }),
       "line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LogResult r = parse_altimeter_log(c.text, "first.csv");
    ASSERT_EQ(r.status, ReadStatus::kOk) << r.message;
    ASSERT_GE(r.header.size(), 2u);
    EXPECT_EQ(r.header[0], c.text.substr(0, c.text.find_first_of(",;")));
    EXPECT_EQ(r.time_column, r.header[0]);
    EXPECT_EQ(r.altitude_column, r.header[1]);
    EXPECT_TRUE(r.confident);
    EXPECT_FALSE(has_warning(r, "No column is named")) << r.warnings.front();
    EXPECT_NEAR(*std::max_element(r.data.h.begin(), r.data.h.end()), test::apogee_of_rows(), 0.05);
    if (*c.skipped) {
      EXPECT_TRUE(has_warning(r, c.skipped)) << (r.warnings.empty() ? "" : r.warnings.front());
    } else {
      EXPECT_FALSE(has_warning(r, "skipped"));
    }
  }
}

}  // namespace
}  // namespace orvplot
