// SPDX-License-Identifier: GPL-3.0-or-later
// pivara-cli's commands through run_cli: the JSON they print and their exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pivara/cli_tool.h"

namespace pivara {
namespace {

// Status 0 means the command ran, even if the calculation stopped early; 1 is a failed save and 2
// a usage error.
struct CliRun {
  int status;
  std::string out, err;
};

// Runs the tool in-process with string streams, so the JSON and the error text can be checked
// apart.
CliRun run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_cli(args, out, err);
  return CliRun{status, out.str(), err.str()};
}

// Plain text search: the expected parts must match the JSON's spacing and quoting exactly, as in
// "beeps": 0 with one space after the colon.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The reference rocket as field=value arguments, with the nose and fin types left to the defaults.
const std::vector<std::string> kReference = {"dia_nose=1",   "len_nose=3", "num_fins=4",
                                             "dist_fins=10", "root=2",     "tip=1",
                                             "span=1.5",     "sweep=1",    "dia_fins=1"};

// head is taken by value, so the caller's list and the shared kReference stay unchanged.
std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Captions that were not written still appear in the JSON, as empty strings; cp_conic shows this.
// The output is one object followed by a newline.
TEST(Cli, CalcReferenceRocket) {
  const CliRun r = run(with({"calc"}, kReference));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* part :
       {"\"cp_nose\": \"1.4\"", "\"length\": \"1.58\"", "\"cp_fins\": \".83\"",
        "\"force_fins\": \"18.35\"", "\"cp_model\": \"9.91\"", "\"cp_last\": \"9.91\"",
        "\"force_last\": \"20.35\"", "\"force_nose\": \"2.\"", "\"cp_conic\": \"\"",
        "\"comments\": \"\"", "\"messages\": []", "\"beeps\": 0", "\"focus\": \"calc\""})
    EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
  EXPECT_EQ(r.out.front(), '{');
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
}

TEST(Cli, CalcOptionsAndMessages) {
  // A missing value.
  CliRun r = run({"calc", "--nose", "cone", "dia_nose=1"});
  // A missing value is a result like any other: it is reported in the JSON, not through the exit
  // status.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "\"comments\": \"Nose length required!\"")) << r.out;
  EXPECT_TRUE(has(r.out, "\"beeps\": 1"));
  EXPECT_TRUE(has(r.out, "\"focus\": \"len_nose\""));
  // The fin-count box.
  r = run({"calc", "dia_nose=1", "len_nose=3", "num_fins=5"});
  EXPECT_TRUE(has(
      r.out,
      "{\"title\": \"PIVARA\", \"text\": \"The Barrowman equations support 3, 4, or 6 fins.\"}"))
      << r.out;
  EXPECT_TRUE(has(r.out, "\"focus\": \"num_fins\""));
  // Rounded fins and no nose; typed text goes through the key filter.
  r = run(with({"calc", "--nose", "none", "--fins", "rounded"}, kReference));
  // The tip and sweep in kReference do no harm, since rounded fins do not read them.
  EXPECT_TRUE(has(r.out, "\"force_fins\": \"18.88\"")) << r.out;
  EXPECT_TRUE(has(r.out, "\"cp_nose\": \"\""));
  EXPECT_TRUE(has(r.out, "\"length\": \"\""));
  // Equal conic diameters.
  r = run(with(
      {"calc", "--conic", "reducing", "top_conic=1", "bot_conic=1", "len_conic=2", "dist_conic=5"},
      kReference));
  // Reducing or expanding makes no difference here: equal diameters divide by zero either way.
  EXPECT_TRUE(has(r.out, "{\"title\": \"Pivara Error\", \"text\": \"# 11 - Division by zero\"}"))
      << r.out;
  // Include Last with given captions.
  r = run(
      with({"calc", "--include-last", "--last-cp", "9.91", "--last-force", "20.35"}, kReference));
  EXPECT_TRUE(has(r.out, "\"force_last\": \"40.7\"")) << r.out;
  // Without --include-last the given pair is not added, so the total stays at 20.35 instead of
  // 40.7.
  r = run(with({"calc", "--last-cp", "9.91", "--last-force", "20.35"}, kReference));
  EXPECT_TRUE(has(r.out, "\"force_last\": \"20.35\"")) << r.out;
  // A boat tail that is switched on but not filled in.
  r = run(with({"calc", "--boat-tail"}, kReference));
  EXPECT_TRUE(has(r.out, "\"comments\": \"BT top diameter required!\"")) << r.out;
  // The model's CP comes after the boat tail, so it is still empty when the tail's first field
  // stops the run.
  EXPECT_TRUE(has(r.out, "\"cp_model\": \"\""));
}

TEST(Cli, UsageErrors) {
  // No command, an unknown command, option, value or field, an argument without '=', a missing
  // file name, and arguments that open or save does not take. All of them must be refused before
  // any JSON is printed.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"calc", "--nose", "pointy"},
      {"calc", "--nose"},
      {"calc", "colour=red"},
      {"calc", "dia_nose"},
      {"calc", "--what"},
      {"open"},
      {"open", "A.PV2", "root=2"},
      {"save"},
      {"save", "A.PV2", "--include-last"},
  };
  for (const auto& args : cases) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
    // The first newline has to be the last character, which makes the message exactly one line. An
    // empty text would pass this check, because npos equals 0 - 1, so the line above rules it out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

TEST(Cli, SaveThenOpenGivesTheSameFields) {
  // The random number keeps runs at the same time out of each other's directory.
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("pivara_cli_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "CLI.PV2").string();

  // Options other than the defaults, so that the config read back shows they were stored: parabola
  // is nose_type 3, expanding is conic_type 1, and the boat tail is 1.
  CliRun r = run(with({"save", file, "--nose", "parabola", "--conic", "expanding", "--boat-tail",
                       "top_conic=1", "bot_conic=1.5", "len_conic=2", "dist_conic=5",
                       "top_tail=1.5", "bot_tail=1.2", "len_tail=1", "dist_tail=14"},
                      kReference));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "\"saved\": true")) << r.out;
  EXPECT_TRUE(has(r.out, "\"caption\": \"Pivara - CLI\""));

  // open also calculates from the loaded fields: cp_conic is 1.07 for diameters 1 and 1.5 over a
  // length of 2. The title shows the file's name without its extension.
  r = run({"open", file});
  EXPECT_EQ(r.status, 0);
  for (const char* part :
       {"\"len_nose\": \"3\"", "\"dia_nose\": \"1\"", "\"bot_conic\": \"1.5\"", "\"span\": \"1.5\"",
        "\"dist_tail\": \"14\"", "\"num_fins\": \"4\"", "\"length_caption\": \"0\"",
        "\"caption\": \"Pivara - CLI\"",
        "\"config\": {\"nose_type\": 3, \"conic_type\": 1, \"fin_type\": 0, \"boat_tail\": 1}",
        "\"cp_conic\": \"1.07\"", "\"messages\": []"})
    EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;

  // A failed save: exit status 1 and the report.
  r = run({"save", (dir / "no" / "such" / "X.PV2").string(), "root=2"});
  // The directory does not exist, so nothing can be written. The JSON is still printed along with
  // the failing status.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, "\"saved\": false"));
  EXPECT_TRUE(has(r.out, "\"title\": \"Save\""));

  // Opening a missing file still computes (from cleared fields) and reports.
  r = run({"open", (dir / "MISSING.PV2").string()});
  // Unlike a failed save, a failed open keeps status 0, so a script has to look at the messages.
  // The cleared fields then stop the calculation at its first check.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "{\"title\": \"Open\", \"text\": \"# 53 - File not found\"}")) << r.out;
  EXPECT_TRUE(has(r.out, "\"comments\": \"Nose diameter required!\""));

  // The checks above are all EXPECT, which do not leave the test, so a failed one still gets to
  // this clean-up.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pivara
