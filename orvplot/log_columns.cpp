// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/log_columns.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/feet.h"
#include "common/number_text.h"
#include "common/text.h"

namespace orvplot {
namespace {

using common::kMetersPerFoot;
constexpr double kG0 = 9.80665;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool any_of(const std::vector<std::string>& tokens, std::initializer_list<std::string_view> words) {
  for (const std::string& t : tokens)
    for (std::string_view w : words)
      if (t == w) return true;
  return false;
}

// Lower-case words of letters and digits: "Altitude (Ft-AGL)" -> altitude, ft, agl.
std::vector<std::string> words_of(std::string_view lower_name) {
  // The name must be in lower case already: a capital counts as a separator, so "Alt" would give
  // "lt". Digits stay in their word: "m/s2" gives m and s2.
  std::vector<std::string> words;
  std::string w;
  for (char c : lower_name) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      w += c;
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

// A word beginning or ending with `part`: "baroalt" and "altitude" say altitude,
// "battery level" says nothing of velocity.
bool word_starts(const std::vector<std::string>& words, std::string_view part) {
  for (const std::string& w : words)
    if (std::string_view(w).substr(0, part.size()) == part) return true;
  return false;
}

bool word_ends(const std::vector<std::string>& words, std::string_view part) {
  for (const std::string& w : words)
    if (w.size() >= part.size() && std::string_view(w).substr(w.size() - part.size()) == part)
      return true;
  return false;
}

using common::is_blank;

}  // namespace

ColumnMeaning column_meaning(std::string_view name) {
  // The first group of tests that matches decides and returns, so their order matters where names
  // overlap. A unit that is not recognised leaves to_si empty while the quantity is still set.
  ColumnMeaning m;
  const std::string low = common::lower(name);
  const std::vector<std::string> w = words_of(low);
  const bool feet = any_of(w, {"ft", "feet", "foot"});
  const bool metres = any_of(w, {"m", "meter", "meters", "metre", "metres", "mtr"});
  const std::string first = w.empty() ? std::string() : w.front();
  // "T (C)", "Temp", "temperature_F": a temperature, though T is also a time's letter.
  if (word_starts(w, "temp") || any_of(w, {"celsius", "fahrenheit", "degc", "degf"}) ||
      (first == "t" && w.size() == 2 && any_of(w, {"c", "f", "k", "deg"}))) {
    // "T (s)" does not get here, as s is not among the temperature letters; it goes on to the time
    // test below, as does a T alone.
    m.quantity = LogQuantity::kTemperature;
    return m;
  }
  // This comes before the events, so "Event Time" is a time and not an event.
  if (contains(low, "time") || contains(low, "millis") ||
      any_of(w, {"t", "ts", "sec", "secs", "seconds", "ms", "msec", "timestamp", "elapsed",
                 "clock"})) {
    m.quantity = LogQuantity::kTime;
    // A plain "Time" names no unit and leaves the factor empty; "time_ms" splits into time and ms
    // and gives 0.001.
    if (contains(low, "millis") || any_of(w, {"ms", "msec", "milliseconds"}))
      m.to_si = 1e-3;
    else if (any_of(w, {"us", "usec", "micros", "microseconds"}))
      m.to_si = 1e-6;
    else if (any_of(w, {"s", "sec", "secs", "seconds"}))
      m.to_si = 1.0;
    return m;
  }
  if (any_of(w, {"event", "events", "state", "phase", "note", "notes", "message", "msg"}) ||
      word_starts(w, "flightstate")) {
    m.quantity = LogQuantity::kEvent;
    return m;
  }
  // vz, vx, vy are velocities by their symbol; a bare v only with a speed's unit (V is
  // also a battery's volts).
  const bool speed_unit = any_of(w, {"s", "fps", "mps", "mph", "kmh", "kph"}) &&
                          (feet || metres || any_of(w, {"fps", "mps", "mph", "kmh", "kph"}));
  // "V (ft/s)" splits into v, ft and s and is a velocity; "V" alone or "V (volts)" is not.
  if (word_starts(w, "vel") || (contains(low, "speed") && !contains(low, "wind")) ||
      first == "vz" || first == "vx" || first == "vy" || (first == "v" && speed_unit)) {
    m.quantity = LogQuantity::kVelocity;
    // The length unit alone settles the factor, with the second taken for granted. "km/h" falls
    // into the words km and h, hence the test for the pair: 36 km/h times 1/3.6 is 10 m/s.
    if (any_of(w, {"fps"}) || feet)
      m.to_si = kMetersPerFoot;
    else if (any_of(w, {"mph"}))
      m.to_si = 0.44704;
    else if (any_of(w, {"kmh", "kph"}) || (any_of(w, {"km"}) && any_of(w, {"h"})))
      m.to_si = 1.0 / 3.6;
    else if (metres || any_of(w, {"mps"}))
      m.to_si = 1.0;
    return m;
  }
  // "acc" must be a whole word, so "accuracy" is no acceleration, while any word beginning with
  // "accel" is.
  if (any_of(w, {"acc", "accx", "accy", "accz"}) || word_starts(w, "accel")) {
    m.quantity = LogQuantity::kAcceleration;
    // Multiples of g are looked for before lengths: 2 g becomes 19.6133 m/s2, and 500 mg, in
    // thousandths of g, becomes 4.903325.
    if (any_of(w, {"g", "gs", "gee", "gees"}))
      m.to_si = kG0;
    else if (any_of(w, {"mg"}))
      m.to_si = kG0 / 1000.0;
    else if (feet)
      m.to_si = kMetersPerFoot;
    else if (metres)
      m.to_si = 1.0;
    // "accel_x" is caught by its separate word x, "AccX" by the whole word accx.
    m.axis = any_of(w, {"x", "y", "z", "accx", "accy", "accz", "accelx", "accely", "accelz"});
    return m;
  }
  const bool height = word_ends(w, "agl") || contains(low, "height") || any_of(w, {"hgt"});
  const bool altitude = word_starts(w, "alt") || word_ends(w, "alt");
  if (height || altitude) {
    // Height is settled first, so a name with both AGL and GPS in it is a height above the pad;
    // "GPS Altitude" counts from sea level, and a plain "Altitude" leaves the reference open.
    if (height)
      m.quantity = LogQuantity::kHeight;
    else if (contains(low, "msl") || contains(low, "asl") || contains(low, "sea") ||
             contains(low, "gps"))
      m.quantity = LogQuantity::kSeaLevelAltitude;
    else
      m.quantity = LogQuantity::kAltitude;
    if (feet)
      m.to_si = kMetersPerFoot;
    else if (metres)
      m.to_si = 1.0;
    return m;
  }
  const bool pa = any_of(w, {"pa"}), hpa = any_of(w, {"hpa", "mbar", "mb", "millibar"}),
             kpa = any_of(w, {"kpa"});
  // The altitude test has to come first: "baroalt" begins with "baro" too and would be taken for a
  // pressure here. A bare unit such as "hPa" is enough to name the column.
  if (word_starts(w, "press") || word_starts(w, "baro") || pa || hpa || kpa || first == "p") {
    m.quantity = LogQuantity::kPressure;
    if (pa)
      m.to_si = 1.0;
    else if (hpa)
      m.to_si = 100.0;
    else if (kpa)
      m.to_si = 1000.0;
  }
  return m;
}

// The whole text must be the unit, so "feet" gives nothing here, unlike in a column's name. The
// flag is written on every path: true for the pressure units, false for lengths and unknown text.
std::optional<double> log_unit_factor(std::string_view unit, bool& pressure) {
  const std::string u = common::lower(common::trim(unit));
  pressure = false;
  if (u == "m") return 1.0;
  if (u == "ft") return kMetersPerFoot;
  pressure = true;
  if (u == "pa") return 1.0;
  if (u == "hpa" || u == "mbar") return 100.0;
  if (u == "kpa") return 1000.0;
  pressure = false;
  return std::nullopt;
}

// On false, out keeps the value it had.
bool parse_log_number(std::string_view f, bool decimal_comma, double& out) {
  while (!f.empty() && is_blank(f.front())) f.remove_prefix(1);
  while (!f.empty() && (is_blank(f.back()) || f.back() == '\r')) f.remove_suffix(1);
  // Blanks are trimmed outside the quotes and again inside them. A lone quote is too short for a
  // pair and fails the first-character test below.
  if (f.size() >= 2 && f.front() == '"' && f.back() == '"') {
    f = f.substr(1, f.size() - 2);
    while (!f.empty() && is_blank(f.front())) f.remove_prefix(1);
    while (!f.empty() && is_blank(f.back())) f.remove_suffix(1);
  }
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  // The limit of 64 also keeps the copy into buf within its bounds.
  if (f.empty() || f.size() > 64) return false;
  const char c0 = f.front();
  // from_chars would take "nan", "inf" and a leading '-' before them.
  if (!((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '.' || (decimal_comma && c0 == ',')))
    return false;
  char buf[65];
  const char* begin = f.data();
  const char* end = f.data() + f.size();
  // "12,5" is copied and becomes "12.5". A field that has a point as well, such as "1,234.5", is
  // passed on unchanged.
  if (decimal_comma && contains(f, ",") && !contains(f, ".")) {
    std::copy(f.begin(), f.end(), buf);
    std::replace(buf, buf + f.size(), ',', '.');
    begin = buf;
    end = buf + f.size();
  }
  // The first-character test lets any minus through, so "-inf" and "-nan" are turned away here. It
  // looks at the text after the comma swap, so "-,5" passes as "-.5".
  if (*begin == '-' && end - begin > 1 &&
      !((begin[1] >= '0' && begin[1] <= '9') || begin[1] == '.'))
    return false;
  const std::optional<double> value = common::parse_double(std::string_view(begin, end - begin));
  if (!value || !std::isfinite(*value)) return false;
  out = *value;
  return true;
}

void split_log_line(std::string_view line, LogSeparator sep, bool header,
                    std::vector<std::string_view>& out, std::size_t max_fields) {
  // The fields are views into line, so they are valid only as long as its text is. An empty line
  // gives no field when split at blanks, but one empty field with the other separators.
  out.clear();
  if (sep == LogSeparator::kBlanks) {
    std::size_t i = 0;
    while (i < line.size() && out.size() < max_fields) {
      while (i < line.size() && is_blank(line[i])) ++i;
      if (i >= line.size()) break;
      std::size_t j = i;
      // A quoted field keeps its quotes and any text joined to the closing one; without a closing
      // quote it takes the rest of the line.
      if (line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        j = close == std::string_view::npos ? line.size() : close + 1;
      }
      while (j < line.size() && !is_blank(line[j])) ++j;
      const std::string_view field = line.substr(i, j - i);
      if (header && !out.empty() && (field.front() == '(' || field.front() == '[')) {
        // "Altitude (ft)": the unit belongs to the name before it.
        const char* start = out.back().data();
        // Both views lie in the same line, so the name can be stretched over the blanks to the end
        // of the unit without a copy.
        out.back() = std::string_view(start, static_cast<std::size_t>(line.data() + j - start));
      } else {
        out.push_back(field);
      }
      i = j;
    }
    return;
  }
  const char c = sep == LogSeparator::kTab ? '\t' : sep == LogSeparator::kSemicolon ? ';' : ',';
  const bool quoted = line.find('"') != std::string_view::npos;
  std::size_t start = 0;
  bool in_quotes = false;
  // The loop runs one step past the last character to hand over the final field, even an empty
  // one: "1,2," gives "1", "2" and "".
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size()) {
      out.push_back(line.substr(start));
      break;
    }
    const char ch = line[i];
    if (quoted && ch == '"') {
      // A doubled quote inside a quoted field flips the state twice and so leaves it as it was.
      in_quotes = !in_quotes;
    } else if (ch == c && !in_quotes) {
      out.push_back(line.substr(start, i - start));
      start = i + 1;
      if (out.size() == max_fields) break;
    }
  }
}

}  // namespace orvplot
