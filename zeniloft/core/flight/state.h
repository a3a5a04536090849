// SPDX-License-Identifier: GPL-3.0-or-later
// The one state block of zeniloft: the simulation record, the burn table, the motor
// record buffer, options, constants, results and run flags. Every procedure of the
// program reads and writes it by name; `State{}` is the state at start-up.
//
// Pipeline of a run: window inputs -> gather_inputs -> sim; motor file -> motor_rec ->
// curve values -> burn table; maincalc (coarse pass, display pass) -> results ->
// result panels, flight graph and the data-point file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/color.h"
#include "zeniloft/core/motors/motor_record.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

// Sizes of the fixed-length text fields of the simulation record (blank padded in the
// file, trimmed in memory).
constexpr int kMotorFileChars = 80;
constexpr int kMotorNameChars = 10;
constexpr int kCommentsChars = 80;
// Bytes of the simulation record after the comments that nothing reads or writes
// (offsets 546..769 of the 770-byte file record).
constexpr int kSimReservedBytes = 224;

// Per-burn slots: 0, 1, 2 are burns 1, 2, 3 of the window; slot 3 is stored, never used.
constexpr int kBurnSlots = 4;
// Thrust-curve samples: indices 1..20 hold data, index 0 is never filled.
constexpr int kCurveSamples = 21;
constexpr int kBatchRows = 101;

// What a simulation file holds, in file order.
struct SimRecord {
  std::array<std::string, kBurnSlots> motor_file;  // base name of the .MOT file, no extension
  std::array<std::string, kBurnSlots> motor_name;  // designation; blank = no motor
  std::array<int16_t, kBurnSlots> recnum{};        // 1-based record number in motor_file
  std::array<int16_t, kBurnSlots> num_motor{};     // motors in the burn (cluster)
  std::array<float, kBurnSlots> stage_dia{};       // current length unit
  std::array<float, kBurnSlots> stage_weight{};    // current weight unit, without motors
  std::array<float, kBurnSlots> stage_cd{};
  std::array<float, kBurnSlots> stage_delay{};  // seconds; slot 0 is always 0
  int16_t units = 3;                            // copy of State::units taken by gather_inputs
  float resolution = 0.01f;                     // copy of State::resolution
  float lrod_length = 2.0f;                     // copy of State::lrod_length
  int16_t stage_sep = 1;    // 1 separate at ignition, 2 drag separate at burnout
  int16_t burn_mode = 1;    // 1 separate stages, 2 burns 1 & 2 at liftoff, 3 cluster
  int16_t check_mach = -1;  // -1 true, 0 false
  int16_t check_dens = -1;  // -1 true, 0 false
  float base_drag = 0.92f;  // Cd factor while any motor burns
  float elevation = 0.0f;   // launch site above sea level, meters
  std::string comments;
  std::array<unsigned char, kSimReservedBytes> reserved{};  // kept as read, zero when new
};

// One burn of the flight as the run driver fills it from the burn's motor.
struct BurnRecord {
  std::array<float, kCurveSamples> curve_time{};    // seconds from ignition, 1..20
  std::array<float, kCurveSamples> curve_thrust{};  // newtons of one motor, 1..20
  float max_thrust = 0.0f;                          // newtons, one motor
  float burn_time = 0.0f;                           // seconds: time of the first zero-thrust sample
  float total_weight = 0.0f;                        // kilograms, one loaded motor
  float prop_weight = 0.0f;                         // kilograms, propellant of one motor
  float impulse_total = 0.0f;                       // newton seconds, one motor
  float impulse_average = 0.0f;                     // newtons, one motor
  int16_t num_motor = 0;                            // copy of sim.num_motor
  float delay = 0.0f;                               // copy of sim.stage_delay, seconds
};

// One row of the batch results table.
struct BatchResult {
  std::string label;   // up to 10 characters
  float value = 0.0f;  // maximum altitude of the simulation
};
using BatchRows = std::array<BatchResult, kBatchRows>;

struct State {
  // --- simulation record, burn table, motor record buffer -------------------------
  SimRecord sim;
  std::array<BurnRecord, kBurnSlots> burn;
  MotorRecord motor_rec;

  // --- motor-curve values (the motor record last read and drawn) ------------------
  std::array<float, kCurveSamples> curve_time{};
  std::array<float, kCurveSamples> curve_thrust{};
  float burn_time_s = 0.0f;
  float max_thrust_n = 0.0f;
  float impulse_total_ns = 0.0f;
  float impulse_average_n = 0.0f;
  float curve_scale_f = 1.07f;  // thrust-axis margin; also the top of the flight graph
  float curve_scale_t = 1.04f;  // time-axis margin of the motor curve
  int16_t curve_count = 0;      // index of the curve's end sample

  // --- program-wide options and constants ------------------------------------------
  MeasureSystem units = MeasureSystem::small_metric;
  float resolution = 0.01f;    // time step of the display pass, seconds
  float lrod_length = 2.0f;    // launch rod, meters
  float const_gas = 1.205f;    // sea-level air density, kg/m^3
  float const_mach = 331.46f;  // speed of sound, m/s
  float const_g = 9.80621f;    // m/s^2
  // The Mach drag ramp begins at 0.8 and ends at 3 times the speed of sound; both are
  // recomputed whenever const_mach changes.
  float mach_lo = static_cast<float>(static_cast<double>(const_mach) * 0.8);
  float mach_hi = static_cast<float>(static_cast<double>(const_mach) * 3.0);

  // --- results of the last pass ------------------------------------------------------
  float max_alt_m = 0.0f;
  float max_vel_mps = 0.0f;
  float max_acc_mps2 = 0.0f;
  float min_acc_mps2 = 0.0f;
  float flight_time = 0.0f;
  float max_drag_n = 0.0f;
  float lrod_vel_mps = 0.0f;  // display pass only
  float burnout_alt = 0.0f;   // display pass only
  float graph_tmax = 0.0f;
  float graph_ymax = 0.0f;
  float graph_ymin = 0.0f;

  // --- run flags --------------------------------------------------------------------
  int16_t final_pass = 0;    // 0 coarse pass (and between runs), 1 display pass
  int16_t last_burn = 0;     // index of the last burn that has a motor
  int16_t calc_error = 0;    // error number of the last flight integration, 0 = none
  int16_t write_output = 0;  // 1 = the display pass writes the data-point file
  int16_t graph_drawn = 0;   // 1 after a completed run
  int16_t modified = 0;      // 1 = an input changed since open/save

  // --- motor list and lookup ----------------------------------------------------------
  std::string motor_file = "MASTER";  // base name of the motor file in use
  std::string motor_name;             // designation find_combo looks for

  // --- files and program ----------------------------------------------------------------
  std::string sim_path;         // name of the open simulation file; empty when none
  std::string sim_title;        // its file title as chosen in the dialog
  std::string start_dir;        // current directory at start-up
  float version_number = 4.0f;  // major + minor/10 + revision/100

  // --- batch results ----------------------------------------------------------------------
  BatchRows batch_result;
};

}  // namespace zeniloft
