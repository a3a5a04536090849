// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/eng_parser.h"

#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "common/text.h"

namespace zeniloft {

namespace {

// Lines longer than this are not RASP text; only their start is looked at.
constexpr std::size_t kMaxLine = 4096;
// Comment text kept for an entry's description.
constexpr std::size_t kMaxComments = 240;
// More samples than any real curve has; the rest of such an entry is refused.
constexpr std::size_t kMaxPoints = 5000;

// Fields are separated by any white space but a line end.
bool is_separator(char c) { return common::is_blank(c) || c == '\r' || c == '\v' || c == '\f'; }

// The tokens are views into `s`, valid only while the text behind it lives. Runs of separators
// give no empty tokens, and a blank line gives an empty list.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_separator(s[i])) ++i;
    std::size_t b = i;
    while (i < s.size() && !is_separator(s[i])) ++i;
    if (i > b) tokens.push_back(s.substr(b, i - b));
  }
  return tokens;
}

// Only the first reason is kept. A non-empty `error` is also the mark by which parse_eng skips the
// entry's remaining data lines, so `reason` must not be empty.
void refuse(EngEntry& e, int line, std::string reason) {
  if (e.error.empty()) {
    e.error_line = line;
    e.error = std::move(reason);
  }
}

}  // namespace

// `value` is written only on success, so a caller's default survives a bad token. Asking for a
// digit first turns away words such as "inf" and lone signs or dots, and leaves `buf` non-empty
// for the steps below.
bool parse_real(std::string_view token, double& value) {
  if (token.empty() || token.find_first_of("0123456789") == std::string_view::npos) return false;
  if (token.front() == '+') token.remove_prefix(1);
  // Leading-dot and trailing-dot forms (".0089", "5.") are common in these files.
  std::string buf(token);
  if (!buf.empty() && buf.back() == '.') buf.push_back('0');
  const char* first = buf.data();
  const char* last = buf.data() + buf.size();
  std::string fixed;
  // The added zero goes after a minus sign: ".0089" becomes "0.0089" and "-.5" becomes "-0.5".
  if (*first == '.' || (*first == '-' && buf.size() > 1 && first[1] == '.')) {
    fixed = buf;
    fixed.insert(*first == '-' ? 1 : 0, "0");
    first = fixed.data();
    last = fixed.data() + fixed.size();
  }
  const std::optional<double> v = common::parse_double(std::string_view(first, last - first));
  if (!v || !std::isfinite(*v)) return false;
  value = *v;
  return true;
}

// One pass over the lines. A line whose first token is not a number opens an entry, and a numeric
// one is a sample of the entry opened last. Faults are recorded and reading goes on, so one bad
// entry does not cost the ones after it.
EngFile parse_eng(std::string_view text) {
  EngFile file;
  EngEntry* current = nullptr;
  int line_no = 0;
  std::string pending_comments;
  int stray_start = 0;  // first line of a run of data lines outside any entry
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;

    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine);
    const std::size_t semi = line.find(';');
    if (semi != std::string_view::npos) {
      // The limit is tested once per line, so a comment that starts below it is added whole. This
      // runs before the line is classified, so a comment on the header line itself also goes to
      // that header's entry.
      if (pending_comments.size() < kMaxComments) {
        for (std::string_view word : split(line.substr(semi + 1))) {
          if (!pending_comments.empty()) pending_comments += ' ';
          pending_comments += std::string(word);
        }
      }
      line = line.substr(0, semi);
    }
    const std::vector<std::string_view> t = split(line);
    if (t.empty()) continue;

    double first_value = 0.0;
    if (!parse_real(t[0], first_value)) {
      // A header starts a new entry.
      stray_start = 0;
      file.entries.emplace_back();
      // Adding an entry may move the vector's storage, so the pointer must be taken again after
      // each emplace_back.
      current = &file.entries.back();
      current->line = line_no;
      current->name = std::string(t[0]);
      current->comments = std::move(pending_comments);
      // A moved-from string has no guaranteed content, so it is emptied explicitly before the next
      // comments collect.
      pending_comments.clear();
      if (t.size() < 7) {
        refuse(*current, line_no,
               "header needs 7 fields (name, diameter, length, delays, propellant mass, "
               "loaded mass, manufacturer), found " +
                   std::to_string(t.size()));
        continue;
      }
      current->delays = std::string(t[3]);
      // A manufacturer written in several words is kept whole.
      for (std::size_t k = 6; k < t.size(); ++k) {
        if (k > 6) current->mfg += ' ';
        current->mfg += std::string(t[k]);
      }
      static constexpr const char* kFieldNames[] = {"diameter", "length", "", "propellant mass",
                                                    "loaded mass"};
      // Token k fills slot k - 1, so token 4 goes to `prop_kg`. Slot 2 is a placeholder for the
      // delays, which are text and are skipped below.
      double* targets[] = {&current->dia_mm, &current->len_mm, nullptr, &current->prop_kg,
                           &current->total_kg};
      for (std::size_t k = 1; k <= 5; ++k) {
        if (k == 3) continue;
        if (!parse_real(t[k], *targets[k - 1])) {
          refuse(
              *current, line_no,
              std::string(kFieldNames[k - 1]) + " is not a number: \"" + std::string(t[k]) + "\"");
          break;
        }
      }
      continue;
    }

    // A data line drops the comments gathered so far, so remarks inside a curve do not end up in
    // the next entry's description.
    pending_comments.clear();
    if (current == nullptr) {
      // Only the first line of a stray run is reported, not one fault per line.
      if (stray_start == 0) {
        stray_start = line_no;
        file.stray.emplace_back(line_no, "data line before any motor header");
      }
      continue;
    }
    if (!current->error.empty()) continue;
    double thrust = 0.0;
    if (t.size() != 2 || !parse_real(t[1], thrust)) {
      refuse(*current, line_no, "data line must hold a time and a thrust");
      continue;
    }
    // The 5000th sample is still stored; the next one refuses the entry, which keeps the samples
    // already read.
    if (current->points.size() >= kMaxPoints) {
      refuse(*current, line_no, "more than " + std::to_string(kMaxPoints) + " samples");
      continue;
    }
    current->points.push_back(EngPoint{first_value, thrust, line_no});
  }
  return file;
}

}  // namespace zeniloft
