// SPDX-License-Identifier: GPL-3.0-or-later
// The list-input reader for comma/line separated text files: an item ends at a comma
// or a line end, leading blanks are skipped, and a quoted item keeps its commas.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class ListInputReader {
 public:
  explicit ListInputReader(std::string_view text) : text_(text) {}

  // The next item as text (quotes removed); nullopt at the end of the input.
  std::optional<std::string> next_item();
  // The next item read as a number (text_to_number of the item); nullopt at the end.
  std::optional<double> next_number();
  // The rest of the current line as one item (a Line Input); nullopt at the end.
  std::optional<std::string> next_line();
  bool at_end() const;
  // 1-based line number of the next item, for error messages.
  int line() const { return line_; }

 private:
  void consume_line_end();
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace common
