// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli run: arguments, exit status, the constants and the data-point option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/files.h"
#include "tests/zeniloft/window/test_support.h"

namespace zeniloft {

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using testing::TempDir;

struct Result {
  int status;
  std::string out, err;
};

Result run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_command(args, out, err);
  return {status, out.str(), err.str()};
}

double number(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\": ";
  const std::size_t at = json.find(k);
  return at == std::string::npos ? -1e300 : std::atof(json.c_str() + at + k.size());
}

class CliRun : public ::testing::Test {
 protected:
  CliRun() {
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
    testing::write_bytes(dir.file("rocket.znl"), encode_sim_record(testing::single_c6()));
  }
  TempDir dir;
};

TEST_F(CliRun, UsageErrorsAndUnreadableFilesExitWith2) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {dir.file("rocket.znl"), "--bogus"},
      {dir.file("rocket.znl"), "--const-gas"},
      {dir.file("rocket.znl"), "--const-gas", "abc"},
      {dir.file("rocket.znl"), "--const-mach", "-5"},
      {dir.file("rocket.znl"), dir.file("rocket.znl")},
      {dir.file("missing.znl")},
      {dir.str()},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

TEST_F(CliRun, RunPrintsOneJsonObject) {
  const Result r = run({dir.file("rocket.znl")});
  EXPECT_EQ(r.status, 0) << r.out;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), '{');
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
  EXPECT_NE(r.out.find("\"completed\": true"), std::string::npos);
  EXPECT_NE(r.out.find("\"calc_error\": 0"), std::string::npos);
  EXPECT_NE(r.out.find("\"messages\": []"), std::string::npos);
  EXPECT_GT(number(r.out, "max_alt_m"), 50.0);
  EXPECT_NE(r.out.find(" meters\""), std::string::npos);
  EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
  EXPECT_FALSE(common::file_exists(dir.file("color.set")));
}

TEST_F(CliRun, DataPointsAreWrittenInTheFilesDirectory) {
  // Links planted at the generated files' names are replaced, never followed: the
  // comment-led first line of the data-point file must not land outside the folder.
  std::filesystem::create_symlink("../planted_login", dir.file("ZLOUTPUT.PRN"));
  testing::write_bytes(dir.file("victim"), {'k'});
  std::filesystem::create_symlink("victim", dir.file("color.set"));
  const Result r = run({dir.file("rocket.znl"), "--data-points"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("ZLOUTPUT.PRN")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("../planted_login")));
  EXPECT_EQ(testing::read_text(dir.file("victim")), "k");
  EXPECT_EQ(testing::read_text(dir.file("color.set")),
            " 12583104 \r\n 16711680 \r\n 255 \r\n 32768 \r\n-2147483643 \r\n");
}

// The flight ends, but color.set cannot be written for the graph program: the run
// reported a fault, so it has not succeeded.
TEST_F(CliRun, FaultAfterTheFlightExitsWith1) {
  // A folder at its name: a generated file replaces a file or a link, never a folder.
  std::filesystem::create_directory(dir.file("color.set"));
  const Result r = run({dir.file("rocket.znl"), "--data-points"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("\"completed\": false"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"title\": \"Setup Calc\", \"text\": \"# 75 - Path/File access error\"}"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
}

TEST_F(CliRun, ConstantsActAsTypedIntoTheDialog) {
  const double normal = number(run({dir.file("rocket.znl")}).out, "max_alt_m");
  const Result thin = run({dir.file("rocket.znl"), "--const-gas", "0.6"});
  EXPECT_EQ(thin.status, 0);
  EXPECT_GT(number(thin.out, "max_alt_m"), normal * 1.05);
  const Result heavy = run({dir.file("rocket.znl"), "--const-g", "12"});
  EXPECT_LT(number(heavy.out, "max_alt_m"), normal * 0.95);
  // A speed of sound of 0 cannot divide the panel in Mach; the flight itself runs.
  const Result mach = run({dir.file("rocket.znl"), "--const-mach", "100"});
  EXPECT_EQ(mach.status, 0) << mach.out;
}

TEST_F(CliRun, MotorMissingFromTheCatalogueExitsWith1) {
  SimRecord s = testing::single_c6();
  s.motor_name[0] = "Z99-1";
  testing::write_bytes(dir.file("unknown.znl"), encode_sim_record(s));
  const Result r = run({dir.file("unknown.znl")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"completed\": false"), std::string::npos);
  EXPECT_NE(r.out.find("{\"title\": \"Find Combo\", \"text\": \"Z99-1 not found in MASTER.MOT\"}"),
            std::string::npos)
      << r.out;
}

// The window has filled its list from MASTER.MOT before the user opens anything, so a
// file that names no motor file is looked up in that list, as the window does.
TEST_F(CliRun, FileWithoutAMotorFileIsLookedUpInTheStartUpList) {
  testing::write_bytes(dir.file("empty.znl"), {});
  const Result r = run({dir.file("empty.znl")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.out.find("\"messages\": [{\"title\": \"Find Combo\", \"text\": \" not found in .MOT\"}]"),
      std::string::npos)
      << r.out;
}

TEST_F(CliRun, FailedPassExitsWith1) {
  SimRecord s = testing::single_c6();
  s.stage_weight[0] = 0.0f;
  s.stage_cd[0] = 0.0f;
  s.stage_dia[0] = 0.0f;  // no drag at all: the first pass has a maximum drag of 0
  testing::write_bytes(dir.file("nodrag.znl"), encode_sim_record(s));
  const Result r = run({dir.file("nodrag.znl")});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("\"completed\": false"), std::string::npos);
  EXPECT_NE(r.out.find("\"title\": \"Maincalc\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zeniloft
