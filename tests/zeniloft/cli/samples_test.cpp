// SPDX-License-Identifier: GPL-3.0-or-later
// The sample simulations of data/samples: each refers to motors of the default
// catalogue and runs. With ZENILOFT_WRITE_SAMPLES=1 in the environment the test
// writes the files afresh from the definitions below (record numbers looked up in the
// catalogue as the build makes it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/record.h"
#include "tests/zeniloft/cli/sample_files.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/batch/batch_chart.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {

// Flies the sample simulations through the command line, the flight core and the window's
// handlers, and requires the same figures from each. The table in samples() is the definition:
// build turns a row into a record, and the file in data/samples has to decode to the same values.
// The fixture writes the motor catalogue into a temporary directory, where the tests put their
// input files too. The comparison tests change a record, give the file to the command, then open
// the same file in a window session and compare text, files and exit status. Both sides write
// their data points under one name, so the first file is read and removed before the second side
// starts.
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::catalogue;
using testing::samples_dir;

// One stage, or one kind of motor in a cluster. Diameter and weight are in the measurement system
// of the Sample that holds the burn: SINGLE.ZNL is in system 3 and gives 24.8 and 45 for a body of
// 24.8 mm and 45 g.
struct Burn {
  const char* motor;
  int16_t count;
  float dia, weight, cd, delay;
};

// One sample file as it should be. The numbers go into the record without conversion, so changing
// `units` means rewriting the dimensions as well.
struct Sample {
  const char* file;
  int16_t units;
  int16_t burn_mode, stage_sep;
  float resolution, rod, elevation;
  const char* comments;
  std::vector<Burn> burns;
  // The two suffixes are not stored in the file. They are the expected ends of the panel texts,
  // compared character by character, leading blanks included.
  const char* alt_suffix;
  const char* vel_suffix;
};

// Built on the first call and kept for the whole run, so references to its rows stay valid. In
// CLUSTER.ZNL the motors burn together in one body, so only the first burn carries diameter,
// weight and Cd, and the second has zeros.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> kSamples = {
      {"SINGLE.ZNL",
       3,
       1,
       1,
       0.01f,
       0.9f,
       0.0f,
       "Single Estes C6 in a 24.8 mm body, 45 g without motor",
       {{"C6", 1, 24.8f, 45.0f, 0.75f, 0.0f}},
       " meters",
       " M/sec"},
      {"CLUSTER.ZNL",
       0,
       3,
       1,
       0.01f,
       1.8f,
       457.2f,
       "Cluster: a D12 in the centre and two C6 beside it, all lit at liftoff",
       {{"D12", 1, 1.637f, 8.0f, 0.75f, 0.0f}, {"C6", 2, 0.0f, 0.0f, 0.0f, 0.0f}},
       " feet",
       " ft/sec"},
      {"TWOSTAGE.ZNL",
       2,
       1,
       1,
       0.005f,
       0.9f,
       150.0f,
       "Two stages: B6 booster, A8 sustainer",
       {{"B6", 1, 2.48f, 0.015f, 0.75f, 0.0f}, {"A8", 1, 2.48f, 0.03f, 0.65f, 0.0f}},
       " meters",
       " M/sec"},
      {"THREESTG.ZNL",
       1,
       1,
       2,
       0.01f,
       2.4f,
       0.0f,
       "Three stages: D12, C6, C6",
       {{"D12", 1, 1.325f, 0.06f, 0.75f, 0.0f},
        {"C6", 1, 1.325f, 0.05f, 0.7f, 0.0f},
        {"C6", 1, 0.976f, 0.08f, 0.65f, 0.0f}},
       " feet",
       "  MPH"},
  };
  return kSamples;
}

// Makes the record for one row. Burns beyond those in the row keep the defaults of SimRecord, and
// a row must not hold more burns than the record's arrays have places.
SimRecord build(const Sample& s, const std::vector<MotorRecord>& motors) {
  SimRecord sim;
  for (std::size_t b = 0; b < s.burns.size(); ++b) {
    const Burn& burn = s.burns[b];
    sim.motor_file[b] = "MASTER";
    sim.motor_name[b] = burn.motor;
    for (std::size_t i = 0; i < motors.size(); ++i) {
      // Catalogue names may be padded with blanks, so they are trimmed before the comparison. The
      // first motor of that name wins, and a name that is not found leaves the record number at
      // its default.
      if (common::trim(motors[i].name) == burn.motor) {
        // Record numbers count from 1: the motor at index 0 is record 1.
        sim.recnum[b] = static_cast<int16_t>(i + 1);
        break;
      }
    }
    sim.num_motor[b] = burn.count;
    sim.stage_dia[b] = burn.dia;
    sim.stage_weight[b] = burn.weight;
    sim.stage_cd[b] = burn.cd;
    sim.stage_delay[b] = burn.delay;
  }
  sim.units = s.units;
  sim.resolution = s.resolution;
  sim.lrod_length = s.rod;
  sim.burn_mode = s.burn_mode;
  sim.stage_sep = s.stage_sep;
  sim.elevation = s.elevation;
  sim.comments = s.comments;
  return sim;
}

// The text of a JSON string member, or of a number as written.
std::string json_member(const std::string& json, const std::string& key) {
  // The closing quote is part of the search, so "max_alt" does not stop at "max_alt_m". The first
  // match counts, at whatever depth it lies, which lets members inside "panels" be found too.
  const std::string k = "\"" + key + "\": ";
  std::size_t at = json.find(k);
  // A member that is not there gives an empty text, which atof turns into 0.
  if (at == std::string::npos) return "";
  at += k.size();
  if (json[at] == '"') {
    // The text is taken up to the next quote with escapes left as they are, so this serves values
    // that contain no quote.
    std::size_t end = json.find('"', at + 1);
    return json.substr(at + 1, end - at - 1);
  }
  // Anything that is not a string ends at the next comma or brace. That gives "[]" whole for an
  // empty array, but only the first part of an array with several elements.
  std::size_t end = json.find_first_of(",}", at);
  return json.substr(at, end - at);
}

bool ends_with(const std::string& s, const std::string& tail) {
  // The length is checked first because the subtraction is unsigned and would wrap when the tail
  // is the longer one.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Samples : public ::testing::Test {
 protected:
  // Done in SetUp and not in a constructor, because a failed ASSERT here makes gtest skip the test
  // body. An empty catalogue would otherwise show up as a row of puzzling failures.
  void SetUp() override {
    motors = catalogue();
    ASSERT_FALSE(motors.empty());
    // The name has to match the "MASTER" that build puts into motor_file.
    testing::write_motor_file(dir.file("MASTER.MOT"), motors);
    // The variable only has to exist, whatever its value. The files are written before the test
    // body, so in such a run the tests read what has just been written.
    if (std::getenv("ZENILOFT_WRITE_SAMPLES") != nullptr) {
      fs::create_directories(samples_dir());
      for (const Sample& s : samples())
        testing::write_bytes((fs::path(samples_dir()) / s.file).string(),
                             encode_sim_record(build(s, motors)));
    }
  }
  // Runs a sample copied next to the catalogue; returns the exit status.
  int run(const std::string& file, std::vector<std::string> options, std::string& json) {
    // The same file may already lie in the directory from an earlier call, hence the overwriting.
    fs::copy_file(fs::path(samples_dir()) / file, dir.file(file),
                  fs::copy_options::overwrite_existing);
    // The command expects the file before its options. `options` is the function's own copy, so
    // the caller's list stays as it was.
    options.insert(options.begin(), dir.file(file));
    std::ostringstream out, err;
    const int status = run_command(options, out, err);
    json = out.str();
    return status;
  }

  TempDir dir;
  std::vector<MotorRecord> motors;
};

TEST_F(Samples, EachHoldsItsDefinition) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.file);
    const SimRecord expected = build(s, motors);
    // Record numbers are not among the values compared below, so a motor added to the catalogue,
    // which shifts the numbers after it, does not fail this test.
    const SimRecord got =
        decode_sim_record(common::read_file((fs::path(samples_dir()) / s.file).string()));
    EXPECT_EQ(got.motor_name, expected.motor_name);
    EXPECT_EQ(got.motor_file, expected.motor_file);
    EXPECT_EQ(got.num_motor, expected.num_motor);
    // Compared exactly, without a tolerance: the file has to give back the same float that was put
    // in.
    EXPECT_EQ(got.stage_dia, expected.stage_dia);
    EXPECT_EQ(got.stage_weight, expected.stage_weight);
    EXPECT_EQ(got.stage_cd, expected.stage_cd);
    EXPECT_EQ(got.units, expected.units);
    EXPECT_EQ(got.burn_mode, expected.burn_mode);
    EXPECT_EQ(got.elevation, expected.elevation);
    EXPECT_EQ(got.comments, expected.comments);
    for (const std::string& name : got.motor_name) {
      // An empty name marks a burn that is not used.
      if (name.empty()) continue;
      EXPECT_TRUE(std::any_of(motors.begin(), motors.end(),
                              [&](const MotorRecord& m) { return common::trim(m.name) == name; }))
          << name << " is not in the catalogue";
    }
  }
}

TEST_F(Samples, EachRunsWithPlausibleResults) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.file);
    std::string json;
    EXPECT_EQ(run(s.file, {}, json), 0) << json;
    EXPECT_EQ(json_member(json, "completed"), "true");
    EXPECT_EQ(json_member(json, "calc_error"), "0");
    EXPECT_EQ(json_member(json, "messages"), "[]");
    const double alt = std::atof(json_member(json, "max_alt_m").c_str());
    // The limits are wide on purpose of plausibility only. A missing member would read as 0, which
    // fails this check and the ones on speed, time and deceleration below.
    EXPECT_GT(alt, 20.0);
    EXPECT_LT(alt, 2000.0);
    EXPECT_GT(std::atof(json_member(json, "max_vel_mps").c_str()), 10.0);
    EXPECT_GT(std::atof(json_member(json, "flight_time").c_str()), 1.0);
    EXPECT_LT(std::atof(json_member(json, "min_acc_mps2").c_str()), 0.0);
    // "max_alt" is the panel's text with its unit, in the system of the sample, while "max_alt_m"
    // above is a bare number in metres.
    EXPECT_TRUE(ends_with(json_member(json, "max_alt"), s.alt_suffix))
        << json_member(json, "max_alt");
    EXPECT_TRUE(ends_with(json_member(json, "burnout"), s.alt_suffix));
    EXPECT_TRUE(ends_with(json_member(json, "max_vel"), s.vel_suffix))
        << json_member(json, "max_vel");
    EXPECT_TRUE(ends_with(json_member(json, "lrod_vel"), s.vel_suffix));
    EXPECT_TRUE(ends_with(json_member(json, "time_peak"), " sec"));
    EXPECT_TRUE(ends_with(json_member(json, "rec_delay"), " sec"));
  }
}

// Collects the texts of faults, so that a test can count them and look for them in the command's
// output.
class KeptFaults : public FlightReport {
 public:
  void fault(const common::Fault& f) override { texts.push_back(f.text); }
  std::vector<std::string> texts;
};

// A sample flown without a window, from its record and its motor file, gives the
// figures the tool's run gives, in every measurement system.
TEST_F(Samples, LoadedAndFlownGivesTheRunsFigures) {
  for (const Sample& s : samples()) {
    for (int16_t units = 0; units < 4; ++units) {
      SCOPED_TRACE(std::string(s.file) + " in system " + std::to_string(units));
      SimRecord sim =
          decode_sim_record(common::read_file((fs::path(samples_dir()) / s.file).string()));
      // Only the system changes and the numbers stay. SINGLE.ZNL's 24.8 and 45 are thus read as
      // other lengths and weights, which gives very different rockets from the same file.
      sim.units = units;
      testing::write_bytes(dir.file(s.file), encode_sim_record(sim));
      std::string json;
      std::vector<std::string> options{dir.file(s.file)};
      // The fixture's run is not used here, since it would copy the original sample over the
      // changed file.
      std::ostringstream out, err;
      const bool ran = run_command(options, out, err) == 0;
      json = out.str();

      KeptFaults report;
      const std::optional<FlightSetup> setup = load_flight(sim, dir.str(), report);
      // Loading has to succeed in every system. Only the flight itself may fail.
      ASSERT_TRUE(setup.has_value());
      const FlightResults r = fly(*setup, report);
      // The figures of one system read in another may not fly: then both fail alike.
      ASSERT_EQ(r.completed(), ran) << json;
      if (!ran) {
        // A failed flight reports exactly one fault, and the same text must stand in the command's
        // JSON.
        ASSERT_EQ(report.texts.size(), 1u);
        EXPECT_NE(json.find(report.texts[0]), std::string::npos) << json;
        continue;
      }
      EXPECT_TRUE(report.texts.empty());
      const PassResults& d = r.display;
      // Both sides are compared as text made by the same formatter, so no tolerance is needed and
      // a difference in any printed digit fails.
      EXPECT_EQ(json_member(json, "max_alt_m"), cli::json_real(d.max_alt_m));
      EXPECT_EQ(json_member(json, "max_vel_mps"), cli::json_real(d.max_vel_mps));
      EXPECT_EQ(json_member(json, "max_acc_mps2"), cli::json_real(d.max_acc_mps2));
      EXPECT_EQ(json_member(json, "min_acc_mps2"), cli::json_real(d.min_acc_mps2));
      EXPECT_EQ(json_member(json, "flight_time"), cli::json_real(d.flight_time));
      EXPECT_EQ(json_member(json, "max_drag_n"), cli::json_real(d.max_drag_n));
      EXPECT_EQ(json_member(json, "lrod_vel_mps"), cli::json_real(d.rod_velocity));
      EXPECT_EQ(json_member(json, "burnout_alt"), cli::json_real(d.burnout_altitude));
    }
  }
}

// What Calc in the window leaves behind, printed as zeniloft-cli run prints it.
std::string window_json(const cli::Session& session, bool completed) {
  // The plain figures come from the program's state and the panels from the captions of the main
  // form, so both what is calculated and what is shown get checked. Order of members, blanks and
  // the final newline all count, because the caller compares the whole text. A member added to the
  // command's output has to be added here as well.
  const Program& program = session.program;
  const State& st = program.state;
  const MainForm& f = program.main;
  auto panel = [](const char* name, const common::Label& label) {
    return std::string("\"") + name + "\": " + cli::json_string(label.caption);
  };
  return std::string("{\"completed\": ") + (completed ? "true" : "false") +
         ", \"calc_error\": " + std::to_string(st.calc_error) +
         ", \"max_alt_m\": " + cli::json_real(st.max_alt_m) +
         ", \"max_vel_mps\": " + cli::json_real(st.max_vel_mps) +
         ", \"max_acc_mps2\": " + cli::json_real(st.max_acc_mps2) +
         ", \"min_acc_mps2\": " + cli::json_real(st.min_acc_mps2) +
         ", \"flight_time\": " + cli::json_real(st.flight_time) +
         ", \"max_drag_n\": " + cli::json_real(st.max_drag_n) +
         ", \"lrod_vel_mps\": " + cli::json_real(st.lrod_vel_mps) +
         ", \"burnout_alt\": " + cli::json_real(st.burnout_alt) + ", \"panels\": {" +
         panel("max_alt", f.max_alt) + ", " + panel("max_vel", f.max_vel) + ", " +
         panel("max_acc", f.max_acc) + ", " + panel("time_peak", f.time_peak) + ", " +
         panel("burnout", f.burnout) + ", " + panel("lrod_vel", f.lrod_vel) + ", " +
         panel("rec_delay", f.rec_delay) + "}" +
         ", \"messages\": " + cli::json_messages(session.platform) + "}\n";
}

// The run flies with the core; a user opens the same file in the window, turns the
// output on and presses Calc: both print the same JSON and write the same data points,
// in every measurement system, for a flight that fails as for one that flies.
TEST_F(Samples, TheWindowsCalcGivesWhatTheRunGives) {
  // Four samples in four systems give 16 cases, and the three records made below bring the total
  // to 19.
  std::vector<std::pair<std::string, SimRecord>> cases;
  for (const Sample& s : samples()) {
    const SimRecord sim =
        decode_sim_record(common::read_file((fs::path(samples_dir()) / s.file).string()));
    for (int16_t units = 0; units < 4; ++units) {
      SimRecord in = sim;
      in.units = units;
      cases.emplace_back(std::string(s.file) + " in system " + std::to_string(units), in);
    }
  }
  // The first burn's motor stays valid, so the fault can come only from the second one.
  SimRecord second_missing =
      decode_sim_record(common::read_file((fs::path(samples_dir()) / "TWOSTAGE.ZNL").string()));
  second_missing.motor_name[1] = "Z99";
  cases.emplace_back("a second burn's motor missing", second_missing);
  // Starts from the copy with the missing motor and puts the right name back, so that only the
  // record number is wrong.
  SimRecord wrong_record = second_missing;
  wrong_record.motor_name[1] = "A8";
  wrong_record.recnum[1] = 1;  // found by its designation instead
  cases.emplace_back("a record number that is not the motor's", wrong_record);
  SimRecord no_drag =
      decode_sim_record(common::read_file((fs::path(samples_dir()) / "SINGLE.ZNL").string()));
  // A diameter of zero leaves no frontal area, and so no drag.
  no_drag.stage_dia[0] = 0.0f;
  cases.emplace_back("a first pass that fails", no_drag);

  for (const auto& [name, sim] : cases) {
    SCOPED_TRACE(name);
    testing::write_bytes(dir.file("IN.ZNL"), encode_sim_record(sim));
    std::ostringstream out, err;
    // The command goes first, with its own name for the saved file, so that the two saved files
    // can lie side by side for the comparison at the end.
    const int status = run_command(
        {dir.file("IN.ZNL"), "--data-points", "--save-as", dir.file("RUN.ZNL")}, out, err);
    // A flight that fails may leave no data point file. That counts as empty text here, and the
    // window's side is read in the same way.
    const std::string run_points = common::file_exists(dir.file("ZLOUTPUT.PRN"))
                                       ? testing::read_text(dir.file("ZLOUTPUT.PRN"))
                                       : "";
    // Without this, a window run that wrote nothing would be credited with the command's points.
    // Removing a file that does not exist is no error.
    fs::remove(dir.file("ZLOUTPUT.PRN"));

    cli::Session session;
    session.start(dir.file("IN.ZNL"));
    // The output must be switched on before Calc, as --data-points does for the command.
    session.program.main.menuoutput.checked = true;
    bool completed = false;
    // If the file does not open, Calc is not pressed and `completed` stays false. Saving is still
    // tried, and its result is compared too.
    if (session.open(dir.file("IN.ZNL")))
      completed = setup_calc(session.program) == RunOutcome::completed;
    const bool saved = session.save_as(dir.file("WINDOW.ZNL"));
    std::string json = window_json(session, completed);
    // "saved" belongs just before the messages. Searching from the end finds the last such member,
    // so the insertion does not depend on the length of the panels.
    json.insert(json.rfind(", \"messages\""),
                std::string(", \"saved\": ") + (saved ? "true" : "false"));
    EXPECT_EQ(out.str(), json);
    // Status 0 needs both a completed flight and a saved file.
    EXPECT_EQ(status, completed && saved ? 0 : 1);
    const std::string window_points = common::file_exists(dir.file("ZLOUTPUT.PRN"))
                                          ? testing::read_text(dir.file("ZLOUTPUT.PRN"))
                                          : "";
    fs::remove(dir.file("ZLOUTPUT.PRN"));
    EXPECT_EQ(run_points, window_points);
    // The saved files have to agree byte for byte, including any results stored in them.
    EXPECT_EQ(common::read_file(dir.file("RUN.ZNL")), common::read_file(dir.file("WINDOW.ZNL")));
  }
}

// What Go in the window's batch panel leaves behind, printed as zeniloft-cli batch
// prints it.
std::string window_batch_json(const cli::Session& session, std::optional<BatchOutcome> outcome) {
  const Program& program = session.program;
  const BatchPanel& p = program.main.batch;
  const std::vector<std::string>& report = p.List1.items;
  // Seven lines of the report are not results: a report of 12 lines has 5 rows in the table. The
  // size is made signed before the subtraction, so a report shorter than seven lines gives 0 rows
  // and not a huge number.
  const int rows = outcome ? std::max(0, static_cast<int>(report.size()) - 7) : 0;
  std::string json = "{\"report\": [";
  for (std::size_t i = 0; i < report.size(); ++i)
    json += (i == 0 ? "\n  " : ",\n  ") + cli::json_string(report[i]);
  json += "],\n \"batch_result\": [";
  for (int k = 0; k < rows; ++k) {
    const BatchResult& row = program.state.batch_result[static_cast<std::size_t>(k)];
    // Labels are cut or padded to exactly ten characters: "C6" gets eight blanks after it.
    std::string label = row.label.substr(0, 10);
    label.resize(10, ' ');
    json += (k == 0 ? "\n  " : ",\n  ") + std::string("{\"label\": ") + cli::json_string(label) +
            ", \"value\": " + cli::json_real(row.value) + "}";
  }
  // A batch that did not complete has no chart, even when some rows were calculated, so its
  // maximum is 0.
  const double chart_max =
      outcome == BatchOutcome::completed ? chart_maximum(program.state.batch_result) : 0.0;
  // Narrowed to float before printing, since a double could show other digits.
  json += "],\n \"chart_max\": " + cli::json_real(static_cast<float>(chart_max));
  // The step is worked out only from a maximum above zero. Otherwise 0 is printed.
  json += ",\n \"tick_step\": " +
          cli::json_real(chart_max > 0.0 ? static_cast<float>(chart_scale_step(chart_max)) : 0.0f);
  // The range is taken as the text standing in the boxes, so the command has to print the same
  // spelling and not just the same value.
  json += ",\n \"range\": {\"low\": " + cli::json_string(p.owgt_low.text) +
          ", \"high\": " + cli::json_string(p.owgt_high.text) + "}";
  json += ",\n \"messages\": " + cli::json_messages(session.platform) + "}\n";
  return json;
}

// The batch flies with the core; a user opens the same file in the window, chooses the
// mode, the burn and the range in the batch panel and presses Go: both print the same
// report, table, chart and messages, for a batch that stops as for one that completes.
TEST_F(Samples, TheWindowsBatchGivesWhatTheBatchGives) {
  // A motor batch over every seventh motor of the catalogue, one it cannot find last.
  std::string list;
  // Indexes 0, 7, 14 become record numbers 1, 8, 15, as records count from 1.
  for (std::size_t i = 0; i < motors.size(); i += 7)
    list += batch_entry(motor_line(motors[i]), static_cast<int>(i + 1)) + "\r\n";
  // The number 3 belongs to another motor, so the entry cannot be matched by its number either.
  list += batch_entry("EST  Z99", 3) + "\r\n";
  testing::write_bytes(dir.file("mine.set"), std::vector<unsigned char>(list.begin(), list.end()));

  // One batch, described once and then entered in two ways: as arguments for the command and as
  // clicks and typing for the window.
  struct Case {
    const char* file;
    BatchMode mode;
    int burn;          // 1-based
    const char* vary;  // "25", "50", "" for the range boxes
    const char* low;   // typed into the range boxes when not empty
    const char* high;
    int16_t units;
  };
  // Between them the rows cover the three modes, the four samples and the four systems. The last
  // row asks for a range from 0 to 0, which leaves nothing to vary.
  const Case cases[] = {
      {"SINGLE.ZNL", BatchMode::cd, 1, "", "", "", 3},
      {"SINGLE.ZNL", BatchMode::weight, 1, "50", "", "", 0},
      {"THREESTG.ZNL", BatchMode::weight, 2, "", "20", "60", 1},
      {"TWOSTAGE.ZNL", BatchMode::cd, 2, "25", "", "", 2},
      {"CLUSTER.ZNL", BatchMode::motor, 1, "", "", "", 0},
      {"SINGLE.ZNL", BatchMode::cd, 1, "", "0", "0", 3},  // an empty range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " mode " + mode_word(c.mode) + " burn " +
                 std::to_string(c.burn) + " system " + std::to_string(c.units));
    SimRecord sim =
        decode_sim_record(common::read_file((fs::path(samples_dir()) / c.file).string()));
    sim.units = c.units;
    testing::write_bytes(dir.file("IN.ZNL"), encode_sim_record(sim));
    std::vector<std::string> args{dir.file("IN.ZNL"), "--mode",
                                  c.mode == BatchMode::cd       ? "cd"
                                  : c.mode == BatchMode::weight ? "weight"
                                                                : "motor",
                                  "--burn", std::to_string(c.burn)};
    // The first character tells whether a text is empty. --vary takes either a percentage or two
    // limits, so "20" and "60" go in as "20,60", and a row fills in only one of the two forms.
    if (*c.vary) args.insert(args.end(), {"--vary", c.vary});
    if (*c.low) args.insert(args.end(), {"--vary", std::string(c.low) + "," + c.high});
    if (c.mode == BatchMode::motor) args.insert(args.end(), {"--list", dir.file("mine.set")});
    std::ostringstream out, err;
    const int status = batch_command(args, out, err);

    cli::Session session;
    Program& program = session.program;
    // The motor list is loaded as part of start-up, before the file is opened, and is the same
    // file that --list names for the command.
    session.start(dir.file("IN.ZNL"), [&] {
      load_start_up_batch_list(program, c.mode == BatchMode::motor ? dir.file("mine.set") : "");
    });
    ASSERT_TRUE(session.open(dir.file("IN.ZNL")));
    MainForm& f = program.main;
    BatchPanel& p = f.batch;
    // The mode is chosen first, then the burn, then the range, with Go last, as a user would work
    // down the panel.
    common::dispatch::choose_menu(c.mode == BatchMode::cd       ? f.menucdmode
                                  : c.mode == BatchMode::weight ? f.menuweightmode
                                                                : f.menumotormode);
    common::OptionButton* burns[3] = {&p.Opt_burn1, &p.Opt_burn2, &p.Opt_burn3};
    // Burns count from 1 and the array from 0, so burn 2 is burns[1].
    common::dispatch::click(f, *burns[c.burn - 1]);
    if (std::string(c.vary) == "25") common::dispatch::click(f, p.opt_vary1);
    if (std::string(c.vary) == "50") common::dispatch::click(f, p.Opt_vary2);
    if (*c.low) {
      common::dispatch::focus(f, p.owgt_low);
      common::dispatch::type_text(f, p.owgt_low, c.low);
      // Moving the focus here also takes it away from the low box, as happens when a user goes
      // from one box to the next.
      common::dispatch::focus(f, p.owgt_high);
      common::dispatch::type_text(f, p.owgt_high, c.high);
    }
    // The outcome is used twice below: for the table and chart in the expected JSON, and for the
    // exit status.
    const BatchOutcome outcome = button_go_click(program);
    EXPECT_EQ(out.str(), window_batch_json(session, outcome));
    EXPECT_EQ(status, outcome == BatchOutcome::completed ? 0 : 1);
  }
}

}  // namespace
}  // namespace zeniloft
