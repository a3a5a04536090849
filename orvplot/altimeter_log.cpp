// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/altimeter_log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/text.h"
#include "orvplot/line_reader.h"
#include "orvplot/log_columns.h"
#include "orvplot/log_flight.h"
#include "orvplot/thinning.h"

namespace orvplot {
namespace {

// Far beyond any row a logger writes (67 columns of numbers take a few hundred bytes):
// a longer line is refused before it can take up memory.
constexpr std::size_t kMaxLine = 64 * 1024;
// Rows held before the columns are chosen: enough to see the shape of the rows. Of a
// preamble before them (a logger's settings, any number of lines) only its last lines
// are held, the header among them.
constexpr std::size_t kSampleLines = 200;
constexpr std::size_t kMinRows = 10;
constexpr std::size_t kDialogRows = 10;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Bounds far past any flight a hobby altimeter records (a year of logging, ten thousand
// kilometres, speeds and accelerations a thousand times a rocket's); a value beyond
// them is junk, and keeping it out keeps every difference taken later finite.
constexpr double kMaxTimeS = 3.2e7;
// A clock's own origin may lie anywhere up to this (a microsecond count since 1970, in
// seconds, is 2e9).
constexpr double kMaxClockS = 1e13;
constexpr double kMaxAltitudeM = 1e7;
constexpr double kMaxRateSi = 1e7;
// Beyond what any hobby flight produces (Mach 9, 1000 g): a row holding such a velocity or
// acceleration is junk.
constexpr double kMaxFlightSpeed = 3000.0;
// Around the top an altitude is judged against the samples this many seconds on each side:
// an ejection charge's pressure pulse lasts a few tenths of a second.
constexpr double kTransientHalfWindowS = 0.5;
constexpr double kMaxFlightAcceleration = 1000.0 * 9.80665;
// Events kept of a log, and the length of a name shown on the plot.
constexpr std::size_t kMaxEvents = 1000;
constexpr std::size_t kMaxEventName = 40;
// The air's pressure on any pad, from 5.5 km above the sea to below it.
constexpr double kPadPressureLowPa = 50000, kPadPressureHighPa = 110000;

std::string fmt(double x, int decimals = 2) { return common::fixed_text(x, decimals); }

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

// A field without the blanks and double quotes around it.
std::string_view unquoted(std::string_view f) {
  f = trim_view(f);
  if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
    f = trim_view(f.substr(1, f.size() - 2));
  return f;
}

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
  bool numeric = false;     // numbers in most sampled rows
  std::size_t filled = 0;   // sampled rows holding anything here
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

// The samples of a velocity or an acceleration with a clock of its own: raw clock seconds
// and SI values, halved (of each pair the one farther from zero) when they fill the room.
struct Stream {
  std::size_t clock = kNone;
  double factor = 1;
  bool broken = false;
  std::vector<double> t, y;
  void add(double ts, double v) {
    if (t.size() >= kKeptPoints) {
      std::size_t w = 0;
      for (std::size_t i = 0; i < t.size(); i += 2, ++w) {
        const std::size_t k = i + 1 < t.size() && std::fabs(y[i + 1]) > std::fabs(y[i]) ? i + 1 : i;
        t[w] = t[k];
        y[w] = y[k];
      }
      t.resize(w);
      y.resize(w);
    }
    t.push_back(ts);
    y.push_back(v);
  }
};

// Takes the log line by line, holds the first lines until it has chosen the columns,
// then keeps only the chosen columns of each row.
class LogParser {
 public:
  LogParser(std::string name, LogChoice choice)
      : name_(std::move(name)), choice_(std::move(choice)) {}

  // Takes the next bytes of the log. UTF-16 text (a spreadsheet's "Unicode text", with or
  // without a byte-order mark) is turned into UTF-8 first; lines end at LF, CR LF or a CR
  // alone (an old Mac's or a logger's line end).
  bool feed(std::string_view piece) {
    if (stopped_) return false;
    if (encoding_ == Encoding::kUnknown) {
      pending_.append(piece);
      if (pending_.size() < 2) return true;
      detect_encoding();
      std::string held;
      held.swap(pending_);
      return decode(held);
    }
    return decode(piece);
  }

  void stopped_by_caller() {
    if (stopped_) return;
    stop(ReadStatus::kStopped, number_ + 1,
         "Reading " + name_ + " was stopped at line " + std::to_string(number_ + 1) + ".");
  }

  LogResult finish() {
    if (!stopped_ && !pending_.empty()) {
      // A file of one byte, or UTF-16 cut inside a character.
      if (encoding_ == Encoding::kUnknown) encoding_ = Encoding::kUtf8;
      const std::string rest = encoding_ == Encoding::kUtf8 ? pending_ : "\xEF\xBF\xBD";
      pending_.clear();
      cut_lines(rest);
    }
    if (!stopped_ && !lines_.rest().empty()) {
      const std::string last = lines_.rest();
      lines_.clear_rest();
      line(last);  // a last line without a line end is still a row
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
          if (beyond_ > 0) skipped += "; " + beyond_text();
          std::size_t at = rows_ > 0 ? first_row_line_ : first_skipped_;
          if (rows_ == 0 && (skipped_ == 0 || (beyond_ > 0 && first_beyond_ < at)))
            at = first_beyond_;
          fail(ReadStatus::kNoData, at,
               name_ + " holds " + std::to_string(rows_) +
                   (rows_ == 1 ? " data row" : " data rows") + where + ": at least " +
                   std::to_string(kMinRows) + " are needed for a flight" + skipped + ".");
        }
        return clear_data();
      }
      if (t_.front() == t_.back()) {
        // A clock that never moves (a logger that writes its start time on every row)
        // holds no flight, however many rows it has.
        if (r_.status == ReadStatus::kOk)
          fail(ReadStatus::kMalformed, first_row_line_,
               name_ + ": all " + std::to_string(rows_) + " rows from line " +
                   std::to_string(first_row_line_) + " have the same time (" +
                   fmt(t_.front() + origin_, 3) + " in the time column " +
                   in_quotes_text(r_.time_column) + "): the time never advances.");
        return clear_data();
      }
      make_flight();
    }
    return std::move(r_);
  }

 private:
  enum class Encoding { kUnknown, kUtf8, kUtf16Le, kUtf16Be };

  void detect_encoding() {
    const unsigned char b0 = static_cast<unsigned char>(pending_[0]),
                        b1 = static_cast<unsigned char>(pending_[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
      encoding_ = Encoding::kUtf16Le;
      pending_.erase(0, 2);
    } else if (b0 == 0xFE && b1 == 0xFF) {
      encoding_ = Encoding::kUtf16Be;
      pending_.erase(0, 2);
    } else if (b0 != 0 && b1 == 0) {
      encoding_ = Encoding::kUtf16Le;  // an ASCII character's code unit, low byte first
    } else if (b0 == 0 && b1 != 0) {
      encoding_ = Encoding::kUtf16Be;
    } else {
      encoding_ = Encoding::kUtf8;
    }
  }

  static void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool decode(std::string_view piece) {
    if (encoding_ == Encoding::kUtf8) return cut_lines(piece);
    // Whole code units only: an odd byte or a lone high surrogate waits for the next piece.
    pending_.append(piece);
    const bool le = encoding_ == Encoding::kUtf16Le;
    auto unit = [&](std::size_t i) {
      const auto lo = static_cast<unsigned char>(pending_[le ? i : i + 1]),
                 hi = static_cast<unsigned char>(pending_[le ? i + 1 : i]);
      return static_cast<std::uint32_t>(hi) << 8 | lo;
    };
    utf8_.clear();
    std::size_t i = 0;
    while (i + 2 <= pending_.size()) {
      const std::uint32_t u = unit(i);
      std::uint32_t cp = u;
      if (u >= 0xD800 && u <= 0xDBFF) {
        if (i + 4 > pending_.size()) break;
        const std::uint32_t low = unit(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        } else {
          cp = 0xFFFD;
        }
      } else if (u >= 0xDC00 && u <= 0xDFFF) {
        cp = 0xFFFD;
      }
      i += 2;
      append_utf8(utf8_, cp);
    }
    pending_.erase(0, i);
    return cut_lines(utf8_);
  }

  bool cut_lines(std::string_view piece) {
    lines_.feed(piece, [this](std::string_view text) {
      line(text);
      return !stopped_;
    });
    if (lines_.too_long() && !stopped_) too_long(number_ + 1);
    return !stopped_;
  }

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
    if (number_ >= kMaxLogLines) {
      for (std::vector<double>* col : {&t_, &h_, &v_, &a_}) {
        col->clear();
        col->shrink_to_fit();
      }
      thinning_.reset();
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
      if (rows_from_ == kNone) {
        // Before the rows begin (two lines in a row of two numbers or more) the lines are
        // preamble: only the last of them, the header, matters, however many there are.
        const bool numbers = !is_comment(text) && holds_numbers(sample_.back().text);
        if (numbers && last_numbers_) rows_from_ = sample_.size() - 2;
        last_numbers_ = numbers;
        while (rows_from_ == kNone && sample_.size() > kSampleLines) sample_.pop_front();
      }
      if (rows_from_ != kNone && sample_.size() - rows_from_ >= kSampleLines) analyse();
      return;
    }
    row(text, number_);
  }

  // Whether any separator finds two numbers or more in the line.
  bool holds_numbers(std::string_view text) {
    for (LogSeparator s : {LogSeparator::kTab, LogSeparator::kSemicolon, LogSeparator::kComma,
                           LogSeparator::kBlanks})
      if (numbers_in(text, s) >= 2) return true;
    return false;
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
        if (!unquoted(fields_[c]).empty()) ++cols[c].filled;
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
    for (ColumnInfo& col : cols) col.numeric = col.numbers > 0 && 2 * col.numbers >= sampled;
    auto numeric = [&](std::size_t c) { return cols[c].numeric; };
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
    // A column not named as an altitude whose numbers on the pad are those of the air's
    // pressure in pascals (no pad lies above 5.5 km, nor 50,000 ft) is a pressure: read as
    // metres it would make a flight of the pressure's wobble.
    const double pad_value = first_median(cols[alt_]);
    const bool named_altitude = am.quantity == LogQuantity::kHeight ||
                                am.quantity == LogQuantity::kAltitude ||
                                am.quantity == LogQuantity::kSeaLevelAltitude;
    const bool pressure_values =
        !named_altitude && pad_value >= kPadPressureLowPa && pad_value <= kPadPressureHighPa;
    if (!choice_.unit.empty()) {
      alt_factor = log_unit_factor(choice_.unit, pressure);
      if (!alt_factor) {
        fail(ReadStatus::kMalformed, 0,
             name_ + ": the unit " + in_quotes_text(choice_.unit) +
                 " is none of m, ft, Pa, hPa, kPa.");
        return;
      }
      if (!pressure && (pressure_values || am.quantity == LogQuantity::kPressure))
        r_.warnings.push_back(
            "The column " + in_quotes_text(cols[alt_].name) +
            (am.quantity == LogQuantity::kPressure
                 ? std::string(" is named as a pressure")
                 : " holds the values of a pressure in Pa (" + fmt(pad_value, 0) + " on the pad)") +
            ", but was read as an altitude in " + choice_.unit + ", as the unit chosen says.");
    } else if (pressure_values && am.quantity != LogQuantity::kPressure) {
      pressure = true;
      alt_factor = 1.0;
      r_.warnings.push_back("The column " + in_quotes_text(cols[alt_].name) +
                            " is not named as an altitude and holds the values of a pressure "
                            "in Pa (" +
                            fmt(pad_value, 0) + " on the pad): it was read as a pressure.");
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

    // The time column: of those named as a time whose numbers never fall, the nearest
    // before the altitude. One that falls (a "T" that is a temperature) is passed over,
    // and the choice is then a guess.
    if (time_ == kNone) {
      const std::size_t nearest = nearest_time(cols, alt_, false);
      time_ = nearest_time(cols, alt_, true);
      if (time_ == kNone) {
        time_ = nearest;
      } else if (nearest != time_) {
        r_.confident = false;
        r_.warnings.push_back("The column " + in_quotes_text(cols[nearest].name) +
                              " is named like a time but its numbers fall: " +
                              in_quotes_text(cols[time_].name) + " was taken as the time.");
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

    // A velocity or acceleration logged by a sensor of its own may have its own clock
    // (a fast accelerometer's "Time-Axial Accel (Gs)" beside the altimeter's "Time (s)"):
    // the nearest time column before it that is not the altitude's, when there is one.
    for (Stream* st : {&vel_stream_, &acc_stream_}) {
      const std::size_t col = st == &vel_stream_ ? vel_ : acc_;
      if (col == kNone || cols[time_].meaning.quantity != LogQuantity::kTime) continue;
      std::size_t clock = kNone;
      for (std::size_t c = 0; c < col; ++c)
        if (cols[c].numeric && cols[c].meaning.quantity == LogQuantity::kTime && cols[c].rising)
          clock = c;
      if (clock == kNone || clock == time_) continue;
      st->clock = clock;
      st->factor = cols[clock].meaning.to_si.value_or(time_factor_);
    }
    // Flight events and states as text: a column named for them, else a column of text
    // that stays empty in most rows (a "Drogue" now and then).
    for (std::size_t c = 0; c < cols.size() && event_ == kNone; ++c)
      if (cols[c].meaning.quantity == LogQuantity::kEvent && !cols[c].numeric) event_ = c;
    for (std::size_t c = 0; c < cols.size() && event_ == kNone; ++c)
      if (cols[c].numbers == 0 && 2 * cols[c].filled < sampled &&
          cols[c].meaning.quantity == LogQuantity::kOther && c < names.size())
        event_ = c;

    auto shown = [&](std::size_t c) {
      std::string n = cols[c].name;
      for (std::size_t k = 0; k < cols.size(); ++k)
        if (k != c && common::lower(cols[k].name) == common::lower(n))
          return n + " (column " + std::to_string(c + 1) + ")";
      return n;
    };
    r_.time_column = shown(time_);
    r_.altitude_column = shown(alt_);
    need_ = 1 + std::max({time_, alt_, vel_ == kNone ? 0 : vel_, acc_ == kNone ? 0 : acc_,
                          event_ == kNone ? 0 : event_,
                          vel_stream_.clock == kNone ? 0 : vel_stream_.clock,
                          acc_stream_.clock == kNone ? 0 : acc_stream_.clock});

    std::deque<SampleLine> rows;
    rows.swap(sample_);
    for (std::size_t i = first; i < rows.size() && !stopped_; ++i)
      row(rows[i].text, rows[i].number);
  }

  // Of the columns named as a time (and, with `rising`, whose sampled numbers never
  // fall), the nearest before column `of`, else the first after it.
  std::size_t nearest_time(const std::vector<ColumnInfo>& cols, std::size_t of, bool rising) const {
    std::size_t found = kNone;
    for (std::size_t c = 0; c < cols.size(); ++c) {
      if (c == of || !cols[c].numeric || cols[c].meaning.quantity != LogQuantity::kTime ||
          (rising && !cols[c].rising))
        continue;
      if (found == kNone || (c < of && (found > of || c > found))) found = c;
    }
    return found;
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
    auto number_at = [&](std::size_t c, double& out) {
      return c < fields_.size() && parse_log_number(fields_[c], decimal_comma_, out);
    };
    for (Stream* st : {&vel_stream_, &acc_stream_}) {
      double ts, y;
      const std::size_t col = st == &vel_stream_ ? vel_ : acc_;
      const double factor = st == &vel_stream_ ? vel_factor_ : acc_factor_;
      if (st->clock == kNone || st->broken || !number_at(st->clock, ts) || !number_at(col, y))
        continue;
      ts *= st->factor;
      if (!(std::fabs(ts) <= kMaxClockS) || !(std::fabs(y * factor) <= kMaxRateSi)) continue;
      if (!st->t.empty() && ts < st->t.back()) {
        st->broken = true;
        r_.warnings.push_back("The clock " +
                              in_quotes_text(r_.header.size() > st->clock ? r_.header[st->clock]
                                                                          : std::string("column")) +
                              " goes backwards at line " + std::to_string(number) +
                              ": its samples end there.");
        continue;
      }
      st->add(ts, y * factor);
    }
    double t, x;
    const bool has_t = number_at(time_, t);
    if (has_t && event_ != kNone && event_ < fields_.size()) event(fields_[event_], t);
    if (!has_t || !number_at(alt_, x) || (pressure_ && !(x > 0))) {
      if (skipped_ == 0) first_skipped_ = number;
      ++skipped_;
      return;
    }
    t *= time_factor_;
    const double h = pressure_ ? standard_altitude_m(x * alt_factor_) : x * alt_factor_;
    // A clock may count from any origin (seconds or milliseconds since 1970 among them):
    // times are held from the first row's, so only the span of the log is bounded.
    if (rows_ == 0 && std::fabs(t) <= kMaxClockS) origin_ = t;
    t -= origin_;
    // Beyond any flight (and beyond what arithmetic on them keeps finite): not a sample.
    if (!(std::fabs(t) <= kMaxTimeS) || !(std::fabs(h) <= kMaxAltitudeM)) {
      if (beyond_ == 0) first_beyond_ = number;
      ++beyond_;
      return;
    }
    auto field = [&](std::size_t c, double factor) {
      double y;
      if (c < fields_.size() && parse_log_number(fields_[c], decimal_comma_, y) &&
          std::fabs(y * factor) <= kMaxRateSi)
        return y * factor;
      return kNaN;
    };
    const double v = vel_ != kNone && vel_stream_.clock == kNone ? field(vel_, vel_factor_) : kNaN;
    const double a = acc_ != kNone && acc_stream_.clock == kNone ? field(acc_, acc_factor_) : kNaN;
    // A row no flight can produce (a velocity of Mach 9, an acceleration of 1000 g): junk
    // a logger wrote, most often after landing; it is dropped whole.
    if (std::fabs(v) > kMaxFlightSpeed || std::fabs(a) > kMaxFlightAcceleration) {
      if (junk_ == 0) first_junk_ = number;
      ++junk_;
      return;
    }
    if (rows_ > 0 && t < last_t_) {
      fail(ReadStatus::kMalformed, number,
           name_ + ": line " + std::to_string(number) + ": the time goes backwards (from " +
               fmt(last_t_ + origin_, 3) + " s to " + fmt(t + origin_, 3) + " s).");
      return;
    }
    last_t_ = t;
    if (rows_ == 0) first_row_line_ = number;
    last_row_line_ = number;
    const std::size_t index = rows_++;
    if (thinning_.full(t_.size())) thinning_.thin(columns(), rows_, true);
    thinning_.held(index);
    t_.push_back(t);
    h_.push_back(h);
    if (vel_ != kNone && vel_stream_.clock == kNone) v_.push_back(v);
    if (acc_ != kNone && acc_stream_.clock == kNone) a_.push_back(a);
  }

  // An event or a state named in the row: kept when it differs from the row before.
  void event(std::string_view field, double t) {
    std::string text(unquoted(field));
    double x;
    if (parse_log_number(text, decimal_comma_, x)) text.clear();
    if (text == last_event_) return;
    last_event_ = text;
    if (text.empty() || r_.events.size() >= kMaxEvents) return;
    // Shown on the plot as plain text: no control characters, a short label.
    if (text.size() > kMaxEventName) text = text.substr(0, kMaxEventName) + "...";
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    // In time order: a row whose time steps back names no event.
    if (!event_times_.empty() && !(t * time_factor_ >= event_times_.back())) return;
    event_times_.push_back(t * time_factor_);
    r_.events.push_back({0.0, std::move(text)});
  }

  // Past the bound the rows are thinned as the data-point reader thins, judged by the
  // altitude: the apogee and every spike survive (the spike filter then judges them).
  Thinning::Columns columns() { return {&t_, &h_, &v_, &a_}; }

  // The stream's samples put on the altitude's times: for each, of the stream's samples
  // nearer to it than to its neighbours, the one farthest from zero (so a peak stays);
  // NaN where there is none.
  std::vector<double> on_samples(const Stream& st) const {
    std::vector<double> out(t_.size(), kNaN);
    std::size_t k = 0;
    const std::size_t n = t_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const double from = i == 0 ? -kMaxClockS : (t_[i - 1] + t_[i]) / 2;
      const double to = i + 1 == n ? kMaxClockS : (t_[i] + t_[i + 1]) / 2;
      while (k < st.t.size() && st.t[k] - origin_ < from) ++k;
      for (; k < st.t.size() && st.t[k] - origin_ < to; ++k)
        if (!(std::fabs(out[i]) >= std::fabs(st.y[k]))) out[i] = st.y[k];
    }
    return out;
  }

  std::string beyond_text() const {
    return std::to_string(beyond_) + (beyond_ == 1 ? " row" : " rows") + " from line " +
           std::to_string(first_beyond_) +
           " on hold a time more than a year from the first row's or an altitude beyond "
           "10,000 km";
  }

  void make_flight() {
    FlightData& d = r_.data;
    d.title = name_;
    d.points_in_file = rows_;
    if (skipped_ > 0)
      r_.warnings.push_back(std::to_string(skipped_) + (skipped_ == 1 ? " row was" : " rows were") +
                            " skipped, the first at line " + std::to_string(first_skipped_) +
                            ": no number in the time or altitude column.");
    if (beyond_ > 0) r_.warnings.push_back(beyond_text() + ": skipped.");
    if (thinning_.group() > 1) {
      thinning_.thin(columns(), rows_, false);  // the rows since the last thinning
      r_.warnings.push_back("The log holds " + std::to_string(rows_) +
                            " rows, more than are kept: they were thinned as read to the first, "
                            "last, lowest and highest altitude of every " +
                            std::to_string(thinning_.group()) + " rows (" +
                            std::to_string(t_.size()) + " samples).");
    }
    if (junk_ > 0)
      r_.warnings.push_back(std::to_string(junk_) + (junk_ == 1 ? " row was" : " rows were") +
                            " dropped, the first at line " + std::to_string(first_junk_) +
                            ": a velocity above " + fmt(kMaxFlightSpeed, 0) +
                            " m/s or an acceleration above 1000 g, which no flight produces.");
    thinning_.reset();
    // The streams with clocks of their own, put on the altitude's samples.
    if (vel_stream_.clock != kNone) v_ = on_samples(vel_stream_);
    if (acc_stream_.clock != kNone) a_ = on_samples(acc_stream_);
    const double raw_top = *std::max_element(h_.begin(), h_.end());
    const std::size_t replaced = remove_spikes(h_);
    const std::size_t transient = remove_top_transients(t_, h_, kTransientHalfWindowS);
    auto samples = [](std::size_t n) {
      return n == 0 ? std::string("no sample changed")
                    : std::to_string(n) + (n == 1 ? " sample" : " samples") + " changed";
    };
    r_.filter = "Spike filter: an altitude more than " + fmt(kSpikeFloorM, 0) +
                " m and six robust deviations away from the median of the " +
                std::to_string(2 * kSpikeHalfWindow + 1) +
                " samples around it is replaced by the line between its sound neighbours (" +
                samples(replaced) + "); near the top, the same against the samples within " +
                fmt(kTransientHalfWindowS, 1) +
                " s on each side, so a short pressure pulse of the ejection charge is no apogee (" +
                samples(transient) + ").";
    const Liftoff lo = find_liftoff(t_, h_, a_);
    r_.pad_altitude_m = lo.pad_m;
    r_.raw_apogee_m = raw_top - lo.pad_m;
    // Times are held from the first row's (origin_); lift-off is told in the log's own.
    double shift = 0;  // subtracted from the held times
    if (!lo.found) {
      // A clock of its own origin (seconds since 1970) would leave the plot far from 0.
      const bool own = std::fabs(origin_) <= kMaxTimeS;
      shift = own ? -origin_ : 0;
      r_.liftoff_s = own ? 0 : origin_;
      r_.liftoff = own ? "No lift-off found: the altitude never rises 10 m above the pad; the "
                         "log's own time is kept."
                       : "No lift-off found: the altitude never rises 10 m above the pad; the "
                         "time is counted from the first row.";
      r_.warnings.push_back(r_.liftoff);
    } else {
      shift = t_[lo.index];
      r_.liftoff_s = origin_ + t_[lo.index];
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
    for (double& x : t_) x -= shift;
    for (std::size_t i = 0; i < r_.events.size() && i < event_times_.size(); ++i)
      r_.events[i].t_s = event_times_[i] - origin_ - shift;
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
  LineSplitter lines_{kMaxLine, LineSplitter::Ends::kAny};
  Encoding encoding_ = Encoding::kUnknown;
  std::string pending_, utf8_;  // bytes not yet decoded; the decoded piece
  std::size_t number_ = 0;
  bool stopped_ = false;
  bool chosen_ = false;
  std::deque<SampleLine> sample_;
  std::size_t rows_from_ = kNone;  // index in sample_ of the first row, once seen
  bool last_numbers_ = false;
  std::vector<std::string_view> fields_;
  LogSeparator sep_ = LogSeparator::kComma;
  bool decimal_comma_ = false;
  std::size_t header_line_ = 0;
  std::size_t time_ = kNone, alt_ = kNone, vel_ = kNone, acc_ = kNone, need_ = 0;
  double time_factor_ = 1, alt_factor_ = 1, vel_factor_ = 1, acc_factor_ = 1;
  bool pressure_ = false;
  std::size_t rows_ = 0, skipped_ = 0, first_skipped_ = 0, first_row_line_ = 0, last_row_line_ = 0;
  // A group of rows keeps at most its first and last sample and its lowest and highest.
  Thinning thinning_{kKeptPoints, 1};
  double last_t_ = 0;
  std::size_t event_ = kNone;  // the column of events or states
  Stream vel_stream_, acc_stream_;
  std::size_t junk_ = 0, first_junk_ = 0;  // rows no flight can produce
  std::string last_event_;
  std::vector<double> event_times_;  // in the log's clock, seconds
  double origin_ = 0;                // the log's own time of the first row: times are held from it
  std::size_t beyond_ = 0, first_beyond_ = 0;  // rows of values beyond any flight
  std::vector<double> t_, h_, v_, a_;
};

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
    PieceRead read = read_in_pieces(
        path, name, {}, [&](std::string_view piece) { return parser.feed(piece); }, progress,
        [&] { parser.stopped_by_caller(); });
    if (read.status != ReadStatus::kOk) {
      LogResult r;
      r.status = read.status;
      r.message = std::move(read.message);
      return r;
    }
    return parser.finish();
  } catch (const std::bad_alloc&) {
    LogResult r;
    r.status = ReadStatus::kUnreadable;
    r.message = name + " cannot be read (" + common::error_report_text(common::kOutOfMemory) + ").";
    return r;
  }
}

}  // namespace orvplot
