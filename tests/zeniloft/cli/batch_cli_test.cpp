// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli batch: arguments, exit status and the JSON of the three batch modes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/zeniloft/batch/batch_fixture.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/core/simfile/sim_file.h"

namespace zeniloft {

// Drives batch_command in-process with string streams and checks its exit status, error text and
// JSON for the weight, cd and motor modes. The fixture gives each test a fresh folder with a
// MASTER.MOT and a rocket.znl, and tests add other rockets or list files before calling run().
// Helpers then cut rows, report lines and numbers out of the JSON by plain text matching, so they
// depend on its exact spacing and key order. Status 0 means a finished batch, 1 a batch that ended
// early and 2 a command line that was refused.
int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using testing::TempDir;

struct Result {
  int status;
  std::string out, err;
};

// The labels and values of "batch_result", in order.
struct Row {
  std::string label;
  double value;
};
std::vector<Row> result_rows(const std::string& json) {
  std::vector<Row> rows;
  // An entry spaced differently does not match and is skipped without an error, which is why the
  // tests check the number of rows before indexing them.
  static const std::regex row(R"re(\{"label": "([^"]*)", "value": ([-0-9.e+]+)\})re");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), row); it != std::sregex_iterator();
       ++it)
    rows.push_back({(*it)[1].str(), std::stod((*it)[2].str())});
  return rows;
}

// The lines of "report".
std::vector<std::string> report_lines(const std::string& json) {
  // The 11 used below is the length of the opening marker, bracket included. The end marker needs
  // "batch_result" to follow straight after "report" on a new line indented by one space.
  const std::size_t from = json.find("\"report\": [");
  const std::size_t to = json.find("],\n \"batch_result\"");
  std::vector<std::string> lines;
  // A backslash and the character after it are taken as a pair, so an escaped quote does not end
  // the line. The text returned is still in its escaped form.
  static const std::regex line(R"re("((?:[^"\\]|\\.)*)")re");
  const std::string part = json.substr(from + 11, to - from - 11);
  for (auto it = std::sregex_iterator(part.begin(), part.end(), line); it != std::sregex_iterator();
       ++it)
    lines.push_back((*it)[1].str());
  return lines;
}

// Reads the number after the first occurrence of the key. An absent key gives -1e300 rather than
// 0, so a check for exactly 0.0 also proves that the key is there.
double number(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\": ";
  const std::size_t at = json.find(k);
  return at == std::string::npos ? -1e300 : std::atof(json.c_str() + at + k.size());
}

class CliBatch : public ::testing::Test {
 protected:
  CliBatch() {
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::nine_motors());
    SimRecord s = testing::single_c6();
    // Varied by a quarter either way, 100 g gives the range 75 to 125 g, which eleven rows cover
    // in steps of 5 g.
    s.stage_weight[0] = 100.0f;
    write_sim("rocket.znl", s);
  }
  void write_sim(const std::string& name, const SimRecord& s) {
    testing::write_bytes(dir.file(name), encode_sim_record(s));
  }
  // The characters go over one by one, so a test chooses its own line ends: some lists here use CR
  // LF and others a bare LF.
  void write_text(const std::string& name, const std::string& text) {
    testing::write_bytes(dir.file(name), std::vector<unsigned char>(text.begin(), text.end()));
  }
  Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = batch_command(args, out, err);
    return {status, out.str(), err.str()};
  }
  std::string rocket() const { return dir.file("rocket.znl"); }
  TempDir dir;
};

TEST_F(CliBatch, UsageErrorsExitWith2AndSayWhy) {
  write_text("list.set", "");
  // The last two cases are well formed but name a missing file, and that counts as a usage error
  // too, not as a batch that ended early.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {rocket()},
      {rocket(), "--mode"},
      {rocket(), "--mode", "drag"},
      {rocket(), "--mode", "cd", "--burn", "4"},
      {rocket(), "--mode", "cd", "--vary", "30"},
      {rocket(), "--mode", "cd", "--vary", "1,x"},
      {rocket(), "--mode", "cd", "--vary", "1"},
      {rocket(), "--mode", "motor", "--vary", "25"},
      {rocket(), "--mode", "cd", "--fast"},
      {rocket(), rocket(), "--mode", "cd"},
      {dir.file("missing.znl"), "--mode", "cd"},
      {rocket(), "--mode", "motor", "--list", dir.file("missing.set")},
  };
  for (const auto& args : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    // A refused command line prints no JSON at all, while a batch that ends early still prints a
    // whole document.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

TEST_F(CliBatch, WeightBatchOfAQuarterEitherWay) {
  const Result r = run({rocket(), "--mode", "weight"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const std::vector<std::string> report = report_lines(r.out);
  // Seven lines of heading and eleven rows, so row k of the chart is report[7 + k].
  ASSERT_EQ(report.size(), 18u);
  EXPECT_TRUE(std::regex_match(
      report[0],
      std::regex(R"(ZENILOFT v4\.00 - Weight Batch Sim - rocket\.znl - \d\d-\d\d-\d{4})")))
      << report[0];
  EXPECT_EQ(report[2], "Burn: 1         Coefficient of Drag: 0.75       Motor: C6-5");
  const std::vector<Row> rows = result_rows(r.out);
  ASSERT_EQ(rows.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    std::string label = std::to_string(75 + 5 * k) + ".00 gm";
    EXPECT_EQ(report[7 + k].substr(0, label.size()), label);
    // The report is compared with the bare label, but the JSON label is padded to ten characters:
    // "75.00 gm" gains two spaces and "100.00 gm" one.
    label.resize(10, ' ');
    EXPECT_EQ(rows[k].label, label);
    // Each heavier rocket must score strictly less than the one before, so the first row is the
    // highest and has to equal chart_max below.
    if (k > 0) {
      EXPECT_LT(rows[k].value, rows[k - 1].value);
    }
  }
  EXPECT_DOUBLE_EQ(number(r.out, "chart_max"), rows[0].value);
  EXPECT_NE(r.out.find("\"range\": {\"low\": \"75.00\", \"high\": \"125.00\"}"), std::string::npos);
  EXPECT_NE(r.out.find("\"messages\": []"), std::string::npos);
}

TEST_F(CliBatch, ACdOfZeroEndsAtOnce) {
  SimRecord s = testing::single_c6();
  s.stage_cd[0] = 0.0f;
  write_sim("nodrag.znl", s);
  const Result r = run({dir.file("nodrag.znl"), "--mode", "cd", "--vary", "50"});
  // Nothing ran, yet the command line was right: the status is 1 and the JSON keeps its keys with
  // empty lists and an empty range.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"report\": []"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"batch_result\": []"), std::string::npos);
  EXPECT_EQ(number(r.out, "chart_max"), 0.0);
  EXPECT_NE(r.out.find("\"range\": {\"low\": \"\", \"high\": \"\"}"), std::string::npos);
}

TEST_F(CliBatch, CdRowsOverATypedRangeInFeet) {
  SimRecord s = testing::single_c6();
  s.units = 1;  // inch/pound: the chart is in feet
  s.stage_weight[0] = 0.2f;
  s.stage_dia[0] = 0.976f;
  write_sim("english.znl", s);
  // A pair after --vary is the low and high end themselves. From 0.5 to 1 the step is 0.05, so row
  // 5 is 0.5 + 5 * 0.05 = 0.75.
  const Result r = run({dir.file("english.znl"), "--mode", "cd", "--vary", "0.5,1"});
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> report = report_lines(r.out);
  ASSERT_EQ(report.size(), 18u);
  EXPECT_EQ(report[7 + 5].substr(0, 13), "0.75         ");
  const std::vector<Row> rows = result_rows(r.out);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[5].label, "Cd 0.75   ");
  EXPECT_NE(r.out.find("\"range\": {\"low\": \"0.50\", \"high\": \"1.00\"}"), std::string::npos);

  // The same rocket flown once: its altitude in metres, to one decimal, times 3.28084.
  const Result metres = run({dir.file("english.znl"), "--mode", "cd", "--vary", "0.75,0.85"});
  ASSERT_EQ(metres.status, 0);
  // Row 0 of the range 0.75 to 0.85 and row 5 of the range 0.5 to 1 both fly Cd 0.75 from the same
  // file, so they must agree. Comparing as floats leaves room for rounding in the last digits.
  EXPECT_FLOAT_EQ(static_cast<float>(result_rows(metres.out)[0].value),
                  static_cast<float>(rows[5].value));
}

TEST_F(CliBatch, MotorBatchOfFifteenReportsFifteenAndChartsEleven) {
  std::string list;
  const char* lines[] = {"EST  C6-5", "EST  B6-4", "EST  A8-3"};
  // The three motors take turns, five entries each. Entry 14 has 14 % 3 = 2 and is therefore the
  // A8-3 expected in the last row.
  for (int i = 0; i < 15; ++i) list += batch_entry(lines[i % 3], i % 3 + 1) + "\r\n";
  write_text("fifteen.set", list);
  const Result r =
      run({rocket(), "--mode", "motor", "--burn", "2", "--list", dir.file("fifteen.set")});
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> report = report_lines(r.out);
  ASSERT_EQ(report.size(), 7u + 15u);
  EXPECT_EQ(report[2].substr(0, 8), "Burn: 1 ");  // burn 2 has no motor: its option is disabled
  const std::vector<Row> rows = result_rows(r.out);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0].label, "EST C6-5  ");
  EXPECT_EQ(rows[14].label, "EST A8-3  ");
  double longest = 0.0;
  // Only the first eleven rows count towards the chart's maximum, although all fifteen are
  // reported.
  for (int k = 0; k <= 10; ++k) longest = std::max(longest, rows[k].value);
  EXPECT_DOUBLE_EQ(number(r.out, "chart_max"), longest);
  EXPECT_EQ(number(r.out, "tick_step"), longest < 1201.0 ? 100.0 : 200.0);
}

TEST_F(CliBatch, TheStartUpListIsLastbatSetCutToWhatABatchKeeps) {
  std::string list;
  // Of these 120 entries 101 are kept; the other 19 are dropped with a single message and the
  // batch still ends with status 0.
  for (int i = 0; i < 120; ++i) list += batch_entry("EST  A8-3", 3) + "\r\n";
  write_text("lastbat.set", list);
  const Result r = run({rocket(), "--mode", "motor"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(result_rows(r.out).size(), 101u);
  EXPECT_NE(r.out.find("\"messages\": [{\"title\": \"Batch\", \"text\": \"A batch can simulate at "
                       "most 101 motors; "
                       "the batch list takes no more.\"}]"),
            std::string::npos);

  // With no list at all Go cannot be pressed: nothing ran.
  std::remove(dir.file("lastbat.set").c_str());
  const Result none = run({rocket(), "--mode", "motor"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("\"batch_result\": []"), std::string::npos);
}

TEST_F(CliBatch, AMotorMissingEndsTheBatchEarly) {
  write_text("lastbat.set",
             batch_entry("EST  B6-4", 2) + "\n" + batch_entry("EST  Z9-9", 4) + "\n");
  const Result r = run({rocket(), "--mode", "motor"});
  EXPECT_EQ(r.status, 1);
  // The B6-4 flew before the second motor was looked for, so its row stays. The chart maximum
  // remains 0 because the batch did not finish.
  EXPECT_EQ(result_rows(r.out).size(), 1u);
  EXPECT_EQ(number(r.out, "chart_max"), 0.0);
  EXPECT_NE(r.out.find("\"title\": \"Find Combo\""), std::string::npos);

  // Open stopping early is an early end too.
  SimRecord s = testing::single_c6();
  s.motor_name[0] = "Q99-1";
  s.recnum[0] = 0;
  write_sim("unknown.znl", s);
  const Result unknown = run({dir.file("unknown.znl"), "--mode", "cd"});
  // Here the rocket's own motor is the one not found, so the command stops before any row and even
  // the report heading is absent.
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("\"report\": []"), std::string::npos);
}

}  // namespace
}  // namespace zeniloft
