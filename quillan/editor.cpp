// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/editor.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/format.h"
#include "common/record.h"
#include "common/text.h"
#include "common/version.h"
#include "quillan/editor_internal.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"

namespace quillan {

namespace {

// Moves through, edits and saves the records of one motor file, held in book_. The record on
// screen is kept three ways: original_ is the record itself, shown_ its text as loaded, and form_
// the text being edited. Opening a file, going to another record and starting a blank one first
// pass settle_changes, which may save or call the move off. Save and Delete check that the file
// was read whole and is unchanged on disk, write it through book_, and then load a record again so
// that the three copies agree.
const RecordForm& blank_form() {
  static const RecordForm form = form_from_record(MotorRecord{});
  return form;
}

}  // namespace

bool has_directory_part(const std::string& name) {
  // The second test catches a drive prefix without a slash, such as "C:x.mot".
  return name.find_first_of("/\\") != std::string::npos || (name.size() >= 2 && name[1] == ':');
}

bool ends_with_mot(const std::string& name) {
  // The name must be longer than the ending, so ".mot" alone does not count and motor_path never
  // cuts a name down to nothing.
  return name.size() > 4 && common::ends_with_no_case(name, ".mot");
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

Editor::Editor(common::Platform& platform, std::string start_dir)
    : platform_(platform), start_dir_(std::move(start_dir)) {}

std::string Editor::path_of(const std::string& file_title) const {
  return start_dir_.empty() ? file_title : common::join_path(start_dir_, file_title);
}

std::string Editor::motor_path(const std::string& name_in) const {
  const std::string name = common::trim(name_in);
  // The ending is taken off whatever its case, so "a8" and "a8.MOT" lead to the same path.
  return zeniloft::motor_file_path(start_dir_,
                                   ends_with_mot(name) ? name.substr(0, name.size() - 4) : name);
}

std::string Editor::file_name() const {
  return book_.loaded() ? common::base_name(book_.path()) : std::string();
}

void Editor::message(const std::string& text, common::MsgIcon icon, const std::string& title) {
  platform_.message_box(text, common::MsgButtons::ok, icon, title);
}

bool Editor::modified() const {
  if (!has_record()) return false;
  // A new record is compared with the blank form, not with shown_: a copy still has its source in
  // shown_, and would look unmodified although it is not in the file.
  return is_new_ ? form_ != blank_form() : form_ != shown_;
}

std::string Editor::caption() const {
  std::string c = kProgram;
  if (has_file()) c += " - " + file_name();
  // is_new_ is tested first because has_record() holds for a new record too, whose number is one
  // past the count.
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

// Loads all three copies from the book, which drops any edits in form_ and makes modified() false.
// Callers settle unsaved changes beforehand where these should be kept.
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
    common::report_error(
        platform_,
        "quillan opens motor files of its start-up directory only:\n\"" + name + "\" names a path.",
        "Open");
    return false;
  }
  // Settled before book_ is replaced, because a Yes must save into the file that is still open.
  if (!settle_changes()) return false;
  const std::string path = motor_path(name);
  // Loaded into a local book, so a file that cannot be read leaves the open file, its record and
  // the filter untouched.
  MotorBook book;
  try {
    book.load(path);
  } catch (const common::RuntimeError& e) {
    common::report_error(
        platform_, common::base_name(path) + ": " + common::error_report_text(e.number()), "Open");
    return false;
  }
  // A filter was typed for the records of one file: another file starts unfiltered, so
  // that none of its records looks missing.
  if (!book_.loaded() || book_.path() != book.path()) filter_ = RecordFilter{};
  book_ = book;
  if (book_.cut()) {
    message(file_name() + " is larger than a motor file can be: only its first " +
                std::to_string(zeniloft::kMaxMotorLines) + " records (" +
                std::to_string(kMaxMotorFileBytes) +
                " bytes) were read, and the rest of the file was not.\nquillan shows these "
                "records but does not write to this file: that would lose the rest.",
            common::MsgIcon::exclamation, "Open");
  }
  // An empty file still counts as opened, so that New can add its first record.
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
  // A Yes lets the caller go on only if the save succeeds. After a No the edits are still in
  // form_, until the caller loads something else.
  if (answer == common::kAnswerYes) return save();
  return answer == common::kAnswerNo;
}

bool Editor::go_to(int rec) {
  if (!has_file() || rec < 1 || rec > record_count()) return false;
  // Going to the record already shown succeeds without loading it again, so its edits stay and no
  // question is asked.
  if (rec == current_ && !is_new_) return true;
  if (!settle_changes()) return false;
  if (rec > record_count()) return false;
  show_record(rec);
  status_.clear();
  return true;
}

bool Editor::passes(int rec) const {
  return rec >= 1 && rec <= record_count() &&
         (filter_.empty() || filter_matches(filter_, book_.record(rec)));
}

std::vector<int> Editor::filtered_records() const {
  std::vector<int> out;
  for (int r = 1; r <= record_count(); ++r) {
    if (passes(r)) out.push_back(r);
  }
  return out;
}

// Gives the nearest record in the direction of `step` that passes the filter, or 0 for none, which
// next() and prev() take as no move. With 5 records a new one is number 6: a step of -1 starts at
// 5, and +1 finds nothing.
int Editor::neighbour(int step) const {
  if (!has_record()) return 0;
  // A new record stands after the last one.
  for (int r = current_ + step; r >= 1 && r <= record_count(); r += step) {
    if (passes(r)) return r;
  }
  return 0;
}

void Editor::next() {
  if (const int r = neighbour(+1)) go_to(r);
}

void Editor::prev() {
  if (const int r = neighbour(-1)) go_to(r);
}

void Editor::find(const std::string& text) {
  const std::string wanted = common::lower(common::trim(text));
  if (wanted.empty() || !has_file()) return;
  const int count = record_count();
  const int from = (is_new_ || current_ == 0) ? 0 : current_;
  for (int k = 1; k <= count; ++k) {
    // Starts after the current record, wraps round and ends on the current one: from 3 of 5 the
    // order is 4, 5, 1, 2, 3. With `from` 0 it is 1 to 5.
    const int rec = (from + k - 1) % count + 1;
    if (!passes(rec)) continue;
    if (common::lower(common::trim(book_.record(rec).name)).find(wanted) != std::string::npos) {
      // go_to fails when the user cancels or a save is refused; the search then ends without
      // trying later matches.
      if (go_to(rec))
        status_ = "Found \"" + common::trim(text) + "\" in record " + std::to_string(rec) + ".";
      return;
    }
  }
  platform_.beep();
  message("No designation in " + file_name() + (filter_.empty() ? "" : " that the filter shows") +
              " contains \"" + common::trim(text) + "\".",
          common::MsgIcon::exclamation, "Find");
}

// A failure to read the file for the comparison also gives false, so callers write only after a
// comparison that succeeded.
bool Editor::file_unchanged(const std::string& title) {
  try {
    if (book_.unchanged_on_disk()) return true;
    message(file_name() +
                " was changed by another program after quillan read it.\nNothing was written; open "
                "the file again to see the changes.",
            common::MsgIcon::exclamation, title);
  } catch (const common::RuntimeError& e) {
    common::report_error(
        platform_,
        file_name() + ": " + common::error_report_text(e.number()) + "\nNothing was written.",
        title);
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
    common::report_error(platform_,
                         failed_what + ": " + common::error_report_text(e.number()) + "\n" +
                             file_name() + " is as it was.",
                         title);
    return false;
  }
}

bool Editor::save() {
  if (!has_record()) return false;
  const std::string rec_text = "Record " + std::to_string(current_);
  // Built before the modified() test, so a form that cannot become a record is refused even when
  // nothing was changed.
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
  // Asked only for a new record or a changed designation; other edits to a record that already
  // shares its name raise no question.
  if (is_new_ || form_.designation != shown_.designation) {
    const std::string name = common::trim(b.rec.name);
    for (int r = 1; r <= record_count(); ++r) {
      // The record's own number is skipped. A new record's number is past the last, so it is
      // compared with all of them. The comparison is exact, case included, apart from the outer
      // blanks.
      if (r == current_ || common::trim(book_.record(r).name) != name) continue;
      const int answer =
          platform_.message_box(name + " is also the designation of record " + std::to_string(r) +
                                    ". Simulation files look a motor up by its designation and "
                                    "take the first one found.\nSave all "
                                    "the same?",
                                common::MsgButtons::ok_cancel, common::MsgIcon::question, "Save");
      if (answer != common::kAnswerOk) return false;
      // One question is enough, however many records share the name.
      break;
    }
  }
  if (is_new_) {
    // Needed only when adding, since replacing a record does not raise the count. A file of 1300
    // bytes, for instance, holds two whole records (1234 bytes) and 66 bytes over.
    if (book_.torn()) {
      common::report_error(
          platform_,
          file_name() +
              " ends in a torn record: its size is not a whole number of 617-byte records, so a "
              "record added after it would be misplaced. Nothing was written.",
          "Save");
      return false;
    }
    if (record_count() >= zeniloft::kMaxMotorLines) {
      common::report_error(platform_,
                           file_name() + " already holds " + std::to_string(record_count()) +
                               " records, the most a simulation can address. Nothing was written.",
                           "Save");
      return false;
    }
  }
  // Checked after the questions, as another program may change the file while a message box is
  // open.
  if (!file_unchanged("Save")) return false;
  // Worked out before the write, after which record_count() may already include the new record.
  const int rec = is_new_ ? record_count() + 1 : current_;
  const std::vector<unsigned char> bytes =
      is_new_ ? book_.with_appended(b.rec) : book_.with_replaced(rec, b.rec);
  if (!write(bytes, "Save", rec_text + " was not saved")) return false;
  // Loading the saved record from the book clears is_new_ and makes form_ equal shown_, so
  // modified() turns false.
  show_record(rec);
  status_ = "Record " + std::to_string(rec) + " saved in " + file_name() + ".";
  return true;
}

void Editor::new_blank() {
  if (!has_file() || !settle_changes()) return;
  original_ = MotorRecord{};
  shown_ = form_ = blank_form();
  // Counted after settle_changes, because a Yes there may have added the previous new record to
  // the file.
  current_ = record_count() + 1;
  is_new_ = true;
  status_ = "New record: fill it in and Save to add it to " + file_name() + ".";
}

void Editor::new_copy() {
  if (!has_record()) return;
  // Taken before current_ is overwritten, for the status text. No question about unsaved edits is
  // asked here: they go into the copy.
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
  // A new record is not in the file yet, so dropping it writes nothing and asks nothing; the last
  // record of the file takes its place on screen.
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
  // The name comes from the stored record, not from a designation being typed. It is copied now
  // because show_record replaces original_ before the status text is built.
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
    // The record that moved up is shown: deleting 3 of 5 shows the old 4 as 3. Deleting 5 of 5
    // leaves no record 5, so 4 is shown.
    show_record(std::min(rec, record_count()));
  }
  // record_count() is the new count here: after deleting 3 of 5, 3 <= 4 adds the note about moved
  // records; after 5 of 5 it is left out.
  status_ = "Record " + std::to_string(rec) + " (" + name + ") deleted" +
            (rec <= record_count() ? "; the records after it moved up one place." : ".");
}

}  // namespace quillan
