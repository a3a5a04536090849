// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/data_point_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "orvplot/line_reader.h"
#include "orvplot/thinning.h"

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
constexpr std::size_t kMinKeptPoints = 100;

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
  const std::optional<double> value = common::parse_double(field);
  if (!value || !std::isfinite(*value)) return false;
  out = *value;
  return true;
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

bool is_blank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

// Takes the file line by line (as a whole text or in pieces of any size) and builds
// the result; stops at the first line that is not what its place asks for, and at the
// first line past the limit.
class Parser {
 public:
  Parser(std::string name, const ReadLimits& limits)
      : name_(std::move(name)),
        // Points keep their line number in 32 bits.
        max_lines_(std::min<std::size_t>(limits.max_lines, UINT32_MAX)),
        kept_points_(std::max(limits.kept_points, kMinKeptPoints)),
        thinning_(kept_points_, kFields - 1) {}

  // Feeds a piece of the file; false once reading has stopped.
  bool feed(std::string_view piece) {
    if (stopped_) return false;
    any_bytes_ = any_bytes_ || !piece.empty();
    lines_.feed(piece, [this](std::string_view text) {
      line(text);
      return !stopped_;
    });
    if (lines_.too_long() && !stopped_) too_long(number_ + 1);
    return !stopped_;
  }

  // The caller stopped reading before the end.
  void stopped_by_caller() {
    if (stopped_) return;
    const std::size_t at = number_ + 1;
    stop(ReadStatus::kStopped, at,
         "Reading " + name_ + " was stopped at line " + std::to_string(at) + "; " +
             points_kept(points_) + ".");
  }

  ReadResult finish() {
    if (!stopped_) {
      if (!any_bytes_) {
        stop(ReadStatus::kEmpty, 0, name_ + " is empty.");
      } else if (!lines_.rest().empty() && !is_blank(lines_.rest())) {
        // The last line has no line end: cut off, or still being written.
        const std::size_t at = number_ + 1;
        std::string what = " ends inside line " + std::to_string(at);
        if (at > 2) what += "; " + points_kept(points_);
        stop(ReadStatus::kTruncated, at, name_ + what + ".");
      } else if (number_ < 2) {
        stop(ReadStatus::kTruncated, 2, name_ + " ends before line 2.");
      } else if (points_ == 0) {
        stop(ReadStatus::kNoData, 0, name_ + " holds no data points.");
      }
    }
    FlightData& d = r_.data;
    if (thinning_.group() > 1) {
      thinning_.thin(columns(), points_, false);  // the lines since the last thinning
      std::string note = name_ + " holds " + std::to_string(points_) +
                         " data points, more than zeniloft's longest flight: they were thinned "
                         "as read to the first, last, lowest and highest of every " +
                         std::to_string(thinning_.group()) + " (" + std::to_string(d.size()) +
                         " points), which the plot, the read-out and the CSV export show.";
      r_.message = r_.message.empty() ? note : r_.message + " " + note;
    }
    d.points_in_file = points_;
    // At 0.005 s and 0.001 s several lines share one written time: when every line
    // agrees with the step, each point gets its line's true time.
    if (step_times_ && d.step > 0.0 && !d.empty()) {
      for (std::size_t k = 0; k < d.size(); ++k)
        d.t[k] = static_cast<double>(thinning_.line_of(k) + 1) * d.step;
      d.times_from_step = true;
    }
    return std::move(r_);
  }

  void reserve(std::size_t bytes) {
    // About 35 bytes a line: reserving up front keeps a million lines from regrowing.
    const std::size_t guess = std::min(bytes / 30 + 16, kept_points_);
    for (auto* col : {&r_.data.t, &r_.data.h, &r_.data.v, &r_.data.a, &r_.data.m})
      col->reserve(guess);
  }

 private:
  void too_long(std::size_t at) {
    stop(ReadStatus::kMalformed, at,
         name_ + ": line " + std::to_string(at) + " is far too long for this file; " +
             (at > 2 ? points_kept(points_) : std::string("nothing could be read")) + ".");
  }

  void line(std::string_view text) {
    if (number_ == max_lines_) {
      // Refused whole: what was read is dropped with its memory.
      FlightData empty;
      empty.title = std::move(r_.data.title);
      empty.step = r_.data.step;
      empty.units = r_.data.units;
      r_.data = std::move(empty);
      points_ = 0;
      thinning_.reset();
      stop(ReadStatus::kTooLarge, number_ + 1,
           name_ + " holds more than " + std::to_string(max_lines_) +
               " lines, far more than any flight (zeniloft writes at most about a million "
               "data lines): it is not shown.");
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
    const std::size_t n = points_;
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
    if (n > 0 && f[0] < last_t_) {
      stop(ReadStatus::kMalformed, number_,
           name_ + ": line " + std::to_string(number_) + " goes back in time; " + points_kept(n) +
               ".");
      return;
    }
    add_point(f);
  }

  void add_point(const double (&f)[kFields]) {
    if (step_times_) {
      const double true_t = static_cast<double>(points_ + 1) * r_.data.step;
      if (std::fabs(true_t - f[0]) > kTimeTolerance + 1e-12 * true_t) step_times_ = false;
    }
    last_t_ = f[0];
    FlightData& d = r_.data;
    if (thinning_.full(d.size())) thinning_.thin(columns(), points_, true);
    d.t.push_back(f[0]);
    d.h.push_back(f[1]);
    d.v.push_back(f[2]);
    d.a.push_back(f[3]);
    d.m.push_back(f[4]);
    thinning_.held(points_);
    ++points_;
  }

  Thinning::Columns columns() {
    FlightData& d = r_.data;
    return {&d.t, &d.h, &d.v, &d.a, &d.m};
  }

  void stop(ReadStatus status, std::size_t line, std::string message) {
    stopped_ = true;
    r_.status = status;
    r_.stop_line = line;
    r_.message = std::move(message);
  }

  std::string name_;
  std::size_t max_lines_;
  std::size_t kept_points_;
  ReadResult r_;
  LineSplitter lines_{kMaxLine, LineSplitter::Ends::kLf};
  std::size_t number_ = 0;  // lines taken so far
  std::size_t first_blank_ = 0;
  std::size_t points_ = 0;  // data lines taken so far
  double last_t_ = 0.0;
  bool step_times_ = true;  // every data line so far agrees with i * step
  Thinning thinning_;
  bool any_bytes_ = false;
  bool stopped_ = false;
};

}  // namespace

ReadResult parse_data_points(std::string_view text, const std::string& name,
                             const ReadLimits& limits) {
  Parser parser(name, limits);
  parser.reserve(text.size());
  parser.feed(text);
  return parser.finish();
}

ReadResult read_data_point_file(const std::string& path, const ReadProgress& progress,
                                const ReadLimits& limits) {
  const std::string name = common::base_name(path);
  Parser parser(name, limits);
  PieceRead read = read_in_pieces(
      path, name,
      [&](std::uint64_t total) {
        parser.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, SIZE_MAX)));
      },
      [&](std::string_view piece) { return parser.feed(piece); }, progress,
      [&] { parser.stopped_by_caller(); });
  if (read.status != ReadStatus::kOk) {
    ReadResult r;
    r.status = read.status;
    r.message = std::move(read.message);
    return r;
  }
  return parser.finish();
}

}  // namespace orvplot
