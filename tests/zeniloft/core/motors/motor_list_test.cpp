// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_list.h"

#include <gtest/gtest.h>

#include "tests/zeniloft/core/motors/motor_test_support.h"

namespace zeniloft {
namespace {

using test::make_motor;

// Checks the fixed-width lines of the motor list: how a maker's name becomes three characters and
// how a designation is put into a line and taken out again. Known makers match without regard to
// case or padding, and AT-RMS has its own code beside AeroTech. Other names give their first three
// letters in upper case, filled with blanks, so "X" becomes "X" and two blanks.
TEST(MotorList, ManufacturerAbbreviations) {
  const struct {
    const char* mfg;
    const char* abbreviation;
  } cases[] = {
      {"Estes          ", "EST"},
      {"aerotech", "AT "},
      {"AT-RMS", "RMS"},
      {"AT-Hybrid", "ATH"},
      {"Rocketflight", "RFT"},
      {"FSI", "FSI"},
      {"FSI Inc", "FSI"},
      {"Ace Aero", "ACE"},
      {"US Rockets", "USR"},
      {"Xylo", "XYL"},
      {"X", "X  "},
      {"", "   "},
      {"quest", "QST"},
      {"Cesaroni", "CES"},
      {"Kosdon-AeroTech", "KOS"},
      {"Vulcan", "VUL"},
      {"Energon", "ENG"},
      {"Enerjet", "EJT"},
      {"Hypertek", "HYP"},
      {"Synerjet", "SYN"},
      {"Apogee", "APO"},
      {"MRC", "MRC"},
      {"APS", "APS"},
      {"Plasmatron", "PLA"},
      {"Centuri", "CEN"},
      {"NCR", "NCR"},
      {"ncr  x", "NCR"},
      {"AEROTECH", "AT "},
      {"At-rms", "RMS"},
      {"Aerospace", "AER"},
  };
  for (const auto& c : cases) EXPECT_EQ(manufacturer_abbreviation(c.mfg), c.abbreviation) << c.mfg;
}

TEST(MotorList, LineAndDesignationRule) {
  const std::string line = motor_line(make_motor("G40-10W", "AeroTech"));
  // Three characters of maker, two blanks and ten of name make 15, so the designation starts at
  // offset 5.
  EXPECT_EQ(line, "AT   G40-10W   ");
  EXPECT_EQ(line.size(), 15u);
  EXPECT_EQ(line_designation(line), "G40-10W");
  // Ten characters come back whole; a name stored with leading blanks keeps them in
  // the line but not in its designation.
  EXPECT_EQ(line_designation(motor_line(make_motor("K1100T-LWX", "AeroTech"))), "K1100T-LWX");
  EXPECT_EQ(motor_line(make_motor(" C6-5", "Estes")), "EST   C6-5     ");
  EXPECT_EQ(line_designation("EST  C6-5     "), "C6-5");
  // A line that ends before the designation gives an empty string.
  EXPECT_EQ(line_designation("EST"), "");
}

}  // namespace
}  // namespace zeniloft
