#include "zeniloft/core/motors/motor_list.h"

#include <algorithm>
#include <cctype>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_file.h"

namespace zeniloft {

namespace {

struct Abbreviation {
  const char* prefix;  // five characters, upper case
  const char* abbreviation;
};

constexpr Abbreviation kAbbreviations[] = {
    {"ESTES", "EST"}, {"AEROT", "AT "}, {"AT-RM", "RMS"}, {"AT-HY", "ATH"}, {"VULCA", "VUL"},
    {"ENERG", "ENG"}, {"KOSDO", "KOS"}, {"HYPER", "HYP"}, {"SYNER", "SYN"}, {"ACE A", "ACE"},
    {"QUEST", "QST"}, {"US RO", "USR"}, {"FSI  ", "FSI"}, {"APOGE", "APO"}, {"MRC  ", "MRC"},
    {"APS  ", "APS"}, {"PLASM", "PLA"}, {"ROCKE", "RFT"}, {"CENTU", "CEN"}, {"ENERJ", "EJT"},
    {"NCR  ", "NCR"},
};

// The text cut or padded with blanks to exactly n characters.
std::string fixed(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, std::min(s.size(), n));
  r.resize(n, ' ');
  return r;
}

void report(common::Platform& platform, int number, const std::string& title) {
  platform.message_box(common::error_report_text(number), common::MsgButtons::ok,
                       common::MsgIcon::critical, title);
}

}  // namespace

std::string manufacturer_abbreviation(const std::string& mfg) {
  std::string prefix = fixed(mfg, 5);
  for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Abbreviation& a : kAbbreviations) {
    if (prefix == a.prefix) return a.abbreviation;
  }
  return prefix.substr(0, 3);
}

std::string motor_line(const MotorRecord& rec) {
  return manufacturer_abbreviation(rec.mfg) + "  " + fixed(rec.name, 10);
}

std::string line_designation(const std::string& line) {
  if (line.size() <= 5) return "";
  return common::trim(std::string_view(line).substr(5, 10));
}

std::string selected_designation(const common::ComboBox& motordes) {
  const int i = motordes.list_index;
  if (i < 0 || i >= motordes.list_count()) return "";
  return line_designation(motordes.items[static_cast<std::size_t>(i)]);
}

void select_motor_line(MotorContext& ctx, int index) {
  common::ComboBox& combo = ctx.controls.motordes;
  if (index < 0 || index >= combo.list_count()) return;
  combo.list_index = index;
  combo.text = combo.items[static_cast<std::size_t>(index)];
  motordes_click(ctx);
}

void motordes_click(MotorContext& ctx) {
  const common::ComboBox& combo = ctx.controls.motordes;
  const bool selected = combo.list_index >= 0 && combo.list_index < combo.list_count();
  // The list never holds more lines than a record number can address.
  int16_t rec = selected ? static_cast<int16_t>(std::min(combo.list_index + 1, kMaxMotorLines)) : 0;
  ctx.controls.recnum.caption = std::to_string(rec);
  get_motor_record(ctx, rec);
  draw(ctx);
}

void load_combo(MotorContext& ctx) {
  State& st = ctx.st;
  if (common::trim(st.motor_file).empty()) return;
  common::ComboBox& combo = ctx.controls.motordes;
  try {
    // Only the records the list can hold are read, however large the file.
    const std::vector<unsigned char> bytes =
        common::read_file(motor_file_path(st), static_cast<std::size_t>(kMaxMotorLines) * kMotorRecordSize);
    const long count = std::min(motor_record_count(bytes.size()), static_cast<long>(kMaxMotorLines));
    combo.clear();
    st.list_file = common::trim(st.motor_file);
    combo.items.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
      st.motor_rec = decode_motor_record(bytes.data() + static_cast<std::size_t>(i) * kMotorRecordSize,
                                         kMotorRecordSize);
      combo.add_item(motor_line(st.motor_rec));
    }
  } catch (const common::RuntimeError& e) {
    report(ctx.platform, e.number(), "Load Combo");
    return;
  } catch (const std::bad_alloc&) {
    report(ctx.platform, 7, "Load Combo");  // "Out of memory"
    return;
  }
  if (combo.list_count() > 0) select_motor_line(ctx, 0);
}

void find_combo(MotorContext& ctx, int16_t& pos) {
  State& st = ctx.st;
  const common::ComboBox& combo = ctx.controls.motordes;
  st.motor_found = 0;
  pos = 0;
  const std::string wanted = common::trim(st.motor_name);
  const int lines = std::min(combo.list_count(), kMaxMotorLines);
  for (int i = 0; i < lines; ++i) {
    if (line_designation(combo.items[static_cast<std::size_t>(i)]) == wanted) {
      pos = static_cast<int16_t>(i + 1);
      select_motor_line(ctx, i);
      st.motor_found = 1;
      return;
    }
  }
  ctx.platform.beep();
  ctx.platform.message_box(wanted + " not found in " + common::trim(st.motor_file) + ".MOT",
                           common::MsgButtons::ok, common::MsgIcon::exclamation, "Find Combo");
  pos = 1;
}

}  // namespace zeniloft
