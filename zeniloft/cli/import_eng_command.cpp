// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli import-eng OUT.MOT FILE.eng ...: appends one motor record per entry of
// the RASP files. Repairs and refusals go to standard error as "file:line: ...".
#include <ostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {

namespace {

// The motor list shows at most kMaxMotorLines records: a larger motor file holds
// nothing more that the program can use, so it is not read whole to be rewritten.
constexpr std::size_t kMaxMotorFileBytes =
    static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize;

}  // namespace

int import_eng_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    err << "usage: zeniloft-cli import-eng OUT.MOT FILE.eng ...\n";
    return 2;
  }
  const std::string& target = args[0];
  std::vector<unsigned char> bytes;
  try {
    if (common::file_exists(target)) bytes = common::read_file(target, kMaxMotorFileBytes + 1);
  } catch (const common::RuntimeError& e) {
    err << target << ": " << e.what() << "\n";
    return 2;
  }
  if (bytes.size() > kMaxMotorFileBytes) {
    err << target << ": more than " << kMaxMotorLines
        << " motor records, more than a motor list holds; nothing written\n";
    return 2;
  }
  // Appending after a torn record would shift every new record out of place.
  if (bytes.size() % kMotorRecordSize != 0) {
    err << target << ": " << bytes.size() << " bytes is not a whole number of " << kMotorRecordSize
        << "-byte motor records; nothing written\n";
    return 2;
  }

  const bool existed = common::file_exists(target);
  const EngFilesImport result =
      append_eng_files(std::vector<std::string>(args.begin() + 1, args.end()), bytes);
  for (const std::string& line : result.report) err << line << "\n";

  if (result.imported == 0) {
    // Nothing to add: no empty motor file is made, and one already there is not
    // rewritten with what it holds.
    err << target << ": nothing imported; " << (existed ? "left as it was" : "not created") << "\n";
  } else {
    try {
      common::write_file_atomic(target, bytes);
    } catch (const common::RuntimeError& e) {
      err << target << ": " << e.what() << "\n";
      return 2;
    }
  }
  out << "{\"imported\": " << result.imported << ", \"refused\": " << result.refused
      << ", \"records\": " << bytes.size() / kMotorRecordSize << "}\n";
  return result.refused > 0 ? 1 : 0;
}

}  // namespace zeniloft
