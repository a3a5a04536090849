// SPDX-License-Identifier: GPL-3.0-or-later
// quillan, the thrust-curve program: the headless editor behind its window.
//
// Pipeline: motor file bytes (MotorBook) -> record n -> its form (RecordForm, what the
// user edits) -> build_record + check_record -> record -> file bytes -> temporary file
// renamed over the motor file. Everything a user can do in the window is a call here;
// messages and file dialogs go through the platform, so tests drive it headless.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/platform.h"
#include "quillan/motor_book.h"
#include "quillan/record_filter.h"
#include "quillan/record_form.h"

namespace quillan {

struct CommandLine;

class Editor {
 public:
  // `start_dir` is the start-up directory: motor files are only ever opened there.
  Editor(common::Platform& platform, std::string start_dir);

  // Opens the motor file `name` of the start-up directory at record `rec`. `name` is
  // a base name with or without ".MOT" ("MASTER", "MASTER.MOT"); a name with a
  // directory part is refused. Reports every failure; false when no file is open.
  bool open_file(const std::string& name, int rec);

  // The path a motor file name of the start-up directory opens ("MASTER" or
  // "MASTER.MOT"; a lower-case ".mot" on disk is found too).
  std::string motor_path(const std::string& name) const;

  bool has_file() const { return book_.loaded(); }
  std::string file_name() const;  // "MASTER.MOT"; "" when none
  int record_count() const { return book_.count(); }
  // The record shown (1-based); record_count() + 1 for a new record not yet saved;
  // 0 when there is none (no file, or an empty one).
  int current() const { return current_; }
  bool is_new() const { return is_new_; }
  bool has_record() const { return current_ > 0; }

  RecordForm& form() { return form_; }
  const RecordForm& form() const { return form_; }
  // Whether the form holds anything that Save would write.
  bool modified() const;
  // "quillan - MASTER.MOT - record 5 of 144" with "*" while modified.
  std::string caption() const;
  // One line on what the last command did.
  const std::string& status() const { return status_; }

  // Shows record `rec` (after asking what to do with unsaved changes).
  bool go_to(int rec);
  // The next or previous record the filter lets through.
  void next();
  void prev();
  // Whether next() or prev() has a record to go to.
  bool has_next() const { return neighbour(+1) > 0; }
  bool has_prev() const { return neighbour(-1) > 0; }
  // The next record after the one shown (wrapping) that the filter lets through and
  // whose designation contains `text`, letter case ignored.
  void find(const std::string& text);

  // The filter above the record list; Prev, Next and Find visit only what it lets
  // through (the record shown stays shown when it does not match). A filter belongs to
  // the file it was typed for: opening or creating another file clears it.
  void set_filter(const RecordFilter& filter) { filter_ = filter; }
  const RecordFilter& filter() const { return filter_; }
  bool passes(int rec) const;
  // The records the filter lets through, in file order.
  std::vector<int> filtered_records() const;
  // A record as the file holds it (1..record_count()).
  MotorRecord record(int rec) const { return book_.record(rec); }

  // Replaces the form's curve and fields by `form`, as an edit the user made (the
  // window's undo, paste and scaling go through here).
  void set_form(const RecordForm& form) { form_ = form; }

  // Checks the form and writes the record in place (a new one at the end). Every
  // refusal is reported with its field; a failed write leaves the file as it was.
  bool save();
  // A new record not yet in the file: empty, or a copy of the form shown.
  void new_blank();
  void new_copy();
  // Deletes the record shown after confirmation; the records after it move up.
  void delete_record();

  // Import .eng: asks for one or more files, then import_eng_files.
  void import_eng();
  // Appends a record per accepted entry of the files, as zeniloft-cli import-eng
  // does, reports repairs and refusals in one message, and shows the first new record.
  void import_eng_files(const std::vector<std::string>& paths);
  // An .eng file handed over from outside (a file manager's "Open with"): asks whether
  // to add its motors to the open motor file, then import_eng_files. Nothing is added
  // without the user's yes: the open file is usually the catalogue zeniloft flies.
  void offer_eng_import(const std::string& path);
  // Export .eng: asks for a file name, then export_eng_to.
  void export_eng();
  bool export_eng_to(const std::string& path);
  // Several records of the file (as saved) into one .eng file: asks for its name,
  // then export_records_to. Records that cannot be flown are refused by name and
  // nothing is written.
  void export_records(const std::vector<int>& recs);
  bool export_records_to(const std::vector<int>& recs, const std::string& path);

  // The motor catalogue as installed (the shipped MASTER.MOT), to restore a record of
  // the user's MASTER.MOT from; "" or a missing file turns the command off.
  void set_shipped_catalogue(const std::string& path);
  // The shipped copy of the record shown: the first record of the shipped catalogue
  // with its designation and manufacturer, when the open file is a MASTER.MOT other
  // than the shipped one and the record differs from that copy.
  std::optional<MotorRecord> shipped_copy() const;
  bool can_restore_shipped() const { return shipped_copy().has_value(); }
  // Writes the shipped copy over the record shown, after confirmation.
  bool restore_shipped();

  // The start as the command line asks: opens its motor file (MASTER without
  // arguments, when there is one) or says why the command line is refused. True when
  // a file is open and the command line's .eng file, if any, may be offered.
  bool open_command_line(const CommandLine& cl);

  // File > Open and File > New motor file: both in the start-up directory only.
  void open_dialog();
  void new_file_dialog();
  // Help > About: what the program is and how zeniloft sees its changes.
  void about();
  // Help > quillan manual: the manual's quillan chapter in the desktop's viewer.
  void show_manual();
  // A notice of the window's own (a paste that does not fit, a refused scaling).
  void tell(const std::string& text, const std::string& title) {
    message(text, common::MsgIcon::exclamation, title);
  }
  // Before the window closes: false when the user wants to stay.
  bool can_close() { return settle_changes(); }

 private:
  void show_record(int rec);
  // The record next() (+1) or prev() (-1) goes to; 0 when there is none.
  int neighbour(int step) const;
  void show_empty();
  // Asks what to do with unsaved changes: true to go on (saved or dropped).
  bool settle_changes();
  // The file still holds what was read; otherwise tells the user. `title` of the box.
  bool file_unchanged(const std::string& title);
  // Whether the file may be written: not one read only in part (tells the user).
  bool writable(const std::string& title);
  bool write(const std::vector<unsigned char>& bytes, const std::string& title,
             const std::string& failed_what);
  void message(const std::string& text, common::MsgIcon icon, const std::string& title);
  std::string path_of(const std::string& file_title) const;

  common::Platform& platform_;
  std::string start_dir_;
  MotorBook book_;
  int current_ = 0;
  bool is_new_ = false;
  MotorRecord original_;  // the record as read (the template of a new one)
  RecordForm shown_;      // its form as first shown
  RecordForm form_;       // what the user typed
  std::string status_;
  RecordFilter filter_;
  std::string shipped_path_;
  MotorBook shipped_;  // loaded when it could be read
};

// The command line `quillan MOTORFILE RECORD`: the base name of a motor file of the
// start-up directory and a record number. Arguments are joined and split at blanks, so
// "MASTER       12" as one argument reads the same. Without arguments: MASTER at
// record 1 when it exists. `error` is set for a refused command line.
struct CommandLine {
  std::string motor_file;  // "" for none
  int record = 1;
  bool implicit = false;  // no arguments: a missing MASTER is no error
  // "quillan FILE.eng": MASTER is opened and the motors of the .eng file (a path the
  // user chose) are offered for import into it.
  std::string eng_file;
  std::string error;
};
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace quillan
