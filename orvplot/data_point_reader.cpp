#include "orvplot/data_point_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <utility>

#include "common/errors.h"
#include "common/files.h"

namespace orvplot {
namespace {

constexpr std::size_t kFields = 5;
// The file keeps time to two decimals: a true time rounds to within half a
// hundredth of the written one (plus room for the step's own binary rounding).
constexpr double kTimeTolerance = 0.005 + 1e-6;
constexpr std::size_t kQuoteChars = 40;
// Far beyond any line zeniloft writes (a title of 80 characters, five short numbers):
// a longer line is refused before it can take up memory.
constexpr std::size_t kMaxLine = 64 * 1024;
// zeniloft's longest flight at its finest step has a million data lines; room is
// reserved for at most a little more than that, whatever size a file claims.
constexpr std::size_t kMaxReservedLines = 1100000;

// The file's own shape, "-123.456": at most 15 digits in all, so the digits as an
// integer and the power of ten are both exact doubles and one division gives the
// correctly rounded value, the same as a full conversion, several times faster.
bool parse_plain_decimal(std::string_view field, double& out) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = field.data();
  const char* end = p + field.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0, decimals = -1;
  for (; p != end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  double value = static_cast<double>(digits);
  if (decimals > 0) value /= kPow10[decimals];
  out = negative ? -value : value;
  return true;
}

// A finite number filling the whole field, "." as the decimal point, no blanks.
bool parse_number(std::string_view field, double& out) {
  if (field.empty()) return false;
  if (parse_plain_decimal(field, out)) return true;
  const char* end = field.data() + field.size();
  auto res = std::from_chars(field.data(), end, out);
  return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Five comma-separated numbers.
bool parse_data_line(std::string_view text, double (&out)[kFields]) {
  for (std::size_t field = 0; field < kFields; ++field) {
    const std::size_t comma = text.find(',');
    const bool last = field + 1 == kFields;
    // Every field but the last ends at a comma; the last one ends the line.
    if (last != (comma == std::string_view::npos)) return false;
    if (!parse_number(last ? text : text.substr(0, comma), out[field])) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

// ".01,3": the step in seconds and the measurement system.
bool parse_settings_line(std::string_view text, double& step, int& units) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view step_text = trim_blanks(text.substr(0, comma));
  std::string_view units_text = trim_blanks(text.substr(comma + 1));
  if (!parse_number(step_text, step) || !(step > 0.0)) return false;
  int u = 0;
  const char* end = units_text.data() + units_text.size();
  auto res = std::from_chars(units_text.data(), end, u);
  if (units_text.empty() || res.ec != std::errc() || res.ptr != end) return false;
  units = (u >= 0 && u <= 3) ? u : -1;
  return true;
}

// The start of a bad line for the message, with anything unprintable shown as '?'.
std::string quote(std::string_view text) {
  std::string q;
  for (std::size_t i = 0; i < text.size() && i < kQuoteChars; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    q += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (text.size() > kQuoteChars) q += "...";
  return "\"" + q + "\"";
}

std::string points_kept(std::size_t n) {
  if (n == 0) return "no data points could be read";
  return "showing the " + std::to_string(n) + (n == 1 ? " data point" : " data points") +
         " before it";
}

// Replaces the two-decimal times by i * step when every line agrees with that step:
// at 0.005 s and 0.001 s several lines share one written time.
void apply_step_times(FlightData& d) {
  if (!(d.step > 0.0)) return;
  const std::size_t n = d.t.size();
  for (std::size_t i = 0; i < n; ++i) {
    double true_t = static_cast<double>(i + 1) * d.step;
    if (std::fabs(true_t - d.t[i]) > kTimeTolerance + 1e-12 * true_t) return;
  }
  for (std::size_t i = 0; i < n; ++i) d.t[i] = static_cast<double>(i + 1) * d.step;
  d.times_from_step = true;
}

bool is_blank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

// Takes the file line by line (as a whole text or in pieces of any size) and builds
// the result; stops at the first line that is not what its place asks for.
class Parser {
 public:
  explicit Parser(std::string name) : name_(std::move(name)) {}

  // Feeds a piece of the file; false once reading has stopped.
  bool feed(std::string_view piece) {
    if (stopped_) return false;
    any_bytes_ = any_bytes_ || !piece.empty();
    while (!piece.empty()) {
      const std::size_t nl = piece.find('\n');
      if (nl == std::string_view::npos) {
        carry_.append(piece);
        if (carry_.size() > kMaxLine) too_long(number_ + 1);
        break;
      }
      if (carry_.empty()) {
        line(piece.substr(0, nl));
      } else if (carry_.size() + nl > kMaxLine) {
        too_long(number_ + 1);
      } else {
        carry_.append(piece.substr(0, nl));
        line(carry_);
        carry_.clear();
      }
      piece.remove_prefix(nl + 1);
      if (stopped_) return false;
    }
    return true;
  }

  ReadResult finish() {
    if (!stopped_) {
      if (!any_bytes_) {
        stop(ReadStatus::kEmpty, 0, name_ + " is empty.");
      } else if (!carry_.empty() && !is_blank(carry_)) {
        // The last line has no line end: cut off, or still being written.
        const std::size_t at = number_ + 1;
        std::string what = " ends inside line " + std::to_string(at);
        if (at > 2) what += "; " + points_kept(r_.data.size());
        stop(ReadStatus::kTruncated, at, name_ + what + ".");
      } else if (number_ < 2) {
        stop(ReadStatus::kTruncated, 2, name_ + " ends before line 2.");
      } else if (r_.data.empty()) {
        stop(ReadStatus::kNoData, 0, name_ + " holds no data points.");
      }
    }
    apply_step_times(r_.data);
    return std::move(r_);
  }

  void reserve(std::size_t bytes) {
    // About 35 bytes a line: reserving up front keeps a million lines from regrowing.
    const std::size_t guess = std::min(bytes / 30 + 16, kMaxReservedLines);
    for (auto* col : {&r_.data.t, &r_.data.h, &r_.data.v, &r_.data.a, &r_.data.m})
      col->reserve(guess);
  }

 private:
  void too_long(std::size_t at) {
    stop(ReadStatus::kMalformed, at,
         name_ + ": line " + std::to_string(at) + " is far too long for this file; " +
             (at > 2 ? points_kept(r_.data.size()) : std::string("nothing could be read")) + ".");
  }

  void line(std::string_view text) {
    if (text.size() > kMaxLine) {
      too_long(number_ + 1);
      return;
    }
    ++number_;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (number_ == 1) {
      r_.data.title = std::string(text);
      return;
    }
    if (number_ == 2) {
      if (!parse_settings_line(text, r_.data.step, r_.data.units)) {
        r_.data.step = 0.0;
        stop(ReadStatus::kMalformed, 2,
             name_ + ": line 2 " + quote(text) +
                 " is not the time step and measurement system (such as \".01,3\").");
      }
      return;
    }
    // Blank lines may end the file; anywhere else they break it.
    if (is_blank(text)) {
      if (first_blank_ == 0) first_blank_ = number_;
      return;
    }
    const std::size_t n = r_.data.size();
    if (first_blank_ != 0) {
      stop(ReadStatus::kMalformed, first_blank_,
           name_ + ": line " + std::to_string(first_blank_) + " is blank, inside the data; " +
               points_kept(n) + ".");
      return;
    }
    double f[kFields];
    if (!parse_data_line(text, f)) {
      stop(ReadStatus::kMalformed, number_,
           name_ + ": line " + std::to_string(number_) + " " + quote(text) +
               " is not a data line (time, altitude, velocity, acceleration, mass); " +
               points_kept(n) + ".");
      return;
    }
    if (n > 0 && f[0] < r_.data.t.back()) {
      stop(ReadStatus::kMalformed, number_,
           name_ + ": line " + std::to_string(number_) + " goes back in time; " + points_kept(n) +
               ".");
      return;
    }
    r_.data.t.push_back(f[0]);
    r_.data.h.push_back(f[1]);
    r_.data.v.push_back(f[2]);
    r_.data.a.push_back(f[3]);
    r_.data.m.push_back(f[4]);
  }

  void stop(ReadStatus status, std::size_t line, std::string message) {
    stopped_ = true;
    r_.status = status;
    r_.stop_line = line;
    r_.message = std::move(message);
  }

  std::string name_;
  ReadResult r_;
  std::string carry_;       // a line begun in one piece and not yet ended
  std::size_t number_ = 0;  // lines taken so far
  std::size_t first_blank_ = 0;
  bool any_bytes_ = false;
  bool stopped_ = false;
};

// Pieces of this size keep a large file's read in one small reused buffer.
constexpr std::size_t kReadPiece = 1 << 20;

}  // namespace

ReadResult parse_data_points(std::string_view text, const std::string& name) {
  Parser parser(name);
  parser.reserve(text.size());
  parser.feed(text);
  return parser.finish();
}

ReadResult read_data_point_file(const std::string& path) {
  const std::string name = common::base_name(path);
  Parser parser(name);
  try {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    if (!ec) parser.reserve(static_cast<std::size_t>(size));
    common::read_file_chunks(path, kReadPiece, [&](const char* data, std::size_t size) {
      parser.feed(std::string_view(data, size));
    });
  } catch (const common::RuntimeError& e) {
    ReadResult r;
    if (e.number() == common::kFileNotFound || e.number() == common::kPathNotFound) {
      r.status = ReadStatus::kMissing;
      r.message = name + " not found.";
    } else {
      r.status = ReadStatus::kUnreadable;
      r.message = name + " cannot be read (" + common::error_report_text(e.number()) + ").";
    }
    return r;
  } catch (const std::bad_alloc&) {
    ReadResult r;
    r.status = ReadStatus::kUnreadable;
    r.message = name + " cannot be read (" + common::error_report_text(common::kOutOfMemory) + ").";
    return r;
  }
  return parser.finish();
}

}  // namespace orvplot
