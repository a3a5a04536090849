// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring a record of the user's MASTER.MOT from the catalogue as installed.
#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/text.h"
#include "quillan/editor.h"
#include "quillan/editor_internal.h"
#include "zeniloft/core/motors/motor_list.h"

namespace quillan {

namespace {

// Finds the installed catalogue's copy of the record shown and writes it over that record once the
// user agrees. set_shipped_catalogue loads the catalogue into a book of its own, shipped_copy
// searches it, and restore_shipped acts only on what that search returns. Records are compared in
// their encoded form, that is, as a file would hold them.
bool same_bytes(const MotorRecord& a, const MotorRecord& b) {
  return zeniloft::encode_motor_record(a) == zeniloft::encode_motor_record(b);
}

}  // namespace

void Editor::set_shipped_catalogue(const std::string& path) {
  shipped_path_ = path;
  // Emptied first, so an empty path or a missing file leaves no earlier catalogue in use;
  // shipped_copy then finds nothing loaded.
  shipped_ = MotorBook{};
  if (path.empty() || !common::file_exists(path)) return;
  try {
    shipped_.load(path);
  } catch (const common::RuntimeError&) {
    // An unreadable catalogue only turns the command off.
    shipped_ = MotorBook{};
  }
}

std::optional<MotorRecord> Editor::shipped_copy() const {
  if (!shipped_.loaded() || !has_record() || is_new_) return std::nullopt;
  if (common::lower(file_name()) != "master.mot") return std::nullopt;
  // The shipped file itself (a working directory that is the install's) has nothing
  // to restore from.
  if (common::same_directory(common::directory_of(book_.path()),
                             common::directory_of(shipped_.path())))
    return std::nullopt;
  const std::string name = common::trim(original_.name);
  const std::string mfg = common::lower(common::trim(original_.mfg));
  for (int r = 1; r <= shipped_.count(); ++r) {
    const MotorRecord s = shipped_.record(r);
    // The designation must match in letter case, the manufacturer need not. Both come from the
    // record as read, so edits in the form do not change which copy is found.
    if (common::trim(s.name) != name || common::lower(common::trim(s.mfg)) != mfg) continue;
    // The first match decides: if it equals the record, the search ends, even if a later namesake
    // differs.
    if (same_bytes(s, original_)) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

bool Editor::restore_shipped() {
  const std::string title = "Restore shipped record";
  const std::optional<MotorRecord> copy = shipped_copy();
  if (!copy) return false;
  if (!writable(title)) return false;
  const int rec = current_;
  std::string text = "Replace record " + std::to_string(rec) + " (" + common::trim(original_.name) +
                     ") of " + file_name() + " with the copy shipped with the program?";
  if (modified()) text += "\nThe changes not saved yet are dropped.";
  if (platform_.message_box(text, common::MsgButtons::ok_cancel, common::MsgIcon::question,
                            title) != common::kAnswerOk)
    return false;
  // Checked after the question, since the file may change on disk while the box is open.
  if (!file_unchanged(title)) return false;
  if (!write(book_.with_replaced(rec, *copy), title,
             "Record " + std::to_string(rec) + " was not restored"))
    return false;
  // Shown directly, without settle_changes: the user has already agreed to drop the unsaved edits.
  show_record(rec);
  status_ = "Record " + std::to_string(rec) + " restored from the shipped " + file_name() + ".";
  return true;
}

}  // namespace quillan
