#include "zeniloft/cli/session.h"

#include "common/errors.h"
#include "common/files.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft::cli {

bool is_box_number(const std::string& s) {
  int digits = 0, points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::optional<std::string> unreadable(const std::string& file) {
  try {
    common::read_file(file, 1);
    return std::nullopt;
  } catch (const common::RuntimeError& e) {
    return common::error_report_text(e.number());
  }
}

void Session::start(const std::string& file, const std::function<void()>& batch_list_step) {
  apply_start_up_defaults(program, common::directory_of(file));
  if (batch_list_step) batch_list_step();
  load_start_up_motor_file(program);
}

bool Session::open(const std::string& file) {
  platform.file_answers.push_back(
      common::FileChoice{file, common::directory_of(file), common::base_name(file)});
  return menuopen_click(program);
}

}  // namespace zeniloft::cli
