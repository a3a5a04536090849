// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation record and the motor files of its folder set up as a flight.
#include "zeniloft/core/flight/load_flight.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/zeniloft/core/flight/engine_fixtures.h"
#include "zeniloft/core/motors/motor_record.h"

namespace zeniloft {
namespace {

using test::c_motor;
using test::fresh_dir;

// Simulation records are set up as flights here from motor files written to disk. record() and
// write_motors() put the motors into TEST.MOT in a fresh folder, two_burns() gives the simulation
// that names them, and load_flight() joins the two. A setup that loads leaves Faults empty; one
// that cannot load returns no value and leaves one fault there.
MotorRecord record(const std::string& name, const BurnRecord& curve) {
  MotorRecord r;
  r.name = name;
  r.curve_time = curve.curve_time;
  r.curve_thrust = curve.curve_thrust;
  r.total_weight = curve.total_weight;
  r.prop_weight = curve.prop_weight;
  return r;
}

// Any earlier content is dropped, and the encoded records follow one another in the order given,
// so C6 comes first and B4 second in these tests.
void write_motors(const std::string& path, const std::vector<MotorRecord>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const MotorRecord& r : records) {
    const std::vector<unsigned char> bytes = encode_motor_record(r);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// Keeps the whole fault, since the failure cases compare its number, text and title.
class Faults : public common::Report {
 public:
  void fault(const common::Fault& f) override { kept.push_back(f); }
  std::vector<common::Fault> kept;
};

// Entry 0 of each array belongs to burn 1. Only two motors are named, so the setup's last_burn
// comes out as 1.
SimRecord two_burns() {
  SimRecord sim;
  sim.motor_file = {"TEST", "TEST", "", ""};
  sim.motor_name = {"C6", "B4", "", ""};
  sim.recnum = {1, 1, 0, 0};  // burn 2's record number names another motor
  sim.num_motor = {1, 2, 0, 0};
  sim.stage_dia = {24.8f, 18.0f, 0, 0};
  sim.stage_weight = {30.0f, 20.0f, 0, 0};
  sim.stage_cd = {0.75f, 0.6f, 0, 0};
  sim.stage_delay = {0.0f, 0.5f, 0, 0};
  return sim;
}

TEST(LoadFlight, TakesEachBurnsMotorFromItsFileAndTheAirframeFromTheRecord) {
  const std::string dir = fresh_dir("load_flight");
  BurnRecord b4 = c_motor();
  b4.curve_thrust[2] = 10.0f;
  write_motors(dir + "/TEST.MOT", {record("C6", c_motor()), record("B4", b4)});
  Faults faults;

  const std::optional<FlightSetup> setup = load_flight(two_burns(), dir, faults);
  ASSERT_TRUE(setup.has_value());
  EXPECT_TRUE(faults.kept.empty());
  EXPECT_EQ(setup->last_burn, 1);
  const BurnRecord& first = setup->burn[0].motor;
  EXPECT_EQ(first.curve_thrust, c_motor().curve_thrust);
  // record() sets neither burn time nor peak thrust, so both have to be worked out from the curve.
  EXPECT_FLOAT_EQ(first.burn_time, 1.8f);
  EXPECT_FLOAT_EQ(first.max_thrust, 14.0f);
  EXPECT_EQ(first.num_motor, 1);
  // Burn 2 is found by its designation.
  EXPECT_EQ(setup->burn[1].motor.curve_thrust[2], 10.0f);
  EXPECT_EQ(setup->burn[1].motor.num_motor, 2);
  EXPECT_EQ(setup->burn[1].motor.delay, 0.5f);
  EXPECT_EQ(setup->burn[1].diameter, 18.0f);

  // In a cluster burn 2 flies in burn 1's airframe.
  SimRecord cluster = two_burns();
  cluster.burn_mode = 3;
  const std::optional<FlightSetup> c = load_flight(cluster, dir, faults);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->burn_mode, BurnMode::cluster);
  // The record still holds 18.0, 20.0 and 0.6 for burn 2; cluster mode makes the loader give zeros
  // instead.
  EXPECT_EQ(c->burn[1].diameter, 0.0f);
  EXPECT_EQ(c->burn[1].weight, 0.0f);
  EXPECT_EQ(c->burn[1].cd, 0.0f);
  EXPECT_EQ(c->burn[0].cd, 0.75f);
}

TEST(LoadFlight, StopsAtAMotorThatCannotBeFlown) {
  const std::string dir = fresh_dir("load_flight_faults");
  BurnRecord endless = c_motor();
  // With thrust at every sample from 1 to 20, the search for the curve's end runs past the last
  // one, which gives error 9.
  for (int j = 1; j <= 20; ++j) endless.curve_thrust[j] = 5.0f;  // no end sample
  write_motors(dir + "/TEST.MOT", {record("C6", c_motor()), record("B4", endless)});
  // Burn 1 is sound in each case and burn 2 is the one that fails, so a motor already loaded must
  // not lead to a partial setup.
  struct Case {
    const char* name;
    SimRecord sim;
    int number;
    std::string text, title;
  };
  SimRecord missing = two_burns();
  missing.motor_name[1] = "Z9";
  SimRecord no_file = two_burns();
  no_file.motor_file[1] = "../NOFILE.MOT";  // a base name only, never a path
  for (const Case& c :
       {Case{"not in the file", missing, 0, "Z9 not found in TEST.MOT", "Find Combo"},
        Case{"no file", no_file, 53, "# 53 - File not found", "Load Combo"},
        Case{"curve without end", two_burns(), 9, "# 9 - Subscript out of range", "Draw"}}) {
    SCOPED_TRACE(c.name);
    Faults faults;
    EXPECT_FALSE(load_flight(c.sim, dir, faults).has_value());
    ASSERT_EQ(faults.kept.size(), 1u);
    EXPECT_EQ(faults.kept[0].number, c.number);
    EXPECT_EQ(faults.kept[0].text, c.text);
    EXPECT_EQ(faults.kept[0].title, c.title);
  }
}

}  // namespace
}  // namespace zeniloft
