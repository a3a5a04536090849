#include "orvplot/data_point_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/errors.h"
#include "common/files.h"

namespace orvplot {
namespace {

constexpr std::size_t kFields = 5;
// The file keeps time to two decimals: a true time rounds to within half a
// hundredth of the written one (plus room for the step's own binary rounding).
constexpr double kTimeTolerance = 0.005 + 1e-6;
constexpr std::size_t kQuoteChars = 40;

// One line without its end; `complete` is false for a last line with no line end.
struct Line {
  std::string_view text;
  bool complete = true;
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  std::size_t number() const { return number_; }  // of the line last returned
  std::string_view rest() const { return text_.substr(pos_); }

  Line next() {
    ++number_;
    const char* start = text_.data() + pos_;
    const std::size_t left = text_.size() - pos_;
    const void* nl = std::memchr(start, '\n', left);
    Line line;
    if (!nl) {
      line.text = std::string_view(start, left);
      line.complete = false;
      pos_ = text_.size();
    } else {
      std::size_t len = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
      pos_ += len + 1;
      line.text = std::string_view(start, len);
    }
    if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
};

// A finite number filling the whole field, "." as the decimal point, no blanks.
bool parse_number(std::string_view field, double& out) {
  if (field.empty()) return false;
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
  return "showing the " + std::to_string(n) + (n == 1 ? " data point" : " data points") + " before it";
}

bool only_blank_lines(std::string_view rest) {
  for (char c : rest)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') return false;
  return true;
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

ReadResult stop(ReadResult r, ReadStatus status, std::size_t line, std::string message) {
  r.status = status;
  r.stop_line = line;
  r.message = std::move(message);
  return r;
}

}  // namespace

ReadResult parse_data_points(std::string_view text, const std::string& name) {
  ReadResult r;
  if (text.empty()) return stop(std::move(r), ReadStatus::kEmpty, 0, name + " is empty.");
  LineCursor lines(text);

  Line title = lines.next();
  r.data.title = std::string(title.text);
  if (!title.complete || lines.at_end()) {
    std::size_t at = title.complete ? 2 : 1;
    return stop(std::move(r), ReadStatus::kTruncated, at,
                name + (title.complete ? " ends before line 2." : " ends inside line 1."));
  }

  Line settings = lines.next();
  if (!settings.complete)
    return stop(std::move(r), ReadStatus::kTruncated, 2, name + " ends inside line 2.");
  if (!parse_settings_line(settings.text, r.data.step, r.data.units)) {
    r.data.step = 0.0;
    return stop(std::move(r), ReadStatus::kMalformed, 2,
                name + ": line 2 " + quote(settings.text) +
                    " is not the time step and measurement system (such as \".01,3\").");
  }

  // About 35 bytes a line: reserving up front keeps a million lines from regrowing.
  const std::size_t guess = lines.rest().size() / 30 + 16;
  for (auto* col : {&r.data.t, &r.data.h, &r.data.v, &r.data.a, &r.data.m}) col->reserve(guess);

  double f[kFields];
  while (!lines.at_end()) {
    if (only_blank_lines(lines.rest())) break;
    Line line = lines.next();
    const std::size_t n = r.data.size();
    if (!line.complete) {
      apply_step_times(r.data);
      return stop(std::move(r), ReadStatus::kTruncated, lines.number(),
                  name + " ends inside line " + std::to_string(lines.number()) + "; " +
                      points_kept(n) + ".");
    }
    if (!parse_data_line(line.text, f)) {
      apply_step_times(r.data);
      return stop(std::move(r), ReadStatus::kMalformed, lines.number(),
                  name + ": line " + std::to_string(lines.number()) + " " + quote(line.text) +
                      " is not a data line (time, altitude, velocity, acceleration, mass); " +
                      points_kept(n) + ".");
    }
    if (n > 0 && f[0] < r.data.t.back()) {
      apply_step_times(r.data);
      return stop(std::move(r), ReadStatus::kMalformed, lines.number(),
                  name + ": line " + std::to_string(lines.number()) + " goes back in time; " +
                      points_kept(n) + ".");
    }
    r.data.t.push_back(f[0]);
    r.data.h.push_back(f[1]);
    r.data.v.push_back(f[2]);
    r.data.a.push_back(f[3]);
    r.data.m.push_back(f[4]);
  }

  apply_step_times(r.data);
  if (r.data.empty()) return stop(std::move(r), ReadStatus::kNoData, 0, name + " holds no data points.");
  return r;
}

ReadResult read_data_point_file(const std::string& path) {
  const std::string name = common::base_name(path);
  std::vector<unsigned char> bytes;
  try {
    bytes = common::read_file(path);
  } catch (const common::RuntimeError& e) {
    ReadResult r;
    if (e.number() == common::kFileNotFound || e.number() == common::kPathNotFound)
      return stop(std::move(r), ReadStatus::kMissing, 0, name + " not found.");
    return stop(std::move(r), ReadStatus::kUnreadable, 0,
                name + " cannot be read (" + common::error_report_text(e.number()) + ").");
  }
  return parse_data_points(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

}  // namespace orvplot
