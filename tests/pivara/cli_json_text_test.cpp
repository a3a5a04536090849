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

}  // namespace
}  // namespace pivara
