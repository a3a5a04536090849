// SPDX-License-Identifier: GPL-3.0-or-later
// The motor file being edited, held as its bytes: records are read from memory and
// every change is written back whole through a temporary file renamed over the old
// one, so a failed write leaves the file as it was.
#pragma once

#include <string>
#include <vector>

#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/core/motors/motor_record.h"

namespace quillan {

using zeniloft::kMotorRecordSize;

// The most a motor file can hold: the records a simulation can address. Nothing past
// them is ever read.
constexpr std::size_t kMaxMotorFileBytes =
    static_cast<std::size_t>(zeniloft::kMaxMotorLines) * kMotorRecordSize;

class MotorBook {
 public:
  // Reads the file at `path`, at most its first kMaxMotorFileBytes (raises
  // common::RuntimeError when it cannot be read).
  void load(const std::string& path);
  // The file holds more than was read: it is larger than a motor file can be. Such a
  // book is never written back (that would lose the rest of the file).
  bool cut() const { return cut_; }
  // Starts an empty motor file at `path` on disk (raises when it cannot be written).
  void create(const std::string& path);

  const std::string& path() const { return path_; }
  bool loaded() const { return !path_.empty(); }
  // Whole records only; bytes after the last whole record are kept as they are.
  int count() const { return static_cast<int>(bytes_.size() / kMotorRecordSize); }
  bool torn() const { return bytes_.size() % kMotorRecordSize != 0; }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

  zeniloft::MotorRecord record(int rec) const;  // 1..count

  // The file's contents after a change, not yet written.
  std::vector<unsigned char> with_replaced(int rec, const zeniloft::MotorRecord& r) const;
  std::vector<unsigned char> with_appended(const zeniloft::MotorRecord& r) const;
  std::vector<unsigned char> with_removed(int rec) const;

  // Whether the file on disk still holds what was read or last written (another
  // program may have changed it since); reads at most one byte more than that. Raises
  // when it cannot be read.
  bool unchanged_on_disk() const;
  // Writes `bytes` over the file atomically and keeps them (raises on failure, the
  // file and the book then stay as they were).
  void write(const std::vector<unsigned char>& bytes);

 private:
  std::string path_;
  std::vector<unsigned char> bytes_;
  bool cut_ = false;
};

}  // namespace quillan
