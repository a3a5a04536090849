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

#include "common/files.h"
#include "common/record.h"
#include "tests/zeniloft/cli/sample_files.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::catalogue;
using testing::samples_dir;

struct Burn {
  const char* motor;
  int16_t count;
  float dia, weight, cd, delay;
};

struct Sample {
  const char* file;
  int16_t units;
  int16_t burn_mode, stage_sep;
  float resolution, rod, elevation;
  const char* comments;
  std::vector<Burn> burns;
  const char* alt_suffix;
  const char* vel_suffix;
};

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

SimRecord build(const Sample& s, const std::vector<MotorRecord>& motors) {
  SimRecord sim;
  for (std::size_t b = 0; b < s.burns.size(); ++b) {
    const Burn& burn = s.burns[b];
    sim.motor_file[b] = "MASTER";
    sim.motor_name[b] = burn.motor;
    for (std::size_t i = 0; i < motors.size(); ++i) {
      if (common::trim(motors[i].name) == burn.motor) {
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
  const std::string k = "\"" + key + "\": ";
  std::size_t at = json.find(k);
  if (at == std::string::npos) return "";
  at += k.size();
  if (json[at] == '"') {
    std::size_t end = json.find('"', at + 1);
    return json.substr(at + 1, end - at - 1);
  }
  std::size_t end = json.find_first_of(",}", at);
  return json.substr(at, end - at);
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Samples : public ::testing::Test {
 protected:
  void SetUp() override {
    motors = catalogue();
    ASSERT_FALSE(motors.empty());
    testing::write_motor_file(dir.file("MASTER.MOT"), motors);
    if (std::getenv("ZENILOFT_WRITE_SAMPLES") != nullptr) {
      fs::create_directories(samples_dir());
      for (const Sample& s : samples())
        testing::write_bytes((fs::path(samples_dir()) / s.file).string(),
                             encode_sim_record(build(s, motors)));
    }
  }
  // Runs a sample copied next to the catalogue; returns the exit status.
  int run(const std::string& file, std::vector<std::string> options, std::string& json) {
    fs::copy_file(fs::path(samples_dir()) / file, dir.file(file),
                  fs::copy_options::overwrite_existing);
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
    const SimRecord got =
        decode_sim_record(common::read_file((fs::path(samples_dir()) / s.file).string()));
    EXPECT_EQ(got.motor_name, expected.motor_name);
    EXPECT_EQ(got.motor_file, expected.motor_file);
    EXPECT_EQ(got.num_motor, expected.num_motor);
    EXPECT_EQ(got.stage_dia, expected.stage_dia);
    EXPECT_EQ(got.stage_weight, expected.stage_weight);
    EXPECT_EQ(got.stage_cd, expected.stage_cd);
    EXPECT_EQ(got.units, expected.units);
    EXPECT_EQ(got.burn_mode, expected.burn_mode);
    EXPECT_EQ(got.elevation, expected.elevation);
    EXPECT_EQ(got.comments, expected.comments);
    for (const std::string& name : got.motor_name) {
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
    EXPECT_GT(alt, 20.0);
    EXPECT_LT(alt, 2000.0);
    EXPECT_GT(std::atof(json_member(json, "max_vel_mps").c_str()), 10.0);
    EXPECT_GT(std::atof(json_member(json, "flight_time").c_str()), 1.0);
    EXPECT_LT(std::atof(json_member(json, "min_acc_mps2").c_str()), 0.0);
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
      sim.units = units;
      testing::write_bytes(dir.file(s.file), encode_sim_record(sim));
      std::string json;
      std::vector<std::string> options{dir.file(s.file)};
      std::ostringstream out, err;
      const bool ran = run_command(options, out, err) == 0;
      json = out.str();

      KeptFaults report;
      const std::optional<FlightSetup> setup = load_flight(sim, dir.str(), report);
      ASSERT_TRUE(setup.has_value());
      const FlightResults r = fly(*setup, report);
      // The figures of one system read in another may not fly: then both fail alike.
      ASSERT_EQ(r.completed(), ran) << json;
      if (!ran) {
        ASSERT_EQ(report.texts.size(), 1u);
        EXPECT_NE(json.find(report.texts[0]), std::string::npos) << json;
        continue;
      }
      EXPECT_TRUE(report.texts.empty());
      const PassResults& d = r.display;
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

}  // namespace
}  // namespace zeniloft
