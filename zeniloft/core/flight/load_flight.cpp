// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/flight/load_flight.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/text.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/core/motors/motor_record.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {
namespace {

// A figure as the properties dialog shows it and reads it back.
float as_shown(float value) {
  // The round trip through text drops whatever digits the text does not carry, so the flight gets
  // the figure the dialog would hand back, which can differ slightly from the stored one.
  return common::to_single(common::text_to_number(common::float_to_text(value)));
}

// The records of one motor file as the motor list holds them.
struct MotorFile {
  // Both vectors are filled together and share one index: designations[i] belongs to records[i].
  std::vector<MotorRecord> records;
  std::vector<std::string> designations;  // of each record's list line
};

MotorFile read_motor_file(const std::string& path) {
  const std::vector<unsigned char> bytes =
      common::read_file(path, static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize);
  // The cap bounds the reserve and the loop below, however many records the size of the file
  // suggests.
  const long count = std::min(motor_record_count(bytes.size()), static_cast<long>(kMaxMotorLines));
  MotorFile file;
  file.records.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    file.records.push_back(decode_motor_record(
        bytes.data() + static_cast<std::size_t>(i) * kMotorRecordSize, kMotorRecordSize));
    // Taken from the formatted list line rather than from the record's name, so the two can
    // differ; load_gathered_flight compares the name separately.
    file.designations.push_back(line_designation(motor_line(file.records.back())));
  }
  return file;
}

// The record (0-based) of burn b's motor: its record number when that line shows the
// motor's designation, else the first line that does; -1 when none does.
int find_record(const MotorFile& file, int recnum, const std::string& designation) {
  const int count = static_cast<int>(file.records.size());
  // recnum is 1-based, so 3 tests index 2. The range test must come first because it guards that
  // index. A matching record number also picks the right one among lines with equal designations.
  if (recnum >= 1 && recnum <= count &&
      file.designations[static_cast<std::size_t>(recnum - 1)] == designation)
    return recnum - 1;
  // With duplicate designations the lowest index wins.
  for (int i = 0; i < count; ++i)
    if (file.designations[static_cast<std::size_t>(i)] == designation) return i;
  return -1;
}

}  // namespace

SimRecord as_gathered(const SimRecord& sim) {
  SimRecord g = sim;
  // Only an exact zero is replaced; a negative step passes through here and is refused by
  // integrate_pass.
  g.resolution = sim.resolution == 0.0f ? 0.01f : sim.resolution;
  // A value outside the options flies the first option, as a fresh window does.
  g.burn_mode = sim.burn_mode >= 1 && sim.burn_mode <= 3 ? sim.burn_mode : int16_t{1};
  // Anything but 2 becomes separation at ignition; left as stored, such a number would never drop
  // a stage.
  g.stage_sep = sim.stage_sep == 2 ? int16_t{2} : int16_t{1};
  g.base_drag = as_shown(sim.base_drag);
  // The English systems show the elevation in whole feet.
  g.elevation = is_english(measure_system_of(sim.units))
                    ? common::to_single(common::text_to_number(common::double_to_text(std::floor(
                                            static_cast<double>(sim.elevation) * kFeetPerMeter))) *
                                        kMetersPerFoot)
                    : as_shown(sim.elevation);
  for (int b = 0; b < 3; ++b) {
    // Tests the corrected mode in g, so it must run after burn_mode is set: a stored 0 counts as
    // separate stages and clears nothing. Mode 2 clears index 1, mode 3 clears 1 and 2. Leftover
    // figures would otherwise add to the stack's mass and could widen its reference diameter.
    if (!shares_first_airframe(burn_mode_of(g.burn_mode), b)) continue;
    g.stage_dia[b] = 0.0f;
    g.stage_weight[b] = 0.0f;
    g.stage_cd[b] = 0.0f;
  }
  return g;
}

std::optional<FlightSetup> load_flight(const SimRecord& sim, const std::string& dir,
                                       common::Report& report, const FlightConstants& constants) {
  return load_gathered_flight(as_gathered(sim), dir, report, constants);
}

// Burns are resolved in order and the first that fails ends the load, so a caller gets a whole
// setup or nothing.
std::optional<FlightSetup> load_gathered_flight(const SimRecord& sim, const std::string& dir,
                                                common::Report& report,
                                                const FlightConstants& constants) {
  FlightSetup f;
  f.units = measure_system_of(sim.units);
  f.resolution = sim.resolution;
  f.lrod_length = sim.lrod_length;
  f.burn_mode = burn_mode_of(sim.burn_mode);
  f.stage_sep = stage_separation_of(sim.stage_sep);
  f.check_mach = sim.check_mach != 0;
  f.check_dens = sim.check_dens != 0;
  f.base_drag = sim.base_drag;
  f.elevation = sim.elevation;
  f.constants = constants;

  // The highest named slot decides, even across a gap: names in slots 0 and 2 give 2. With no
  // names it stays 0.
  f.last_burn = 0;
  for (int b = 0; b < 3; ++b)
    if (!common::trim(sim.motor_name[b]).empty()) f.last_burn = b;
  for (int b = 0; b < 3; ++b) {
    BurnSetup& burn = f.burn[static_cast<std::size_t>(b)];
    burn.diameter = sim.stage_dia[b];
    burn.weight = sim.stage_weight[b];
    burn.cd = sim.stage_cd[b];
  }

  // Keyed by the base name, so burns whose motors share a file read it once.
  std::map<std::string, MotorFile> files;
  for (int b = 0; b <= f.last_burn; ++b) {
    const std::string designation = common::trim(sim.motor_name[b]);
    // An unnamed burn below last_burn keeps its default motor record and needs no file.
    if (designation.empty()) continue;
    std::string base = common::trim(common::base_name(common::trim(sim.motor_file[b])));
    // Cuts at the first dot, not the last: "AB.C.MOT" becomes "AB".
    if (const std::size_t dot = base.find('.'); dot != std::string::npos) base.erase(dot);

    auto it = files.find(base);
    if (it == files.end()) {
      try {
        // The entry is added only after the read succeeds, so the map holds no half-read file.
        it = files.emplace(base, read_motor_file(motor_file_path(dir, base))).first;
      } catch (const common::RuntimeError& e) {
        report.fault(common::fault_of(e.number(), "Load Combo"));
        return std::nullopt;
      } catch (const std::bad_alloc&) {
        report.fault(common::fault_of(common::kOutOfMemory, "Load Combo"));
        return std::nullopt;
      }
    }
    const int index = find_record(it->second, sim.recnum[b], designation);
    if (index < 0) {
      // Number 0, as no runtime error lies behind a missing motor; the text carries the reason.
      report.fault(common::Fault{0, designation + " not found in " + base + ".MOT", "Find Combo"});
      return std::nullopt;
    }
    const MotorRecord& rec = it->second.records[static_cast<std::size_t>(index)];
    // The list finds a motor by its line; a record whose own name differs is not it.
    if (common::trim(rec.name) != designation) return std::nullopt;

    // Stores where the motor was found, which differs from sim.recnum when the search fell back to
    // the designation.
    f.burn[static_cast<std::size_t>(b)].record_number = index + 1;
    BurnRecord& motor = f.burn[static_cast<std::size_t>(b)].motor;
    CurveFigures figures;
    try {
      figures = curve_figures(rec.curve_time, rec.curve_thrust);
    } catch (const common::RuntimeError& e) {
      report.fault(common::fault_of(e.number(), "Draw"));
      return std::nullopt;
    }
    // Sample 0 is skipped because the curve starts from the implicit point (0, 0) and CurveCursor
    // begins at sample 1.
    for (int j = 1; j <= kCurveLast; ++j) {
      motor.curve_time[j] = rec.curve_time[j];
      motor.curve_thrust[j] = rec.curve_thrust[j];
    }
    // Burn time, thrust and impulse are worked out from the curve, while the weights are the
    // record's own.
    motor.burn_time = figures.burn_time_s;
    motor.max_thrust = figures.max_thrust_n;
    motor.total_weight = rec.total_weight;
    motor.prop_weight = rec.prop_weight;
    motor.impulse_total = figures.impulse_total_ns;
    motor.impulse_average = figures.impulse_average_n;
    // Motor count and delay belong to the simulation, so two burns can fly the same motor with
    // different values.
    motor.num_motor = sim.num_motor[b];
    motor.delay = sim.stage_delay[b];
  }
  return f;
}

}  // namespace zeniloft
