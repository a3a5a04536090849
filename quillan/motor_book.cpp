// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/motor_book.h"

#include "common/errors.h"
#include "common/files.h"

namespace quillan {

void MotorBook::load(const std::string& path) {
  // One byte more than a motor file can hold tells a larger file from a full one.
  bytes_ = common::read_file(path, kMaxMotorFileBytes + 1);
  cut_ = bytes_.size() > kMaxMotorFileBytes;
  if (cut_) bytes_.resize(kMaxMotorFileBytes);
  path_ = path;
}

void MotorBook::create(const std::string& path) {
  common::write_file_atomic(path, {});
  bytes_.clear();
  cut_ = false;
  path_ = path;
}

zeniloft::MotorRecord MotorBook::record(int rec) const {
  if (rec < 1 || rec > count()) return {};
  return zeniloft::decode_motor_record(
      bytes_.data() + static_cast<std::size_t>(rec - 1) * kMotorRecordSize, kMotorRecordSize);
}

std::vector<unsigned char> MotorBook::with_replaced(int rec, const zeniloft::MotorRecord& r) const {
  std::vector<unsigned char> b = bytes_;
  if (rec < 1 || rec > count()) return b;
  const std::vector<unsigned char> enc = zeniloft::encode_motor_record(r);
  std::copy(enc.begin(), enc.end(),
            b.begin() + static_cast<std::ptrdiff_t>((rec - 1) * kMotorRecordSize));
  return b;
}

std::vector<unsigned char> MotorBook::with_appended(const zeniloft::MotorRecord& r) const {
  // After the last whole record: any torn tail would shift the new record, so the
  // caller refuses to add to a torn file.
  std::vector<unsigned char> b(
      bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count() * kMotorRecordSize));
  const std::vector<unsigned char> enc = zeniloft::encode_motor_record(r);
  b.insert(b.end(), enc.begin(), enc.end());
  return b;
}

std::vector<unsigned char> MotorBook::with_removed(int rec) const {
  std::vector<unsigned char> b = bytes_;
  if (rec < 1 || rec > count()) return b;
  const auto from = b.begin() + static_cast<std::ptrdiff_t>((rec - 1) * kMotorRecordSize);
  b.erase(from, from + static_cast<std::ptrdiff_t>(kMotorRecordSize));
  return b;
}

bool MotorBook::unchanged_on_disk() const {
  return common::read_file(path_, bytes_.size() + 1) == bytes_;
}

void MotorBook::write(const std::vector<unsigned char>& bytes) {
  if (cut_) common::raise(common::kPermissionDenied);  // callers refuse first; never lose the rest
  common::write_file_atomic(path_, bytes);
  bytes_ = bytes;
}

}  // namespace quillan
