// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/colors_reader.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace orvplot {
namespace {

// Turns the text of a colour file into plot colours, falling back to defaults instead of failing.
// read_colors_file loads the bytes and maps file errors to a status and message, while
// parse_colors walks the lines and stores each colour through a table of slots. The result starts
// out filled with defaults, so stopping at any line still leaves a complete set.
constexpr std::size_t kColorLines = 5;

// The whole line is one integer, an optional sign before it.
bool parse_integer(std::string_view text, long long& out) {
  text = common::trim_line(text);
  // from_chars accepts a leading '-' but not a '+', so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  // Requiring the parse to reach the end rejects trailing text such as "12x"; a number too large
  // for long long fails through ec.
  return res.ec == std::errc() && res.ptr == end;
}

}  // namespace

bool colour_from_value(long long value, common::Color& out) {
  if (value >= 0 && value <= 0xFFFFFF) {
    out = static_cast<common::Color>(value);
    return true;
  }
  // System colours are stored as negative 32-bit values (0x80000000 | index).
  if (value >= INT32_MIN && value < 0) {
    // Going through int32_t keeps the stored bit pattern: -2147483643 becomes 0x80000005, system
    // colour index 5.
    out = common::resolve_color(static_cast<common::Color>(static_cast<std::int32_t>(value)));
    return true;
  }
  return false;
}

ColorsResult parse_colors(std::string_view text) {
  ColorsResult r;
  common::Color* slots[kColorLines] = {&r.colors.mass, &r.colors.altitude, &r.colors.acceleration,
                                       &r.colors.velocity, &r.colors.background};
  std::size_t line_no = 0;
  while (line_no < kColorLines) {
    if (text.empty()) break;
    std::size_t nl = text.find('\n');
    std::string_view line = nl == std::string_view::npos ? text : text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++line_no;
    long long value = 0;
    common::Color c = 0;
    if (!parse_integer(line, value) || !colour_from_value(value, c)) {
      // Colours from earlier lines stay in r; this line's slot and the later ones keep their
      // defaults.
      r.status = ColorsStatus::kMalformed;
      r.bad_line = line_no;
      r.message = std::string(common::kColorFileName) + ": line " + std::to_string(line_no) +
                  " is not a colour; default colours are used from there on.";
      return r;
    }
    *slots[line_no - 1] = c;
  }
  if (line_no < kColorLines) {
    r.status = ColorsStatus::kMalformed;
    r.bad_line = line_no + 1;
    r.message = std::string(common::kColorFileName) +
                (line_no == 0 ? " is empty" : " ends after line " + std::to_string(line_no)) +
                "; default colours are used for the rest.";
  }
  return r;
}

ColorsResult read_colors_file(const std::string& path) {
  std::vector<unsigned char> bytes;
  try {
    // Five short lines; a huge file is not a colour file, so only its start is read.
    bytes = common::read_file(path, 4096);
  } catch (const common::RuntimeError& e) {
    ColorsResult r;
    if (e.number() == common::kFileNotFound || e.number() == common::kPathNotFound) {
      r.status = ColorsStatus::kMissing;
      r.message = std::string(common::kColorFileName) + " not found; default colours are used.";
    } else {
      r.status = ColorsStatus::kUnreadable;
      r.message = std::string(common::kColorFileName) + " cannot be read (" +
                  common::error_report_text(e.number()) + "); default colours are used.";
    }
    return r;
  }
  return parse_colors(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace orvplot
