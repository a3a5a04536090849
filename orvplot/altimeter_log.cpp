// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/altimeter_log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "orvplot/log_columns.h"
#include "orvplot/log_flight.h"

namespace orvplot {
namespace {

// Far beyond any row a logger writes (67 columns of numbers take a few hundred bytes):
// a longer line is refused before it can take up memory.
constexpr std::size_t kMaxLine = 64 * 1024;
// Lines held before the columns are chosen: enough to see the header and the shape of
// the rows behind any preamble a logger writes.
constexpr std::size_t kSampleLines = 200;
constexpr std::size_t kMinRows = 10;
constexpr std::size_t kDialogRows = 10;
// A group of rows keeps at most its first and last sample and its lowest and highest.
constexpr std::size_t kPointsPerGroup = 4;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Bounds far past any flight a hobby altimeter records (a year of logging, ten thousand
// kilometres, speeds and accelerations a thousand times a rocket's); a value beyond
// them is junk, and keeping it out keeps every difference taken later finite.
constexpr double kMaxTimeS = 3.2e7;
constexpr double kMaxAltitudeM = 1e7;
constexpr double kMaxRateSi = 1e7;

std::string fmt(double x, int decimals = 2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

std::string strip_line(std::string_view s) {
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return std::string(s);
}

std::string_view trim_view(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool is_blank_line(std::string_view s) { return trim_view(s).empty(); }

bool is_comment(std::string_view s) {
  s = trim_view(s);
  return !s.empty() && s.front() == '#';
}

std::string in_quotes_text(const std::string& s) { return "\"" + s + "\""; }

double median_of(std::vector<double> v) {
  if (v.empty()) return kNaN;
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
  return v[mid];
}

std::string key_of(const std::vector<std::string>& header, LogSeparator sep) {
  std::string text = std::to_string(static_cast<int>(sep));
  for (const std::string& h : header) text += "\x1f" + common::lower(common::trim(h));
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

struct SampleLine {
  std::size_t number;
  std::string text;
};

// What the first lines tell of a column.
struct ColumnInfo {
  std::string name;
  ColumnMeaning meaning;
  std::size_t numbers = 0;  // sampled rows holding a number here
  bool rising = true;       // the numbers never fall
  double first = kNaN, last = kNaN;
  std::vector<double> values;
};

// The median of a column's first ten numbers: what it reads on the pad.
double first_median(const ColumnInfo& col) {
  const std::size_t n = std::min<std::size_t>(col.values.size(), 10);
  return median_of(
      std::vector<double>(col.values.begin(), col.values.begin() + static_cast<std::ptrdiff_t>(n)));
}

// Takes the log line by line, holds the first lines until it has chosen the columns,
// then keeps only the chosen columns of each row.
class LogParser {
 public:
  LogParser(std::string name, LogChoice choice)
      : name_(std::move(name)), choice_(std::move(choice)) {}

  bool feed(std::string_view piece) {
    if (stopped_) return false;
    while (!piece.empty()) {
      const std::size_t nl = piece.find('\n');
      if (nl == std::string_view::npos) {
        if (carry_.size() + piece.size() > kMaxLine) {
          too_long(number_ + 1);
          return false;
        }
        carry_.append(piece);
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
    return !stopped_;
  }

  void stopped_by_caller() {
    if (stopped_) return;
    stop(ReadStatus::kStopped, number_ + 1,
         "Reading " + name_ + " was stopped at line " + std::to_string(number_ + 1) + ".");
  }

  LogResult finish() {
    if (!stopped_ && !carry_.empty()) {
      line(carry_);  // a last line without a line end is still a row
      carry_.clear();
    }
    if (!stopped_ && !chosen_) analyse();
    if (!r_.message.empty() && r_.status != ReadStatus::kOk && rows_ < kMinRows)
      return clear_data();
    if (!stopped_ || r_.status == ReadStatus::kMalformed || r_.status == ReadStatus::kStopped) {
      if (rows_ < kMinRows) {
        if (r_.status == ReadStatus::kOk) {
          std::string where = rows_ == 0 ? std::string()
                                         : " (lines " + std::to_string(first_row_line_) + " to " +
                                               std::to_string(last_row_line_) + ")";
          std::string skipped;
          if (skipped_ > 0)
            skipped = "; " + std::to_string(skipped_) + (skipped_ == 1 ? " row" : " rows") +
                      " from line " + std::to_string(first_skipped_) +
                      " on hold no number in the time or altitude column";
          fail(ReadStatus::kNoData, rows_ > 0 ? first_row_line_ : first_skipped_,
               name_ + " holds " + std::to_string(rows_) +
                   (rows_ == 1 ? " data row" : " data rows") + where + ": at least " +
                   std::to_string(kMinRows) + " are needed for a flight" + skipped + ".");
        }
        return clear_data();
      }
      make_flight();
    }
    return std::move(r_);
  }

 private:
  void too_long(std::size_t at) {
    fail(ReadStatus::kMalformed, at,
         name_ + ": line " + std::to_string(at) + " is far too long for an altimeter log.");
  }

  void fail(ReadStatus status, std::size_t at, std::string message) {
    stopped_ = true;
    r_.status = status;
    r_.stop_line = at;
    r_.message = std::move(message);
  }

  void stop(ReadStatus status, std::size_t at, std::string message) {
    fail(status, at, std::move(message));
  }

  LogResult clear_data() {
    r_.data = FlightData{};
    r_.data.title = name_;
    return std::move(r_);
  }

  void line(std::string_view text) {
    if (text.size() > kMaxLine) {
      too_long(number_ + 1);
      return;
    }
    if (number_ >= kMaxLogLines) {
      for (std::vector<double>* col : {&t_, &h_, &v_, &a_}) {
        col->clear();
        col->shrink_to_fit();
      }
      index_.clear();
      index_.shrink_to_fit();
      rows_ = 0;
      fail(ReadStatus::kTooLarge, number_ + 1,
           name_ + " holds more than " + std::to_string(kMaxLogLines) +
               " lines, far more than any altimeter records in a flight: it is not read.");
      return;
    }
    ++number_;
    if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!chosen_) {
      if (is_blank_line(text)) return;
      sample_.push_back({number_, strip_line(text)});
      if (sample_.size() >= kSampleLines) analyse();
      return;
    }
    row(text, number_);
  }

  // A row a logger wrote before it had every value: numbers and empty fields only, at
  // least one of each. It holds no whole sample, but it is no header either.
  bool partial_row(std::string_view text) {
    if (is_comment(text)) return false;
    split_log_line(text, sep_, false, fields_);
    bool number = false, empty = false;
    double x;
    for (std::string_view f : fields_) {
      if (trim_view(f).empty())
        empty = true;
      else if (parse_log_number(f, decimal_comma_, x))
        number = true;
      else
        return false;
    }
    return empty && (number || fields_.size() >= 2);
  }

  std::size_t numbers_in(std::string_view text, LogSeparator sep) {
    split_log_line(text, sep, false, fields_);
    std::size_t count = 0;
    double x;
    for (std::string_view f : fields_)
      if (parse_log_number(f, sep != LogSeparator::kComma, x)) ++count;
    return count;
  }

  // Chooses the separator, the header and the columns from the lines held, then reads
  // the rows among them.
  void analyse() {
    chosen_ = true;
    if (sample_.empty()) {
      fail(ReadStatus::kEmpty, 0, name_ + " is empty.");
      return;
    }
    // The separator that finds the most numbers in the lines holding two or more.
    std::size_t best = 0;
    for (LogSeparator s : {LogSeparator::kTab, LogSeparator::kSemicolon, LogSeparator::kComma,
                           LogSeparator::kBlanks}) {
      std::size_t score = 0;
      for (const SampleLine& l : sample_) {
        if (is_comment(l.text)) continue;
        const std::size_t n = numbers_in(l.text, s);
        if (n >= 2) score += n;
      }
      if (score > best) {
        best = score;
        sep_ = s;
      }
    }
    decimal_comma_ = sep_ != LogSeparator::kComma;
    // The first row: a line of two numbers or more followed by another (a preamble line
    // such as "Flight 3, 2024" stands alone).
    std::size_t first = kNone;
    for (std::size_t i = 0; i < sample_.size() && best > 0; ++i) {
      if (is_comment(sample_[i].text) || numbers_in(sample_[i].text, sep_) < 2) continue;
      std::size_t next = i + 1;
      while (next < sample_.size() && is_comment(sample_[next].text)) ++next;
      if (next == sample_.size() || numbers_in(sample_[next].text, sep_) >= 2) {
        first = i;
        break;
      }
    }
    if (first == kNone) {
      const std::size_t last = sample_.back().number;
      fail(ReadStatus::kNoData, last,
           name_ + ": no numeric column: no line up to line " + std::to_string(last) +
               " holds two numbers or more, so it holds no samples.");
      return;
    }
    // The header: the last line before the first row and the partial rows above it,
    // which are read as rows (and skipped as such).
    while (first > 0 && partial_row(sample_[first - 1].text)) --first;
    std::vector<std::string> names;
    if (first > 0) {
      std::string_view h = trim_view(sample_[first - 1].text);
      while (!h.empty() && h.front() == '#') h.remove_prefix(1);
      split_log_line(h, sep_, true, fields_);
      if (fields_.size() >= 2) {
        header_line_ = sample_[first - 1].number;
        for (std::string_view f : fields_) {
          std::string name = common::trim(trim_view(f));
          if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
          names.push_back(name);
        }
      }
    }
    r_.header = names;
    r_.header_key = key_of(names, sep_);
    // The columns and what the first rows hold in them.
    std::vector<ColumnInfo> cols(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
      cols[c].name = names[c];
      cols[c].meaning = column_meaning(names[c]);
    }
    std::size_t sampled = 0;
    for (std::size_t i = first; i < sample_.size(); ++i) {
      if (is_comment(sample_[i].text)) continue;
      split_log_line(sample_[i].text, sep_, false, fields_);
      if (fields_.size() > cols.size()) cols.resize(fields_.size());
      ++sampled;
      if (r_.first_rows.size() < kDialogRows) {
        std::vector<std::string> row;
        for (std::string_view f : fields_) row.push_back(std::string(trim_view(f)));
        r_.first_rows.push_back(std::move(row));
      }
      for (std::size_t c = 0; c < fields_.size(); ++c) {
        double x;
        if (!parse_log_number(fields_[c], decimal_comma_, x)) continue;
        ColumnInfo& col = cols[c];
        if (col.numbers > 0 && x < col.last) col.rising = false;
        if (col.numbers == 0) col.first = x;
        col.last = x;
        col.values.push_back(x);
        ++col.numbers;
      }
    }
    for (std::size_t c = 0; c < cols.size(); ++c)
      if (cols[c].name.empty()) cols[c].name = "column " + std::to_string(c + 1);
    if (names.empty()) {
      r_.confident = false;
      r_.warnings.push_back(
          "The log has no header line: its columns were chosen by their numbers.");
    }
    auto numeric = [&](std::size_t c) {
      return cols[c].numbers > 0 && 2 * cols[c].numbers >= sampled;
    };
    auto increasing = [&](std::size_t c) {
      return numeric(c) && cols[c].rising && cols[c].last > cols[c].first;
    };
    bool any_numeric = false;
    for (std::size_t c = 0; c < cols.size(); ++c) any_numeric = any_numeric || numeric(c);
    if (!any_numeric) {
      fail(ReadStatus::kNoData, sample_[first].number,
           name_ + ": no numeric column: from line " + std::to_string(sample_[first].number) +
               " on, no column holds numbers in most rows.");
      return;
    }

    // The user's time column, and otherwise, where no column is named as a time, the
    // first whose numbers rise: neither can be the altitude.
    std::size_t time_hint = kNone;
    if (!choice_.time_column.empty()) {
      time_ = resolve(choice_.time_column, cols, "time");
      if (stopped_) return;
      time_hint = time_;
    } else {
      bool named = false;
      for (std::size_t c = 0; c < cols.size(); ++c)
        named = named || (numeric(c) && cols[c].meaning.quantity == LogQuantity::kTime);
      for (std::size_t c = 0; c < cols.size() && !named && time_hint == kNone; ++c)
        if (increasing(c) && cols[c].meaning.quantity == LogQuantity::kOther) time_hint = c;
    }

    // The altitude (or pressure) column.
    bool pressure = false;
    std::optional<double> alt_factor;
    if (!choice_.altitude_column.empty()) {
      alt_ = resolve(choice_.altitude_column, cols, "altitude");
      if (stopped_) return;
    } else {
      int best_score = 0;
      for (std::size_t c = 0; c < cols.size(); ++c) {
        if (!numeric(c) || c == time_) continue;
        int score = 0;
        switch (cols[c].meaning.quantity) {
          case LogQuantity::kHeight:
            score = 4;
            break;
          case LogQuantity::kAltitude:
            score = 3;
            break;
          case LogQuantity::kSeaLevelAltitude:
            score = 2;
            break;
          case LogQuantity::kPressure:
            score = 1;
            break;
          default:
            break;
        }
        if (score > best_score) {
          best_score = score;
          alt_ = c;
        }
      }
      if (alt_ == kNone) {
        for (std::size_t c = 0; c < cols.size() && alt_ == kNone; ++c)
          if (c != time_hint && numeric(c) && cols[c].meaning.quantity == LogQuantity::kOther &&
              !increasing(c))
            alt_ = c;
        for (std::size_t c = 0; c < cols.size() && alt_ == kNone; ++c)
          if (c != time_hint && numeric(c) && cols[c].meaning.quantity == LogQuantity::kOther)
            alt_ = c;
        if (alt_ == kNone) {
          fail(ReadStatus::kMalformed, header_line_ ? header_line_ : sample_[first].number,
               name_ + ": no numeric column holds an altitude or a pressure.");
          return;
        }
        r_.confident = false;
        if (!names.empty())
          r_.warnings.push_back("No column is named as an altitude or a pressure: column " +
                                std::to_string(alt_ + 1) + " " + in_quotes_text(cols[alt_].name) +
                                " was taken as the altitude.");
      }
    }
    const ColumnMeaning& am = cols[alt_].meaning;
    if (!choice_.unit.empty()) {
      alt_factor = log_unit_factor(choice_.unit, pressure);
      if (!alt_factor) {
        fail(ReadStatus::kMalformed, 0,
             name_ + ": the unit " + in_quotes_text(choice_.unit) +
                 " is none of m, ft, Pa, hPa, kPa.");
        return;
      }
    } else if (am.quantity == LogQuantity::kPressure) {
      pressure = true;
      alt_factor = am.to_si;
      if (!alt_factor) {
        // A pressure on the ground is about 100 kPa, so its size tells its unit.
        const double p = first_median(cols[alt_]);
        std::string unit;
        if (p >= 10000 && p <= 200000) {
          alt_factor = 1.0;
          unit = "Pa";
        } else if (p >= 300 && p <= 2000) {
          alt_factor = 100.0;
          unit = "hPa";
        } else if (p >= 30 && p <= 200) {
          alt_factor = 1000.0;
          unit = "kPa";
        }
        if (!alt_factor) {
          r_.confident = false;
          fail(ReadStatus::kMalformed, header_line_,
               name_ + ": the unit of the pressure column " + in_quotes_text(cols[alt_].name) +
                   " cannot be told from its values (" + fmt(p) + "): choose Pa, hPa or kPa.");
          return;
        }
        r_.warnings.push_back("The pressure column " + in_quotes_text(cols[alt_].name) +
                              " names no unit: " + unit + " assumed from its size.");
      }
    } else {
      alt_factor = am.to_si;
      if (!alt_factor) {
        alt_factor = 1.0;
        r_.warnings.push_back("The altitude column " + in_quotes_text(cols[alt_].name) +
                              " names no unit: metres assumed.");
      }
    }
    alt_factor_ = *alt_factor;
    pressure_ = pressure;
    if (pressure)
      r_.warnings.push_back(
          "Altitude computed from the pressure with the standard atmosphere, "
          "relative to the pressure on the pad.");
    if (am.quantity == LogQuantity::kSeaLevelAltitude)
      r_.warnings.push_back("The altitude column " + in_quotes_text(cols[alt_].name) +
                            " is above sea level: the pad's altitude is subtracted.");

    // The time column: of those named as a time, the nearest before the altitude.
    if (time_ == kNone) {
      for (std::size_t c = 0; c < cols.size(); ++c) {
        if (c == alt_ || !numeric(c) || cols[c].meaning.quantity != LogQuantity::kTime) continue;
        if (time_ == kNone || (c < alt_ && (time_ > alt_ || c > time_))) time_ = c;
      }
      if (time_ == kNone) {
        for (std::size_t c = 0; c < cols.size() && time_ == kNone; ++c)
          if (c != alt_ && increasing(c)) time_ = c;
        if (time_ == kNone) {
          const std::size_t at = header_line_ ? header_line_ : sample_[first].number;
          fail(ReadStatus::kMalformed, at,
               name_ + ": no time column: " +
                   (header_line_ ? "no column of the header on line " + std::to_string(at) +
                                       " is named as a time"
                                 : std::string("the log has no header naming a time")) +
                   ", and no column's numbers rise from row to row from line " +
                   std::to_string(sample_[first].number) + " on.");
          return;
        }
        r_.confident = false;
        r_.warnings.push_back("No column is named as a time: column " + std::to_string(time_ + 1) +
                              " " + in_quotes_text(cols[time_].name) +
                              " was taken, as its numbers rise from row to row, in seconds.");
      }
    }
    time_factor_ = cols[time_].meaning.to_si.value_or(1.0);
    if (!cols[time_].meaning.to_si) {
      // No altimeter samples slower than one every five seconds: a clock without a unit
      // stepping by 5 or more counts milliseconds (a microcontroller's clock).
      std::vector<double> steps;
      const std::vector<double>& tv = cols[time_].values;
      for (std::size_t i = 1; i < tv.size(); ++i)
        if (tv[i] > tv[i - 1]) steps.push_back(tv[i] - tv[i - 1]);
      if (!steps.empty() && median_of(steps) >= 5.0) {
        time_factor_ = 1e-3;
        r_.warnings.push_back("The time column " + in_quotes_text(cols[time_].name) +
                              " names no unit and steps by " + fmt(median_of(steps), 0) +
                              ": milliseconds assumed.");
      }
    }

    // Velocity and acceleration where the log has them.
    for (std::size_t c = 0; c < cols.size(); ++c) {
      if (!numeric(c) || c == alt_ || c == time_) continue;
      const ColumnMeaning& m = cols[c].meaning;
      if (m.quantity == LogQuantity::kVelocity && vel_ == kNone) vel_ = c;
      if (m.quantity == LogQuantity::kAcceleration) {
        // Of one axis per column, the rocket's long axis is the one gravity pulls on the pad.
        auto pad_size = [&](std::size_t k) { return std::fabs(first_median(cols[k])); };
        if (acc_ == kNone || (cols[acc_].meaning.axis && !m.axis) ||
            (cols[acc_].meaning.axis && m.axis && pad_size(c) > pad_size(acc_)))
          acc_ = c;
      }
    }
    if (vel_ != kNone) {
      vel_factor_ = cols[vel_].meaning.to_si.value_or(1.0);
      if (!cols[vel_].meaning.to_si)
        r_.warnings.push_back("The velocity column " + in_quotes_text(cols[vel_].name) +
                              " names no unit: m/s assumed.");
    }
    if (acc_ != kNone) {
      if (cols[acc_].meaning.to_si) {
        acc_factor_ = *cols[acc_].meaning.to_si;
      } else {
        const double pad = std::fabs(first_median(cols[acc_]));
        acc_factor_ = pad > 0.7 && pad < 1.3 ? 9.80665 : 1.0;
        r_.warnings.push_back("The acceleration column " + in_quotes_text(cols[acc_].name) +
                              " names no unit: " + (acc_factor_ == 1.0 ? "m/s^2" : "g") +
                              " assumed from its size on the pad.");
      }
    }

    auto shown = [&](std::size_t c) {
      std::string n = cols[c].name;
      for (std::size_t k = 0; k < cols.size(); ++k)
        if (k != c && common::lower(cols[k].name) == common::lower(n))
          return n + " (column " + std::to_string(c + 1) + ")";
      return n;
    };
    r_.time_column = shown(time_);
    r_.altitude_column = shown(alt_);
    need_ = std::max({time_, alt_, vel_ == kNone ? 0 : vel_, acc_ == kNone ? 0 : acc_}) + 1;

    std::vector<SampleLine> rows;
    rows.swap(sample_);
    for (std::size_t i = first; i < rows.size() && !stopped_; ++i)
      row(rows[i].text, rows[i].number);
  }

  std::size_t resolve(const std::string& wanted, const std::vector<ColumnInfo>& cols,
                      const char* what) {
    const std::string w = common::trim(wanted);
    const bool digits = !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
      const std::size_t n = w.size() > 9 ? 0 : static_cast<std::size_t>(std::stoul(w));
      if (n >= 1 && n <= cols.size()) return n - 1;
      fail(ReadStatus::kMalformed, header_line_,
           name_ + " has no column " + w + " for the " + what + " (it has " +
               std::to_string(cols.size()) + ").");
      return kNone;
    }
    const std::string lw = common::lower(w);
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t c = 0; c < cols.size(); ++c) {
        std::string n = common::lower(cols[c].name);
        if (pass == 1) n = common::trim(n.substr(0, n.find_first_of("([")));
        if (n == lw) return c;
      }
    }
    fail(ReadStatus::kMalformed, header_line_,
         name_ + " has no column named " + in_quotes_text(w) + " for the " + what + ".");
    return kNone;
  }

  void row(std::string_view text, std::size_t number) {
    if (is_blank_line(text) || is_comment(text)) return;
    split_log_line(text, sep_, false, fields_, need_);
    double t, x;
    if (fields_.size() <= std::max(time_, alt_) ||
        !parse_log_number(fields_[time_], decimal_comma_, t) ||
        !parse_log_number(fields_[alt_], decimal_comma_, x) || (pressure_ && !(x > 0))) {
      if (skipped_ == 0) first_skipped_ = number;
      ++skipped_;
      return;
    }
    t *= time_factor_;
    const double h = pressure_ ? standard_altitude_m(x * alt_factor_) : x * alt_factor_;
    // Beyond any flight (and beyond what arithmetic on them keeps finite): not a sample.
    if (!(std::fabs(t) <= kMaxTimeS) || !(std::fabs(h) <= kMaxAltitudeM)) {
      if (skipped_ == 0) first_skipped_ = number;
      ++skipped_;
      return;
    }
    if (rows_ > 0 && t < last_t_) {
      fail(ReadStatus::kMalformed, number,
           name_ + ": line " + std::to_string(number) + ": the time goes backwards (from " +
               fmt(last_t_, 3) + " s to " + fmt(t, 3) + " s).");
      return;
    }
    last_t_ = t;
    if (rows_ == 0) first_row_line_ = number;
    last_row_line_ = number;
    const std::size_t index = rows_++;
    auto field = [&](std::size_t c, double factor) {
      double y;
      if (c < fields_.size() && parse_log_number(fields_[c], decimal_comma_, y) &&
          std::fabs(y * factor) <= kMaxRateSi)
        return y * factor;
      return kNaN;
    };
    if (t_.size() >= kKeptPoints) thin(true);
    index_.push_back(static_cast<std::uint32_t>(index));
    t_.push_back(t);
    h_.push_back(h);
    if (vel_ != kNone) v_.push_back(field(vel_, vel_factor_));
    if (acc_ != kNone) a_.push_back(field(acc_, acc_factor_));
  }

  // Past the bound the rows are taken in groups of a power of two rows, and of each
  // group only its first and last sample and those of the lowest and highest altitude
  // stay, as the data-point reader thins: the apogee and every spike survive (the spike
  // filter then judges them), and memory stays bounded however long the log. Groups
  // grow (when `grow`) until the samples they keep fill at most half the room.
  void thin(bool grow) {
    const std::size_t n = t_.size();
    while (grow && kPointsPerGroup * (rows_ / group_ + 1) > kKeptPoints / 2 && group_ < rows_)
      group_ *= 2;
    const bool has_v = v_.size() == n, has_a = a_.size() == n;
    std::size_t w = 0;
    for (std::size_t i = 0; i < n;) {
      const std::size_t g = index_[i] / group_;
      std::size_t j = i, lo = i, hi = i;
      for (; j < n && index_[j] / group_ == g; ++j) {
        if (h_[j] < h_[lo]) lo = j;
        if (h_[j] > h_[hi]) hi = j;
      }
      std::size_t pick[kPointsPerGroup] = {i, lo, hi, j - 1};
      std::sort(pick, pick + kPointsPerGroup);
      const std::size_t picks =
          static_cast<std::size_t>(std::unique(pick, pick + kPointsPerGroup) - pick);
      // The k-th sample kept goes to w + k <= pick[k], never over one still to be read.
      for (std::size_t k = 0; k < picks; ++k, ++w) {
        t_[w] = t_[pick[k]];
        h_[w] = h_[pick[k]];
        if (has_v) v_[w] = v_[pick[k]];
        if (has_a) a_[w] = a_[pick[k]];
        index_[w] = index_[pick[k]];
      }
      i = j;
    }
    for (std::vector<double>* col : {&t_, &h_, &v_, &a_})
      if (col->size() == n) col->resize(w);
    index_.resize(w);
  }

  void make_flight() {
    FlightData& d = r_.data;
    d.title = name_;
    d.points_in_file = rows_;
    if (skipped_ > 0)
      r_.warnings.push_back(std::to_string(skipped_) + (skipped_ == 1 ? " row was" : " rows were") +
                            " skipped, the first at line " + std::to_string(first_skipped_) +
                            ": no number in the time or altitude column.");
    if (group_ > 1) {
      thin(false);  // the rows since the last thinning, in the same groups
      r_.warnings.push_back("The log holds " + std::to_string(rows_) +
                            " rows, more than are kept: they were thinned as read to the first, "
                            "last, lowest and highest altitude of every " +
                            std::to_string(group_) + " rows (" + std::to_string(t_.size()) +
                            " samples).");
    }
    index_.clear();
    index_.shrink_to_fit();
    const std::size_t replaced = remove_spikes(h_);
    r_.filter = "Spike filter: an altitude more than " + fmt(kSpikeFloorM, 0) +
                " m and six robust deviations away from the median of the " +
                std::to_string(2 * kSpikeHalfWindow + 1) +
                " samples around it is replaced by the line between its sound neighbours (" +
                (replaced == 0 ? std::string("no sample changed")
                               : std::to_string(replaced) +
                                     (replaced == 1 ? " sample" : " samples") + " changed") +
                ").";
    const Liftoff lo = find_liftoff(t_, h_, a_);
    r_.pad_altitude_m = lo.pad_m;
    if (!lo.found) {
      r_.liftoff_s = 0;
      r_.liftoff =
          "No lift-off found: the altitude never rises 10 m above the pad; the log's own "
          "time is kept.";
      r_.warnings.push_back(r_.liftoff);
    } else {
      r_.liftoff_s = t_[lo.index];
      if (lo.in_flight)
        r_.liftoff = "The log begins in flight: its first sample is taken as lift-off.";
      else if (lo.by_acceleration)
        r_.liftoff = "Lift-off at " + fmt(r_.liftoff_s, 3) +
                     " s of the log, where the acceleration first shows thrust.";
      else
        r_.liftoff = "Lift-off at " + fmt(r_.liftoff_s, 3) +
                     " s of the log, the last sample on the pad before the altitude rises more "
                     "than " +
                     fmt(lo.rise_m, 1) + " m above it.";
      if (lo.in_flight) r_.warnings.push_back(r_.liftoff);
    }
    for (double& x : t_) x -= r_.liftoff_s;
    for (double& x : h_) x -= lo.pad_m;
    d.t = std::move(t_);
    d.h = std::move(h_);
    d.v = std::move(v_);
    d.a = std::move(a_);
    if (d.size() > 1 && d.t.back() > d.t.front())
      d.step = (d.t.back() - d.t.front()) / static_cast<double>(d.size() - 1);
  }

  std::string name_;
  LogChoice choice_;
  LogResult r_;
  std::string carry_;
  std::size_t number_ = 0;
  bool stopped_ = false;
  bool chosen_ = false;
  std::vector<SampleLine> sample_;
  std::vector<std::string_view> fields_;
  LogSeparator sep_ = LogSeparator::kComma;
  bool decimal_comma_ = false;
  std::size_t header_line_ = 0;
  std::size_t time_ = kNone, alt_ = kNone, vel_ = kNone, acc_ = kNone, need_ = 0;
  double time_factor_ = 1, alt_factor_ = 1, vel_factor_ = 1, acc_factor_ = 1;
  bool pressure_ = false;
  std::size_t rows_ = 0, skipped_ = 0, first_skipped_ = 0, first_row_line_ = 0, last_row_line_ = 0;
  // Rows per group once thinning began (a power of two), and the row of each sample held.
  std::size_t group_ = 1;
  std::vector<std::uint32_t> index_;
  double last_t_ = 0;
  std::vector<double> t_, h_, v_, a_;
};

constexpr std::size_t kReadPiece = 1 << 20;

}  // namespace

LogResult parse_altimeter_log(std::string_view text, const std::string& name,
                              const LogChoice& choice) {
  try {
    LogParser parser(name, choice);
    parser.feed(text);
    return parser.finish();
  } catch (const std::bad_alloc&) {
    LogResult r;
    r.status = ReadStatus::kUnreadable;
    r.message = name + " cannot be read (" + common::error_report_text(common::kOutOfMemory) + ").";
    return r;
  }
}

LogResult read_altimeter_log(const std::string& path, const LogChoice& choice,
                             const ReadProgress& progress) {
  const std::string name = common::base_name(path);
  try {
    LogParser parser(name, choice);
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    const std::uint64_t total = ec ? 0 : static_cast<std::uint64_t>(size);
    std::uint64_t done = 0;
    bool any = false;
    common::read_file_chunks(path, kReadPiece, [&](const char* data, std::size_t n) {
      any = any || n > 0;
      if (!parser.feed(std::string_view(data, n))) return false;
      done += n;
      if (progress && !progress(done, total)) {
        parser.stopped_by_caller();
        return false;
      }
      return true;
    });
    return parser.finish();
  } catch (const common::RuntimeError& e) {
    LogResult r;
    if (e.number() == common::kFileNotFound || e.number() == common::kPathNotFound) {
      r.status = ReadStatus::kMissing;
      r.message = name + " not found.";
    } else {
      r.status = ReadStatus::kUnreadable;
      r.message = name + " cannot be read (" + common::error_report_text(e.number()) + ").";
    }
    return r;
  } catch (const std::bad_alloc&) {
    LogResult r;
    r.status = ReadStatus::kUnreadable;
    r.message = name + " cannot be read (" + common::error_report_text(common::kOutOfMemory) + ").";
    return r;
  }
}

}  // namespace orvplot
