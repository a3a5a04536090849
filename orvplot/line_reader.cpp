// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/line_reader.h"

#include <filesystem>
#include <new>

#include "common/errors.h"
#include "common/files.h"

namespace orvplot {
namespace {

// Pieces of this size keep a large file's read in one small reused buffer.
constexpr std::size_t kReadPiece = 1 << 20;

}  // namespace

PieceRead read_in_pieces(const std::string& path, const std::string& name,
                         const std::function<void(std::uint64_t)>& size,
                         const std::function<bool(std::string_view)>& feed,
                         const ReadProgress& progress, const std::function<void()>& stopped) {
  PieceRead r;
  try {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    // A size that cannot be told does not end the read: the error code keeps file_size from
    // throwing for it, and a missing file is reported by the read below.
    const std::uint64_t total = ec ? 0 : static_cast<std::uint64_t>(bytes);
    if (size) size(total);
    std::uint64_t done = 0;
    common::read_file_chunks(path, kReadPiece, [&](const char* data, std::size_t n) {
      // The file is read no further than the line that stops the reading.
      if (!feed(std::string_view(data, n))) return false;
      // A piece counts as done only once feed has taken it, so progress never runs ahead of the
      // reader.
      done += n;
      if (progress && !progress(done, total)) {
        // Called for a stop asked by progress but not for one by feed; both leave the status kOk,
        // so this call is what tells them apart.
        if (stopped) stopped();
        return false;
      }
      return true;
    });
  } catch (const common::RuntimeError& e) {
    if (e.number() == common::kFileNotFound || e.number() == common::kPathNotFound) {
      r.status = ReadStatus::kMissing;
      r.message = name + " not found.";
    } else {
      r.status = ReadStatus::kUnreadable;
      r.message = name + " cannot be read (" + common::error_report_text(e.number()) + ").";
    }
  } catch (const std::bad_alloc&) {
    // The callbacks run inside the try as well, so memory running out while feed stores what it
    // read also ends here.
    r.status = ReadStatus::kUnreadable;
    r.message = name + " cannot be read (" + common::error_report_text(common::kOutOfMemory) + ").";
  }
  return r;
}

}  // namespace orvplot
