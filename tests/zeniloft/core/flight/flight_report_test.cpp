// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/flight_report.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "tests/zeniloft/core/flight/engine_fixtures.h"

namespace zeniloft {
namespace {

using test::prepared;

// Graph scaling divides by the largest drag of the first pass, so a maximum of zero must make
// graph_scales throw a RuntimeError numbered 11.
TEST(FlightGraph, ZeroFirstPassMaximumIsDivisionByZero) {
  State s = prepared(5.0f, -5.0f, 1);
  s.max_drag_n = 0.0f;
  try {
    graph_scales(s);
    FAIL() << "no fault";
  } catch (const common::RuntimeError& e) {
    EXPECT_EQ(e.number(), 11);
  }
}

}  // namespace
}  // namespace zeniloft
