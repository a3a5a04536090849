// SPDX-License-Identifier: GPL-3.0-or-later
// Names written where letter case did not matter find their file in any case, the
// exact one first; and two ways of writing a folder name the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/files.h"

namespace fs = std::filesystem;

namespace common {
namespace {

class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::temp_directory_path() /
            ("common_file_names_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return join_path(dir_, name); }
  std::string dir_;
};

TEST_F(FileNames, AnyCaseFindsTheExactNameFirstThenTheFirstInNameOrder) {
  std::ofstream(path("master.mot")) << "1";
  std::ofstream(path("Master.MOT")) << "2";
  std::ofstream(path("thrust.mot")) << "3";
  fs::create_directories(path("DATA.MOT"));  // a folder is never a motor file
  const struct {
    const char* name;
    const char* found;  // "" when none
  } cases[] = {
      {"master.mot", "master.mot"},  // the exact name, though another sorts first
      {"Master.MOT", "Master.MOT"},
      {"MASTER.MOT", "Master.MOT"},  // upper case sorts before lower case
      {"THRUST.MOT", "thrust.mot"},
      {"THRUST.MO", ""},
      {"THRUST.MOTX", ""},
      {"data.mot", ""},
      {"DATA.MOT", ""},
      {"", ""},
      {"../master.mot", ""},
      {"x\\master.mot", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_file_any_case(dir_, c.name), *c.found ? path(c.found) : "") << c.name;
  }
  // The current directory when no folder is given, and the name alone comes back.
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(find_file_any_case("", "THRUST.MOT"), "thrust.mot");
  fs::current_path(before);
  EXPECT_EQ(find_file_any_case(path("missing"), "thrust.mot"), "");
}

TEST(SameDirectory, TheSameFolderWrittenTwoWays) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"/work/data", "/work/data", true},
      {"/work/data/", "/work/data", true},
      {"/work//data", "/work/data", true},
      {"/work/./data", "/work/data", true},
      {"/work/data/..", "/work", true},
      {"", ".", true},
      {"./", "", true},
      {"/", "/", true},
      {"/work/data", "/work/Data", false},
      {"/work/data", "/work/data2", false},
      {"/", "", false},
      {"data", "/work/data", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_directory(c.a, c.b), c.same) << "\"" << c.a << "\" and \"" << c.b << "\"";
    EXPECT_EQ(same_directory(c.b, c.a), c.same) << "\"" << c.b << "\" and \"" << c.a << "\"";
  }
}

}  // namespace
}  // namespace common
