// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/motor_file.h"

#include <new>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"

namespace zeniloft {

std::string motor_file_path(const std::string& dir, const std::string& name) {
  // Motor file names come from simulation files too: only a base name in the
  // start-up directory is ever opened, never a path.
  const std::string base = common::base_name(common::trim(name));
  const std::string first = dir.empty() ? base + ".MOT" : common::join_path(dir, base + ".MOT");
  // The names are kept upper case as the user's file dialog gave them; files copied
  // from elsewhere carry a name in any case ("MyMotors.mot").
  const std::string found = common::find_file_any_case(dir, base + ".MOT");
  if (!found.empty()) return found;
  return first;
}

void take_motor_record(State& st, const std::vector<unsigned char>& bytes, int16_t& rec,
                       const std::string& selected) {
  const long count = motor_record_count(bytes.size());
  if (rec < 1 || rec > count) {
    rec = 0;
    return;
  }
  const std::size_t offset = static_cast<std::size_t>(rec - 1) * kMotorRecordSize;
  st.motor_rec = decode_motor_record(bytes.data() + offset, kMotorRecordSize);
  if (selected != common::trim(st.motor_rec.name)) rec = 0;
  for (int j = 1; j <= kCurveLast; ++j) {
    st.curve_time[j] = st.motor_rec.curve_time[j];
    st.curve_thrust[j] = st.motor_rec.curve_thrust[j];
  }
}

bool get_motor_record(State& st, int16_t& rec, const std::string& selected,
                      common::Report& report) {
  if (common::trim(st.motor_file).empty()) return false;
  try {
    // Records past `rec` play no part: a huge file is never read whole.
    const std::size_t wanted = rec < 1 ? 0 : static_cast<std::size_t>(rec) * kMotorRecordSize;
    take_motor_record(st, common::read_file(motor_file_path(st), wanted), rec, selected);
    return true;
  } catch (const common::RuntimeError& e) {
    report.fault(common::fault_of(e.number(), "Get Motor Record"));
  } catch (const std::bad_alloc&) {
    report.fault(common::fault_of(common::kOutOfMemory, "Get Motor Record"));
  }
  return false;
}

}  // namespace zeniloft
