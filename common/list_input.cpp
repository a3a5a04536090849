// SPDX-License-Identifier: GPL-3.0-or-later
// Comma/line separated items, read the way the runtime's list input reads them.
#include "common/list_input.h"

#include "common/format.h"
#include "common/text.h"

namespace common {

namespace {

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// Blanks and line ends before an item are skipped, so empty lines (and a line end
// right after an item's comma) never make items of their own. A Ctrl-Z, the old end
// of file mark, ends the text.

bool ListInputReader::at_end() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    char c = text_[i];
    if (c == '\x1a') return true;
    if (!is_blank(c) && !is_line_end(c)) return false;
  }
  return true;
}

// Steps over one line end (CR LF, LF or CR), if one is next.
void ListInputReader::consume_line_end() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
    ++line_;
  }
}

std::optional<std::string> ListInputReader::next_item() {
  while (pos_ < text_.size() && (is_blank(text_[pos_]) || is_line_end(text_[pos_]))) {
    if (is_line_end(text_[pos_])) {
      consume_line_end();
    } else {
      ++pos_;
    }
  }
  if (pos_ >= text_.size() || text_[pos_] == '\x1a') {
    pos_ = text_.size();
    return std::nullopt;
  }
  std::string item;
  if (text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      if (text_[pos_] == '\n') ++line_;
      item.push_back(text_[pos_++]);
    }
    if (pos_ < text_.size()) ++pos_;  // closing quote
    // Anything between the closing quote and the delimiter is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_])) ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && !is_line_end(text_[pos_]) &&
           text_[pos_] != '\x1a') {
      item.push_back(text_[pos_++]);
    }
    while (!item.empty() && is_blank(item.back())) item.pop_back();
  }
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else {
    consume_line_end();
  }
  return item;
}

std::optional<double> ListInputReader::next_number() {
  std::optional<std::string> item = next_item();
  if (!item) return std::nullopt;
  return text_to_number(*item);
}

std::optional<std::string> ListInputReader::next_line() {
  if (pos_ >= text_.size() || text_[pos_] == '\x1a') {
    pos_ = text_.size();
    return std::nullopt;
  }
  std::string line;
  while (pos_ < text_.size() && !is_line_end(text_[pos_]) && text_[pos_] != '\x1a')
    line.push_back(text_[pos_++]);
  consume_line_end();
  return line;
}

}  // namespace common
