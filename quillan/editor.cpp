#include "quillan/editor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/version.h"
#include "quillan/eng_export.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"

namespace quillan {

namespace {

constexpr const char* kProgram = "quillan";
constexpr const char* kEngFilter = "RASP engine files (*.eng)|*.eng|All files (*.*)|*.*";
constexpr const char* kMotFilter = "Data files (*.MOT)|*.mot";
// Lines of an import report shown in its message; the count of the rest follows.
constexpr std::size_t kReportLines = 40;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool has_directory_part(const std::string& name) {
  return name.find_first_of("/\\") != std::string::npos || (name.size() >= 2 && name[1] == ':');
}

bool ends_with_mot(const std::string& name) {
  return name.size() > 4 && lower(name.substr(name.size() - 4)) == ".mot";
}

const RecordForm& blank_form() {
  static const RecordForm form = form_from_record(MotorRecord{});
  return form;
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Editor::Editor(common::Platform& platform, std::string start_dir)
    : platform_(platform), start_dir_(std::move(start_dir)) {}

std::string Editor::path_of(const std::string& file_title) const {
  return start_dir_.empty() ? file_title : common::join_path(start_dir_, file_title);
}

std::string Editor::motor_path(const std::string& name_in) const {
  const std::string name = common::trim(name_in);
  zeniloft::State probe;
  probe.start_dir = start_dir_;
  probe.motor_file = ends_with_mot(name) ? name.substr(0, name.size() - 4) : name;
  return zeniloft::motor_file_path(probe);
}

std::string Editor::file_name() const {
  return book_.loaded() ? common::base_name(book_.path()) : std::string();
}

void Editor::message(const std::string& text, common::MsgIcon icon, const std::string& title) {
  platform_.message_box(text, common::MsgButtons::ok, icon, title);
}

bool Editor::modified() const {
  if (!has_record()) return false;
  return is_new_ ? form_ != blank_form() : form_ != shown_;
}

std::string Editor::caption() const {
  std::string c = kProgram;
  if (has_file()) c += " - " + file_name();
  if (is_new_) {
    c += " - new record " + std::to_string(current_);
  } else if (has_record()) {
    c += " - record " + std::to_string(current_) + " of " + std::to_string(record_count());
  } else if (has_file()) {
    c += " - no records";
  }
  if (modified()) c += " *";
  return c;
}

void Editor::show_record(int rec) {
  original_ = book_.record(rec);
  shown_ = form_from_record(original_);
  form_ = shown_;
  current_ = rec;
  is_new_ = false;
}

void Editor::show_empty() {
  original_ = MotorRecord{};
  shown_ = form_ = RecordForm{};
  current_ = 0;
  is_new_ = false;
}

bool Editor::open_file(const std::string& name_in, int rec) {
  const std::string name = common::trim(name_in);
  if (name.empty()) return false;
  if (has_directory_part(name)) {
    message(
        "quillan opens motor files of its start-up directory only:\n\"" + name + "\" names a path.",
        common::MsgIcon::critical, "Open");
    return false;
  }
  if (!settle_changes()) return false;
  const std::string path = motor_path(name);
  MotorBook book;
  try {
    book.load(path);
  } catch (const common::RuntimeError& e) {
    message(common::base_name(path) + ": " + common::error_report_text(e.number()),
            common::MsgIcon::critical, "Open");
    return false;
  }
  book_ = book;
  if (book_.cut()) {
    message(file_name() + " is larger than a motor file can be: only its first " +
                std::to_string(zeniloft::kMaxMotorLines) + " records (" +
                std::to_string(kMaxMotorFileBytes) +
                " bytes) were read, and the rest of the file was not.\nquillan shows these "
                "records but does not write to this file: that would lose the rest.",
            common::MsgIcon::exclamation, "Open");
  }
  if (book_.count() == 0) {
    show_empty();
    status_ = file_name() + " holds no records: New or Import .eng adds one.";
    return true;
  }
  if (rec < 1 || rec > book_.count()) {
    message(file_name() + " holds records 1 to " + std::to_string(book_.count()) +
                "; there is no record " + std::to_string(rec) + ". Record 1 is shown.",
            common::MsgIcon::information, "Open");
    rec = 1;
  }
  show_record(rec);
  status_ = "Opened " + file_name() + ".";
  if (book_.cut())
    status_ = "Opened the first " + std::to_string(zeniloft::kMaxMotorLines) + " records of " +
              file_name() + " (read only).";
  return true;
}

bool Editor::settle_changes() {
  if (!modified()) return true;
  const std::string what = is_new_ ? "The new record is not saved yet."
                                   : "Record " + std::to_string(current_) + " of " + file_name() +
                                         " has changes that are not saved.";
  const int answer = platform_.message_box(what + "\nSave now?", common::MsgButtons::yes_no_cancel,
                                           common::MsgIcon::question, kProgram);
  if (answer == common::kAnswerYes) return save();
  return answer == common::kAnswerNo;
}

bool Editor::go_to(int rec) {
  if (!has_file() || rec < 1 || rec > record_count()) return false;
  if (rec == current_ && !is_new_) return true;
  if (!settle_changes()) return false;
  if (rec > record_count()) return false;
  show_record(rec);
  status_.clear();
  return true;
}

void Editor::next() {
  if (has_record()) go_to(current_ + 1);
}

void Editor::prev() {
  if (has_record()) go_to(current_ - 1);
}

void Editor::find(const std::string& text) {
  const std::string wanted = lower(common::trim(text));
  if (wanted.empty() || !has_file()) return;
  const int count = record_count();
  const int from = (is_new_ || current_ == 0) ? 0 : current_;
  for (int k = 1; k <= count; ++k) {
    const int rec = (from + k - 1) % count + 1;
    if (lower(common::trim(book_.record(rec).name)).find(wanted) != std::string::npos) {
      if (go_to(rec))
        status_ = "Found \"" + common::trim(text) + "\" in record " + std::to_string(rec) + ".";
      return;
    }
  }
  platform_.beep();
  message("No designation in " + file_name() + " contains \"" + common::trim(text) + "\".",
          common::MsgIcon::exclamation, "Find");
}

bool Editor::file_unchanged(const std::string& title) {
  try {
    if (book_.unchanged_on_disk()) return true;
    message(file_name() +
                " was changed by another program after quillan read it.\nNothing was written; open "
                "the file again to see the changes.",
            common::MsgIcon::exclamation, title);
  } catch (const common::RuntimeError& e) {
    message(file_name() + ": " + common::error_report_text(e.number()) + "\nNothing was written.",
            common::MsgIcon::critical, title);
  }
  return false;
}

bool Editor::writable(const std::string& title) {
  if (!book_.cut()) return true;
  message(file_name() + " holds more than the " + std::to_string(zeniloft::kMaxMotorLines) +
              " records a motor file can, and only those were read: writing it would lose the "
              "rest of the file.\nNothing was written.",
          common::MsgIcon::exclamation, title);
  return false;
}

bool Editor::write(const std::vector<unsigned char>& bytes, const std::string& title,
                   const std::string& failed_what) {
  try {
    book_.write(bytes);
    return true;
  } catch (const common::RuntimeError& e) {
    message(failed_what + ": " + common::error_report_text(e.number()) + "\n" + file_name() +
                " is as it was.",
            common::MsgIcon::critical, title);
    return false;
  }
}

bool Editor::save() {
  if (!has_record()) return false;
  const std::string rec_text = "Record " + std::to_string(current_);
  const BuiltRecord b = build_record(original_, shown_, form_);
  if (!b.ok()) {
    message(rec_text + " was not saved:\n\n" + refusal_text(b.refusals),
            common::MsgIcon::exclamation, "Save");
    return false;
  }
  if (!modified()) {
    status_ = "Nothing to save: record " + std::to_string(current_) + " is as in the file.";
    return true;
  }
  if (!writable("Save")) return false;
  if (is_new_ || form_.designation != shown_.designation) {
    const std::string name = common::trim(b.rec.name);
    for (int r = 1; r <= record_count(); ++r) {
      if (r == current_ || common::trim(book_.record(r).name) != name) continue;
      const int answer =
          platform_.message_box(name + " is also the designation of record " + std::to_string(r) +
                                    ". Simulation files look a motor up by its designation and "
                                    "take the first one found.\nSave all "
                                    "the same?",
                                common::MsgButtons::ok_cancel, common::MsgIcon::question, "Save");
      if (answer != common::kAnswerOk) return false;
      break;
    }
  }
  if (is_new_) {
    if (book_.torn()) {
      message(
          file_name() +
              " ends in a torn record: its size is not a whole number of 617-byte records, so a "
              "record added after it would be misplaced. Nothing was written.",
          common::MsgIcon::critical, "Save");
      return false;
    }
    if (record_count() >= zeniloft::kMaxMotorLines) {
      message(file_name() + " already holds " + std::to_string(record_count()) +
                  " records, the most a simulation can address. Nothing was written.",
              common::MsgIcon::critical, "Save");
      return false;
    }
  }
  if (!file_unchanged("Save")) return false;
  const int rec = is_new_ ? record_count() + 1 : current_;
  const std::vector<unsigned char> bytes =
      is_new_ ? book_.with_appended(b.rec) : book_.with_replaced(rec, b.rec);
  if (!write(bytes, "Save", rec_text + " was not saved")) return false;
  show_record(rec);
  status_ = "Record " + std::to_string(rec) + " saved in " + file_name() + ".";
  return true;
}

void Editor::new_blank() {
  if (!has_file() || !settle_changes()) return;
  original_ = MotorRecord{};
  shown_ = form_ = blank_form();
  current_ = record_count() + 1;
  is_new_ = true;
  status_ = "New record: fill it in and Save to add it to " + file_name() + ".";
}

void Editor::new_copy() {
  if (!has_record()) return;
  const int from = current_;
  const bool was_new = is_new_;
  // The copy takes the form as it stands; the record it came from keeps its file copy.
  current_ = record_count() + 1;
  is_new_ = true;
  status_ = was_new ? "A copy of the new record."
                    : "New record: a copy of record " + std::to_string(from) +
                          "; Save adds it to " + file_name() + ".";
}

void Editor::delete_record() {
  if (!has_record()) return;
  if (is_new_) {
    const int last = record_count();
    if (last > 0) {
      show_record(last);
    } else {
      show_empty();
    }
    status_ = "The new record was dropped.";
    return;
  }
  if (!writable("Delete")) return;
  const int rec = current_;
  const std::string name = common::trim(original_.name);
  std::string text =
      "Delete record " + std::to_string(rec) + " (" + name + ") from " + file_name() + "?";
  if (rec < record_count()) {
    text += "\n\nThe records after it move up one place: record " + std::to_string(rec + 1) +
            " becomes record " + std::to_string(rec) +
            ", and so on. Simulation files (.ZNL) hold record numbers; zeniloft finds a moved "
            "motor again by its "
            "designation.";
  }
  if (platform_.message_box(text, common::MsgButtons::ok_cancel, common::MsgIcon::exclamation,
                            "Delete") != common::kAnswerOk) {
    return;
  }
  if (!file_unchanged("Delete")) return;
  if (!write(book_.with_removed(rec), "Delete",
             "Record " + std::to_string(rec) + " was not deleted"))
    return;
  if (record_count() == 0) {
    show_empty();
  } else {
    show_record(std::min(rec, record_count()));
  }
  status_ = "Record " + std::to_string(rec) + " (" + name + ") deleted" +
            (rec <= record_count() ? "; the records after it moved up one place." : ".");
}

void Editor::import_eng() {
  if (!has_file()) {
    message("Open a motor file first (File > Open or File > New motor file).",
            common::MsgIcon::information, "Import .eng");
    return;
  }
  common::FileDialogRequest req;
  req.title = "Import .eng files";
  req.filter = kEngFilter;
  req.initial_dir = start_dir_;
  req.multiple = true;
  const auto choice = platform_.file_dialog(req);
  if (!choice) return;
  import_eng_files(choice->paths.empty() ? std::vector<std::string>{choice->path} : choice->paths);
}

void Editor::import_eng_files(const std::vector<std::string>& paths) {
  const std::string title = "Import .eng";
  if (!has_file() || paths.empty()) return;
  if (!writable(title)) return;
  if (book_.torn()) {
    message(file_name() +
                " ends in a torn record: its size is not a whole number of 617-byte records, so "
                "records "
                "added after it would be misplaced. Nothing was imported.",
            common::MsgIcon::critical, title);
    return;
  }
  if (!settle_changes() || !file_unchanged(title)) return;
  std::vector<unsigned char> bytes = book_.bytes();
  const int first_new = record_count() + 1;
  int imported = 0, refused = 0;
  std::vector<std::string> lines;
  for (const std::string& path : paths) {
    const zeniloft::EngFilesImport r = zeniloft::append_eng_files({path}, bytes);
    imported += r.imported;
    refused += r.refused;
    // The file's name is enough in a message; its directory makes the lines unreadable.
    for (const std::string& line : r.report) {
      lines.push_back(line.rfind(path, 0) == 0 ? common::base_name(path) + line.substr(path.size())
                                               : line);
    }
  }
  const int total = static_cast<int>(bytes.size() / kMotorRecordSize);
  if (total > zeniloft::kMaxMotorLines) {
    message("With these motors " + file_name() + " would hold " + std::to_string(total) +
                " records, more than a simulation can address (" +
                std::to_string(zeniloft::kMaxMotorLines) + "). Nothing was imported.",
            common::MsgIcon::critical, title);
    return;
  }
  if (imported > 0 && !write(bytes, title, "Nothing was imported")) return;

  std::string summary = "Imported " + plural(imported, "motor", "motors") + " into " + file_name();
  if (imported == 1) summary += " as record " + std::to_string(first_new);
  if (imported > 1)
    summary += " as records " + std::to_string(first_new) + " to " + std::to_string(total);
  summary += "; refused " + std::to_string(refused) + ".";
  std::string text = summary;
  if (!lines.empty()) text += "\n";
  for (std::size_t i = 0; i < lines.size() && i < kReportLines; ++i) text += "\n" + lines[i];
  if (lines.size() > kReportLines)
    text += "\n... and " + std::to_string(lines.size() - kReportLines) + " more";
  message(text, refused > 0 ? common::MsgIcon::exclamation : common::MsgIcon::information, title);
  if (imported > 0) show_record(first_new);
  status_ = summary;
}

void Editor::export_eng() {
  if (!has_record()) return;
  const BuiltRecord b = build_record(original_, shown_, form_);
  if (!b.ok()) {
    message("Record " + std::to_string(current_) + " cannot be exported:\n\n" +
                refusal_text(b.refusals),
            common::MsgIcon::exclamation, "Export .eng");
    return;
  }
  common::FileDialogRequest req;
  req.title = "Export .eng";
  req.file_name = eng_file_name(b.rec);
  req.initial_dir = start_dir_;
  req.filter = kEngFilter;
  req.default_ext = "eng";
  req.save = true;
  const auto choice = platform_.file_dialog(req);
  if (choice) export_eng_to(choice->path);
}

bool Editor::export_eng_to(const std::string& path) {
  if (!has_record()) return false;
  const BuiltRecord b = build_record(original_, shown_, form_);
  if (!b.ok()) {
    message("Record " + std::to_string(current_) + " cannot be exported:\n\n" +
                refusal_text(b.refusals),
            common::MsgIcon::exclamation, "Export .eng");
    return false;
  }
  const std::string text = eng_text(b.rec);
  try {
    common::write_file_atomic(path, std::vector<unsigned char>(text.begin(), text.end()));
  } catch (const common::RuntimeError& e) {
    message(common::base_name(path) + ": " + common::error_report_text(e.number()),
            common::MsgIcon::critical, "Export .eng");
    return false;
  }
  status_ = common::trim(b.rec.name) + " exported to " + common::base_name(path) + ".";
  return true;
}

void Editor::about() {
  message(std::string("quillan ") +
              common::format_number(common::version_number(common::Version{}), "#.00") +
              "\nThe thrust-curve program for zeniloft's motor files (*.MOT).\n\n"
              "A motor file that zeniloft has open is read again there by File > Choose Motor file "
              "or at zeniloft's next start.",
          common::MsgIcon::information, "About quillan");
}

void Editor::open_dialog() {
  common::FileDialogRequest req;
  req.title = "Open Motor Data File";
  req.filter = kMotFilter;
  req.initial_dir = start_dir_;
  const auto choice = platform_.file_dialog(req);
  if (!choice) return;
  const std::string dir =
      choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
  if (!common::same_directory(dir, start_dir_)) {
    message("Motor files must be in the\nstartup directory.", common::MsgIcon::critical, "Open");
    return;
  }
  open_file(choice->file_title, 1);
}

void Editor::new_file_dialog() {
  const std::string title = "New motor file";
  common::FileDialogRequest req;
  req.title = "New Motor Data File";
  req.filter = kMotFilter;
  req.initial_dir = start_dir_;
  req.default_ext = "MOT";
  req.save = true;
  const auto choice = platform_.file_dialog(req);
  if (!choice) return;
  const std::string dir =
      choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
  if (!common::same_directory(dir, start_dir_)) {
    message("Motor files must be in the\nstartup directory.", common::MsgIcon::critical, title);
    return;
  }
  std::string name = common::trim(choice->file_title);
  if (name.empty()) return;
  if (!ends_with_mot(name)) name += ".MOT";
  const std::string path = path_of(name);
  if (common::file_exists(path)) {
    message(name + " already exists; File > Open opens it.", common::MsgIcon::exclamation, title);
    return;
  }
  if (!settle_changes()) return;
  MotorBook book;
  try {
    book.create(path);
  } catch (const common::RuntimeError& e) {
    message(name + ": " + common::error_report_text(e.number()), common::MsgIcon::critical, title);
    return;
  }
  book_ = book;
  show_empty();
  status_ = "New motor file " + name + ": New or Import .eng adds records.";
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  std::vector<std::string> words;
  for (const std::string& a : args) {
    std::istringstream in(a);
    std::string w;
    while (in >> w) words.push_back(w);
  }
  const std::string usage =
      "usage: quillan MOTORFILE RECORD\n(the name of a motor file in the start-up directory "
      "and a record number)";
  if (words.empty()) {
    cl.motor_file = "MASTER";
    cl.implicit = true;
    return cl;
  }
  if (words.size() > 2) {
    cl.error = usage;
    return cl;
  }
  if (has_directory_part(words[0])) {
    cl.error = "quillan opens motor files of its start-up directory only:\n\"" + words[0] +
               "\" names a path.";
    return cl;
  }
  cl.motor_file = words[0];
  if (words.size() == 2) {
    const std::string& r = words[1];
    int v = 0;
    auto res = std::from_chars(r.data(), r.data() + r.size(), v);
    if (res.ec != std::errc() || res.ptr != r.data() + r.size() || v < 1) {
      cl.error = "\"" + r + "\" is not a record number (1, 2, ...).\n" + usage;
      cl.motor_file.clear();
      return cl;
    }
    cl.record = v;
  }
  return cl;
}

}  // namespace quillan
