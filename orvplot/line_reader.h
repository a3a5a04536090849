// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file line by line in pieces of any size, as both of orvplot's readers
// (data-point files and altimeter logs) do: a large file goes through one small reused
// buffer, the reading stops at the line that stops the reader, and a line far longer
// than any the file's writer makes is refused before it can take up memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orvplot/data_point_reader.h"

namespace orvplot {

class LineSplitter {
 public:
  enum class Ends {
    kLf,   // a line ends at LF (a CR before it stays in the line, for the reader to drop)
    kAny,  // a line ends at LF, CR LF or a CR alone (an old Mac's or a logger's line end)
  };

  LineSplitter(std::size_t max_line, Ends ends) : max_line_(max_line), ends_(ends) {}

  // Cuts `piece` into lines and hands each whole line to `on_line`, which returns false
  // to stop; a line begun and not ended waits for the next piece. Stops at the first
  // line longer than the longest allowed (too_long() then tells). False once stopped.
  template <class OnLine>
  bool feed(std::string_view piece, OnLine&& on_line) {
    if (stopped_) return false;
    while (!piece.empty()) {
      if (after_cr_) {
        after_cr_ = false;
        if (piece.front() == '\n') {
          piece.remove_prefix(1);
          continue;
        }
      }
      std::size_t end = piece.find('\n');
      std::size_t skip = 1;
      if (ends_ == Ends::kAny) {
        const std::size_t cr = piece.substr(0, end).find('\r');
        if (cr != std::string_view::npos) {
          skip = cr + 1 == end ? 2 : 1;
          if (skip == 1) after_cr_ = true;
          end = cr;
        }
      }
      if (end == std::string_view::npos) {
        if (carry_.size() + piece.size() > max_line_) return refuse();
        carry_.append(piece);
        break;
      }
      bool go_on;
      if (carry_.empty()) {
        if (end > max_line_) return refuse();
        go_on = on_line(piece.substr(0, end));
      } else if (carry_.size() + end > max_line_) {
        return refuse();
      } else {
        carry_.append(piece.substr(0, end));
        go_on = on_line(std::string_view(carry_));
        carry_.clear();
      }
      piece.remove_prefix(end + skip);
      if (!go_on) {
        stopped_ = true;
        return false;
      }
    }
    return true;
  }

  // The last line begun and not ended (at the end of the file: a line without a line
  // end), and its end: it is handed over once.
  const std::string& rest() const { return carry_; }
  void clear_rest() { carry_.clear(); }
  bool too_long() const { return too_long_; }

 private:
  bool refuse() {
    too_long_ = stopped_ = true;
    return false;
  }

  std::size_t max_line_;
  Ends ends_;
  std::string carry_;      // a line begun in one piece and not yet ended
  bool after_cr_ = false;  // the last piece ended in CR: an LF next is the same line end
  bool too_long_ = false;
  bool stopped_ = false;
};

// A file read in pieces: each piece goes to `feed` (false: the reader has stopped, the
// file is read no further); `size` learns the file's size first (0 when it cannot be
// told); `progress` is asked after each piece, and when it says stop, `stopped` is
// called. A missing or unreadable file, or one that does not fit in memory, comes back
// as kMissing or kUnreadable with one sentence naming `name`; never raised.
struct PieceRead {
  ReadStatus status = ReadStatus::kOk;
  std::string message;
};
PieceRead read_in_pieces(const std::string& path, const std::string& name,
                         const std::function<void(std::uint64_t)>& size,
                         const std::function<bool(std::string_view)>& feed,
                         const ReadProgress& progress, const std::function<void()>& stopped);

}  // namespace orvplot
