// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files reaches every command's JSON (a motor's designation in a message, a
// motor file's names and descriptions): read back by a strict JSON reader, each comes
// back exactly, whatever ASCII it holds (quote, backslash, tab, line breaks, control
// characters).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/json_value.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace zeniloft {

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using test_support::Json;
using testing::TempDir;

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The ASCII characters JSON must escape, in the ten characters of a designation.
const std::string kHostile = std::string(
    "Q\"\\\t\n\r\x01\x1f\x7f"
    "9",
    10);

Json run_json(Command command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  command(args, out, err);
  std::string why;
  const std::optional<Json> doc = test_support::parse_json(out.str(), &why);
  EXPECT_TRUE(doc) << why << "\n" << out.str() << err.str();
  return doc.value_or(Json{});
}

// Whether one of the messages' texts holds `part`.
bool a_message_holds(const Json& doc, const std::string& part) {
  for (const Json& m : doc["messages"].items)
    if (m["text"].text.find(part) != std::string::npos && !m["title"].text.empty()) return true;
  return false;
}

TEST(CliJsonText, AMotorNameFromASimulationFileComesBackInEveryCommandsMessages) {
  TempDir dir;
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  SimRecord s = testing::single_c6();
  s.motor_name[0] = kHostile;
  s.recnum[0] = 0;
  testing::write_bytes(dir.file("hostile.znl"), encode_sim_record(s));
  ASSERT_EQ(decode_sim_record(encode_sim_record(s)).motor_name[0], kHostile)
      << "the file keeps the name as it is";
  const std::string file = dir.file("hostile.znl");
  const struct {
    const char* what;
    Command command;
    std::vector<std::string> args;
  } cases[] = {
      {"run", run_command, {file}},
      {"batch", batch_command, {file, "--mode", "cd"}},
      {"fit-cd", fit_cd_command, {file, "--apogee", "100", "--unit", "m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Json doc = run_json(c.command, c.args);
    EXPECT_TRUE(a_message_holds(doc, kHostile + " not found in MASTER.MOT"))
        << "messages: " << doc["messages"].size();
  }
}

TEST(CliJsonText, NamesAndDescriptionsOfAMotorFileComeBackExactly) {
  TempDir dir;
  std::vector<MotorRecord> records = testing::small_catalogue();
  records[1].name = "B\"6\\4";
  records[1].mfg = "Es\ttes";
  testing::write_motor_file(dir.file("ODD.MOT"), records);
  // In inches a diameter and length end in the inch sign, a quote.
  const Json doc = run_json(motors_command, {dir.file("ODD.MOT"), "--units", "1"});
  ASSERT_EQ(doc["records"].size(), 3u);
  const Json& odd = doc["records"][1];
  EXPECT_EQ(odd["designation"].text, "B\"6\\4");
  EXPECT_NE(odd["line"].text.find("B\"6\\4"), std::string::npos) << odd["line"].text;
  EXPECT_EQ(odd["line"].text.rfind("ES\t  B\"6\\4", 0), 0u) << odd["line"].text;
  EXPECT_EQ(odd["description"].text.rfind("0.71x2.76\"", 0), 0u) << odd["description"].text;
  EXPECT_EQ(doc["records"][0]["designation"].text, "C6-5");
}

}  // namespace
}  // namespace zeniloft
