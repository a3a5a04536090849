// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli motors FILE.MOT [--units N]: every record of a motor file as the motor
// list and the curve display see it, as one JSON object.
#include <algorithm>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/report.h"
#include "common/text.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/core/units/units.h"

namespace zeniloft {

namespace {

int motors_usage(std::ostream& err) {
  err << "usage: zeniloft-cli motors FILE.MOT [--units N]   (N = 0..3, default 3)\n";
  return 2;
}

}  // namespace

int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  MeasureSystem units = MeasureSystem::small_metric;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--units") {
      if (i + 1 >= args.size()) return motors_usage(err);
      const std::string& n = args[++i];
      if (n.size() != 1 || !is_measure_system(measure_system_of(n[0] - '0')))
        return motors_usage(err);
      units = measure_system_of(n[0] - '0');
    } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
      file = args[i];
    } else {
      return motors_usage(err);
    }
  }
  if (file.empty() || !common::ends_with_no_case(common::base_name(file), ".mot"))
    return motors_usage(err);
  try {
    common::read_file(file, 1);
  } catch (const common::RuntimeError& e) {
    err << "zeniloft-cli: " << file << ": " << e.what() << "\n";
    return 2;
  }

  State st;
  st.units = units;
  st.start_dir = common::directory_of(file);
  const std::string title = common::base_name(file);
  st.motor_file = title.substr(0, title.size() - 4);
  cli::CollectedFaults report;
  common::NullCanvas canvas;

  // The lines the motor list shows: one per whole record the list can hold. The file
  // is read once; selecting a line in the window reads it again each time, which for a
  // long list would take minutes.
  std::vector<unsigned char> bytes;
  std::vector<std::string> lines;
  if (!common::trim(st.motor_file).empty()) {
    try {
      bytes = common::read_file(motor_file_path(st),
                                static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize);
    } catch (const common::RuntimeError& e) {
      report.fault(common::fault_of(e.number(), "Load Combo"));
    } catch (const std::bad_alloc&) {
      report.fault(common::fault_of(common::kOutOfMemory, "Load Combo"));
    }
    const long count =
        std::min(motor_record_count(bytes.size()), static_cast<long>(kMaxMotorLines));
    for (long i = 0; i < count; ++i)
      lines.push_back(motor_line(decode_motor_record(
          bytes.data() + static_cast<std::size_t>(i) * kMotorRecordSize, kMotorRecordSize)));
  }
  std::string records;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // What selecting line k does: read its record and draw its curve.
    const std::string& line = lines[k];
    const std::size_t seen = report.faults.size();
    int16_t rec = static_cast<int16_t>(k + 1);
    take_motor_record(st, bytes, rec, line_designation(line));
    const std::optional<CurveCaptions> shown = draw(st, canvas, common::kBlack, report);
    // Figures left over from another record are not this record's.
    const bool clean = report.faults.size() == seen;
    auto real = [&](float v) { return clean ? cli::json_real(v) : std::string("null"); };
    if (k > 0) records += ",\n  ";
    records +=
        "{\"record\": " + std::to_string(k + 1) + ", \"line\": " + cli::json_string(line) +
        ", \"designation\": " + cli::json_string(line_designation(line)) +
        ", \"curve_count\": " + (clean ? std::to_string(st.curve_count) : std::string("null")) +
        ", \"burn_time_s\": " + real(st.burn_time_s) +
        ", \"max_thrust_n\": " + real(st.max_thrust_n) +
        ", \"impulse_total_ns\": " + real(st.impulse_total_ns) +
        ", \"impulse_average_n\": " + real(st.impulse_average_n) + ", \"description\": " +
        (clean && shown ? cli::json_string(shown->description) : std::string("null")) + "}";
  }
  out << "{\"records\": [" << (records.empty() ? "" : "\n  ") << records
      << "],\n \"messages\": " << cli::json_messages(report.faults) << "}\n";
  return report.faults.empty() ? 0 : 1;
}

}  // namespace zeniloft
