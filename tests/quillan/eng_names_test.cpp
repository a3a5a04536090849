// SPDX-License-Identifier: GPL-3.0-or-later
// The words of an exported .eng header and the file name it is offered under: the
// header is split at blanks, so no word may hold a blank or the comment mark, and a
// file name holds no character a file system or a shell would take for something else.
#include <gtest/gtest.h>

#include <string>

#include "quillan/eng_export.h"
#include "tests/quillan/quillan_test_support.h"

namespace quillan {
namespace {

TEST(EngNames, FileNamesOfEveryKindOfDesignation) {
  const struct {
    const char* designation;
    const char* file;
  } cases[] = {
      {"C6-5", "C6-5.eng"},        {"1/4A3-3T", "1_4A3-3T.eng"},    {"  G40 10W  ", "G40_10W.eng"},
      {"a:b*c?\\", "a_b_c__.eng"}, {".hidden", "motor.hidden.eng"}, {"..", "motor...eng"},
      {"   ", "motor.eng"},        {"E9_x.y", "E9_x.y.eng"},
  };
  for (const auto& c : cases) {
    MotorRecord r = test::three_motors()[1];
    r.name = c.designation;
    EXPECT_EQ(eng_file_name(r), c.file) << "\"" << c.designation << "\"";
  }
}

TEST(EngNames, HeaderWordsHoldNoBlankOrCommentMark) {
  const struct {
    const char* name;
    const char* mfg;
    std::array<int16_t, 5> delays;
    const char* plugged;
    const char* header;
  } cases[] = {
      {"C6-5", "Estes", {5, 0, 0, 0, 0}, "", "C6-5 18 70 5 0.01 0.02 Estes"},
      {"G 40;x", "Aero Tech;", {4, 7, 10, 0, 0}, "", "G_40_x 18 70 4-7-10 0.01 0.02 Aero_Tech_"},
      {"  ", "", {0, 0, 0, 0, 0}, "", "unnamed 18 70 0 0.01 0.02 unknown"},
      {"H1", "X", {0, 0, 0, 0, 0}, "Plugged", "H1 18 70 P 0.01 0.02 X"},
      {"H2", "X", {6, 0, 8, 0, 0}, "plugged", "H2 18 70 6-8-P 0.01 0.02 X"},
  };
  for (const auto& c : cases) {
    MotorRecord r = test::three_motors()[1];
    r.name = c.name;
    r.mfg = c.mfg;
    r.delays = c.delays;
    r.plugged = c.plugged;
    r.comments = "";
    const std::string text = eng_text(r);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.header) << c.name;
  }
}

}  // namespace
}  // namespace quillan
