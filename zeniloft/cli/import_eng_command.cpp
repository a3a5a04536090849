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

// Real RASP files are a few kilobytes (the largest published ones under 100 KB); a
// file past a megabyte is not a motor file, and reading one whole would cost its size
// in memory and time. Only one byte more than the limit is ever read to tell.
constexpr std::size_t kMaxEngBytes = std::size_t{1} << 20;
// The motor list shows at most kMaxMotorLines records: a larger motor file holds
// nothing more that the program can use, so it is not read whole to be rewritten.
constexpr std::size_t kMaxMotorFileBytes = static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize;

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
    err << target << ": more than " << kMaxMotorLines << " motor records, more than a motor list holds; nothing written\n";
    return 2;
  }
  // Appending after a torn record would shift every new record out of place.
  if (bytes.size() % kMotorRecordSize != 0) {
    err << target << ": " << bytes.size() << " bytes is not a whole number of " << kMotorRecordSize
        << "-byte motor records; nothing written\n";
    return 2;
  }

  int imported = 0, refused = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& file = args[i];
    std::vector<unsigned char> text;
    try {
      text = common::read_file(file, kMaxEngBytes + 1);
    } catch (const common::RuntimeError& e) {
      err << file << ": " << e.what() << "\n";
      ++refused;
      continue;
    }
    if (text.size() > kMaxEngBytes) {
      err << file << ": larger than 1 MB, far larger than any motor file; not imported\n";
      ++refused;
      continue;
    }
    const EngImport result =
        import_eng_text(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    for (const EngNote& n : result.stray) {
      err << file << ":" << n.line << ": " << n.text << "\n";
      ++refused;
    }
    for (const ImportedMotor& m : result.motors) {
      for (const EngNote& n : m.repairs) err << file << ":" << n.line << ": repaired: " << n.text << "\n";
      if (!m.ok) {
        err << file << ":" << m.refusal.line << ": " << m.refusal.text << "\n";
        ++refused;
        continue;
      }
      const std::vector<unsigned char> rec = encode_motor_record(m.rec);
      bytes.insert(bytes.end(), rec.begin(), rec.end());
      ++imported;
    }
  }

  try {
    common::write_file_atomic(target, bytes);
  } catch (const common::RuntimeError& e) {
    err << target << ": " << e.what() << "\n";
    return 2;
  }
  out << "{\"imported\": " << imported << ", \"refused\": " << refused
      << ", \"records\": " << bytes.size() / kMotorRecordSize << "}\n";
  return refused > 0 ? 1 : 0;
}

}  // namespace zeniloft
