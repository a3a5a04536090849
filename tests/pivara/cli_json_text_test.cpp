// SPDX-License-Identifier: GPL-3.0-or-later
// pivara-cli's JSON read back by a strict JSON reader: a caption typed on the command
// line and a design file's name come back exactly, whatever ASCII they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pivara/cli_tool.h"
#include "tests/support/json_value.h"

namespace pivara {
namespace {

using test_support::Json;

Json run_json(const std::vector<std::string>& args, int expected_status = 0) {
  std::ostringstream out, err;
  EXPECT_EQ(run_cli(args, out, err), expected_status) << out.str() << err.str();
  std::string why;
  const std::optional<Json> doc = test_support::parse_json(out.str(), &why);
  EXPECT_TRUE(doc) << why << "\n" << out.str();
  return doc.value_or(Json{});
}

const std::string kHostile = "a\"b\\c\td\ne\rf\x01g\x1fh\x7fi/";

TEST(CliJsonText, ACaptionAndAFileNameComeBackExactly) {
  const Json calc = run_json({"calc", "--last-cp", kHostile, "--last-force", "2"});
  EXPECT_EQ(calc["captions"]["cp_last"].text, kHostile);

  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("pivara_json_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  // A file name holds no '/': the rest of the text is a name a file system takes.
  const std::string name = kHostile.substr(0, kHostile.size() - 1) + ".PV2";
  const std::string file = (dir / name).string();
  const Json saved = run_json({"save", file, "root=2"});
  EXPECT_TRUE(saved["saved"].boolean);
  EXPECT_EQ(saved["path"].text, file);
  // The title takes the name after the last separator, '\\' among them (names from the
  // other platform).
  EXPECT_EQ(saved["caption"].text, "Pivara - c\td\ne\rf\x01g\x1fh\x7fi");
  const Json opened = run_json({"open", file});
  EXPECT_EQ(opened["fields"]["root"].text, "2");
  EXPECT_EQ(opened["caption"].text, saved["caption"].text);
  std::filesystem::remove_all(dir);
}

const std::vector<std::string> kReference = {"dia_nose=1",   "len_nose=3", "num_fins=4",
                                             "dist_fins=10", "root=2",     "tip=1",
                                             "span=1.5",     "sweep=1",    "dia_fins=1"};

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(CliJsonText, CgGivesTheMarginAsTheWindowShowsIt) {
  // Without a CG the JSON holds no word of it.
  const Json plain = run_json(with({"calc"}, kReference));
  EXPECT_FALSE(plain.has("cg"));
  EXPECT_FALSE(plain.has("margin_calibers"));

  // The reference rocket's CP lies 9.9058 from the tip, its body is 1 across.
  const Json calc = run_json(with({"calc", "--cg", "8.5"}, kReference));
  EXPECT_EQ(calc["cg"].number, 8.5);
  EXPECT_NEAR(calc["margin_calibers"].number, 1.4058, 1e-4);
  EXPECT_EQ(calc["stability"].text, "stable");
  EXPECT_EQ(calc["captions"]["cp_model"].text, "9.91");

  // A Calc that stops early has no margin to give.
  const Json stopped = run_json({"calc", "--cg=8.5", "dia_nose=1"});
  EXPECT_EQ(stopped["cg"].number, 8.5);
  EXPECT_TRUE(stopped["margin_calibers"].is_null());
  EXPECT_EQ(stopped["stability"].text, "");

  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("pivara_cg_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "R.PV2").string();
  // save keeps the CG beside the design; open brings it back, and --cg overrides it.
  EXPECT_TRUE(run_json(with({"save", file, "--cg", "10.4"}, kReference))["saved"].boolean);
  EXPECT_TRUE(std::filesystem::exists(dir / "R.cg"));
  const Json opened = run_json({"open", file});
  EXPECT_EQ(opened["cg"].number, 10.4);
  EXPECT_NEAR(opened["margin_calibers"].number, -0.4942, 1e-4);
  EXPECT_EQ(opened["stability"].text, "unstable");
  const Json overridden = run_json({"open", file, "--cg", "6.4"});
  EXPECT_EQ(overridden["cg"].number, 6.4);
  EXPECT_EQ(overridden["stability"].text, "overstable");
  std::filesystem::remove_all(dir);
}

TEST(CliJsonText, CgMustBeAPlainDistance) {
  for (const char* bad : {"", "-1", "1e2", "8,5", "1.2.3", ".", "abc"}) {
    std::ostringstream out, err;
    EXPECT_EQ(run_cli({"calc", "--cg", bad}, out, err), 2) << bad;
    EXPECT_EQ(out.str(), "") << bad;
    EXPECT_NE(err.str().find("--cg"), std::string::npos) << bad;
  }
  std::ostringstream out, err;
  EXPECT_EQ(run_cli({"calc", "--cg"}, out, err), 2);
}

}  // namespace
}  // namespace pivara
