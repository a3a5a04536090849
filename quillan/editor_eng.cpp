// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's exchange with RASP .eng files: importing motors, exporting the record
// shown or several records of the file.
#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/text.h"
#include "quillan/editor.h"
#include "quillan/editor_internal.h"
#include "quillan/eng_export.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_list.h"

namespace quillan {

// Moves motors between the open motor file and .eng text. The functions that show a dialog or a
// question settle on paths and hand them to import_eng_files, export_eng_to or export_records_to,
// which do the work and can be called without a dialog. An import appends to a copy of the book's
// bytes and writes that copy once at the end, so a return before then leaves the motor file alone.
// Exporting the record shown builds it from the form, unsaved edits included, while exporting
// several records takes them from the book as saved.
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
  // A choice that fills only the single path still becomes a list of one, so import_eng_files has
  // one form to handle.
  import_eng_files(choice->paths.empty() ? std::vector<std::string>{choice->path} : choice->paths);
}

void Editor::import_eng_files(const std::vector<std::string>& paths) {
  const std::string title = "Import .eng";
  if (!has_file() || paths.empty()) return;
  if (!writable(title)) return;
  // Records are found by their position in the file. With two records and 100 stray bytes (1334
  // bytes), an appended record would start at 1334, while the third record's place starts at 1234.
  // This is tested before settle_changes, so the user is not asked about edits for an import that
  // cannot go ahead.
  if (book_.torn()) {
    common::report_error(
        platform_,
        file_name() +
            " ends in a torn record: its size is not a whole number of 617-byte records, so "
            "records "
            "added after it would be misplaced. Nothing was imported.",
        title);
    return;
  }
  // This has to come before the bytes are copied and first_new is worked out, because settling may
  // save the form. If the file held 144 records and a new one is saved here, the first import
  // becomes record 146, not 145.
  if (!settle_changes() || !file_unchanged(title)) return;
  std::vector<unsigned char> bytes = book_.bytes();
  const int first_new = record_count() + 1;
  int imported = 0, refused = 0;
  std::vector<std::string> lines;
  for (const std::string& path : paths) {
    // Files are passed one at a time so that each report line can be matched with its own path;
    // the accepted records of all files gather in the same buffer.
    const zeniloft::EngFilesImport r = zeniloft::append_eng_files({path}, bytes);
    imported += r.imported;
    refused += r.refused;
    // The file's name is enough in a message; its directory makes the lines unreadable.
    // Each line stays one line of the report, whatever the file or its name holds.
    for (const std::string& line : r.report) {
      // rfind with position 0 tests only whether the line begins with the path. For the path
      // "/tmp/C6.eng", the line "/tmp/C6.eng: text" becomes "C6.eng: text"; other lines keep their
      // wording.
      lines.push_back(common::escape_controls(
          line.rfind(path, 0) == 0 ? common::base_name(path) + line.substr(path.size()) : line));
    }
  }
  // Counted from the buffer after all files, so the limit covers old and new records together, and
  // going over it drops the whole import rather than its last motors.
  const int total = static_cast<int>(bytes.size() / kMotorRecordSize);
  if (total > zeniloft::kMaxMotorLines) {
    common::report_error(platform_,
                         "With these motors " + file_name() + " would hold " +
                             std::to_string(total) +
                             " records, more than a simulation can address (" +
                             std::to_string(zeniloft::kMaxMotorLines) + "). Nothing was imported.",
                         title);
    return;
  }
  // When no motor was accepted there is nothing to write, but the summary below still tells the
  // user what was refused.
  if (imported > 0 && !write(bytes, title, "Nothing was imported")) return;

  std::string summary = "Imported " + plural(imported, "motor", "motors") + " into " + file_name();
  // With 144 records before and three motors accepted, first_new is 145 and total is 147, giving
  // "as records 145 to 147".
  if (imported == 1) summary += " as record " + std::to_string(first_new);
  if (imported > 1)
    summary += " as records " + std::to_string(first_new) + " to " + std::to_string(total);
  summary += "; refused " + std::to_string(refused) + ".";
  std::string text = summary;
  if (!lines.empty()) text += "\n";
  for (std::size_t i = 0; i < lines.size() && i < kReportLines; ++i) text += "\n" + lines[i];
  // A report of 45 lines shows the first 40 and then "... and 5 more".
  if (lines.size() > kReportLines)
    text += "\n... and " + std::to_string(lines.size() - kReportLines) + " more";
  message(text, refused > 0 ? common::MsgIcon::exclamation : common::MsgIcon::information, title);
  if (imported > 0) show_record(first_new);
  // Set after show_record, so the import summary is what the status line ends up with.
  status_ = summary;
}

void Editor::offer_eng_import(const std::string& path) {
  const std::string title = "Import .eng";
  if (!has_file()) return;  // opening the motor file said why
  // The name in one piece: a line break in it must not split the question.
  const std::string question = "Add the motors of \"" +
                               common::escape_controls(common::base_name(path)) + "\" to " +
                               file_name() +
                               "?\n\nThey are added after its last record; the records "
                               "already there stay as they are.";
  if (platform_.message_box(question, common::MsgButtons::yes_no, common::MsgIcon::question,
                            title) != common::kAnswerYes)
    return;
  // The question shows only the base name, but the full path is passed on, since the file has to
  // be read from where it lies.
  import_eng_files({path});
}

void Editor::export_eng() {
  if (!has_record()) return;
  // Built before the dialog opens, so a form with faults is refused before the user picks a file,
  // and the suggested name can come from the built record. export_eng_to builds it again because
  // it can be called on its own.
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
    // The text is complete before the file is touched. A failure is reported by its error number
    // and leaves status_ unchanged, as status_ is set only after the write.
    common::write_file_atomic(path, std::vector<unsigned char>(text.begin(), text.end()));
  } catch (const common::RuntimeError& e) {
    common::report_error(platform_,
                         common::base_name(path) + ": " + common::error_report_text(e.number()),
                         "Export .eng");
    return false;
  }
  status_ = common::trim(b.rec.name) + " exported to " + common::base_name(path) + ".";
  return true;
}

void Editor::export_records(const std::vector<int>& recs) {
  if (!has_file() || recs.empty()) return;
  common::FileDialogRequest req;
  req.title = "Export records to .eng";
  req.file_name = recs.size() == 1 ? eng_file_name(book_.record(recs.front()))
                                   : common::lower(common::base_name(book_.path()));
  // Several records take their suggested name from the motor file: "MASTER.MOT" is lowered to
  // "master.mot", loses its last four characters and becomes "master.eng".
  if (recs.size() > 1 && ends_with_mot(req.file_name))
    req.file_name = req.file_name.substr(0, req.file_name.size() - 4) + ".eng";
  req.initial_dir = start_dir_;
  req.filter = kEngFilter;
  req.default_ext = "eng";
  req.save = true;
  const auto choice = platform_.file_dialog(req);
  if (choice) export_records_to(recs, choice->path);
}

bool Editor::export_records_to(const std::vector<int>& recs, const std::string& path) {
  const std::string title = "Export records to .eng";
  if (!has_file() || recs.empty()) return false;
  std::string text;
  std::vector<std::string> refused;
  for (int r : recs) {
    // A number outside the file is passed over and does not count as a refusal.
    if (r < 1 || r > record_count()) continue;
    const MotorRecord rec = book_.record(r);
    const std::vector<Refusal> faults = check_record(rec);
    if (!faults.empty()) {
      // Only the first fault of a record is listed, one line per record; the loop goes on so that
      // the user sees all refused records at once.
      refused.push_back("Record " + std::to_string(r) + " (" + common::trim(rec.name) +
                        "): " + faults.front().text());
      continue;
    }
    text += eng_text(rec);
  }
  // One faulty record stops the whole export, because the text gathered from the good ones would
  // otherwise pass for the full selection.
  if (!refused.empty()) {
    std::string why;
    for (std::size_t i = 0; i < refused.size() && i < kReportLines; ++i) why += "\n" + refused[i];
    if (refused.size() > kReportLines)
      why += "\n... and " + std::to_string(refused.size() - kReportLines) + " more";
    message(
        "Nothing was exported: " + plural(static_cast<int>(refused.size()), "record", "records") +
            " cannot be flown and would make a file other programs misread:" + why,
        common::MsgIcon::exclamation, title);
    return false;
  }
  // Reached with no text when, for instance, all the numbers were outside the file; an existing
  // file at path is then not replaced by an empty one.
  if (text.empty()) return false;
  try {
    common::write_file_atomic(path, std::vector<unsigned char>(text.begin(), text.end()));
  } catch (const common::RuntimeError& e) {
    common::report_error(
        platform_, common::base_name(path) + ": " + common::error_report_text(e.number()), title);
    return false;
  }
  status_ = plural(static_cast<int>(recs.size()), "record", "records") + " exported to " +
            common::base_name(path) + ".";
  return true;
}

}  // namespace quillan
