#include "zeniloft/core/motors/motor_file.h"

#include <cctype>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {

namespace {

void report(common::Platform& platform, int number, const std::string& title) {
  platform.message_box(common::error_report_text(number), common::MsgButtons::ok,
                       common::MsgIcon::critical, title);
}

}  // namespace

std::string motor_file_path(const State& st) {
  // Motor file names come from simulation files too: only a base name in the
  // start-up directory is ever opened, never a path.
  const std::string base = common::base_name(common::trim(st.motor_file));
  auto in_dir = [&](const std::string& name) {
    return st.start_dir.empty() ? name : common::join_path(st.start_dir, name);
  };
  const std::string first = in_dir(base + ".MOT");
  // The names are kept upper case as the user's file dialog gave them; files copied
  // from elsewhere carry a name in any case ("MyMotors.mot").
  const std::string found = common::find_file_any_case(st.start_dir, base + ".MOT");
  if (!found.empty()) return found;
  return first;
}

void take_motor_record(MotorContext& ctx, const std::vector<unsigned char>& bytes, int16_t& rec) {
  State& st = ctx.st;
  const long count = motor_record_count(bytes.size());
  if (rec < 1 || rec > count) {
    rec = 0;
    return;
  }
  const std::size_t offset = static_cast<std::size_t>(rec - 1) * kMotorRecordSize;
  st.motor_rec = decode_motor_record(bytes.data() + offset, kMotorRecordSize);
  if (selected_designation(ctx.controls.motordes) != common::trim(st.motor_rec.name)) rec = 0;
  for (int j = 1; j <= kCurveLast; ++j) {
    st.curve_time[j] = st.motor_rec.curve_time[j];
    st.curve_thrust[j] = st.motor_rec.curve_thrust[j];
  }
}

void get_motor_record(MotorContext& ctx, int16_t& rec) {
  State& st = ctx.st;
  if (common::trim(st.motor_file).empty()) return;
  try {
    // Records past `rec` play no part: a huge file is never read whole.
    const std::size_t wanted = rec < 1 ? 0 : static_cast<std::size_t>(rec) * kMotorRecordSize;
    take_motor_record(ctx, common::read_file(motor_file_path(st), wanted), rec);
  } catch (const common::RuntimeError& e) {
    report(ctx.platform, e.number(), "Get Motor Record");
  } catch (const std::bad_alloc&) {
    report(ctx.platform, 7, "Get Motor Record");  // "Out of memory"
  }
}

}  // namespace zeniloft
