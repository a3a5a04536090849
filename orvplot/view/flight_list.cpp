// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/flight_list.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/qtview/qt_values.h"

namespace orvplot {
namespace {

// A value as a data line writes it: plain decimals, enough of them for the file's
// hundredths of a second and grams, no exponent the reader would have to know.
void append_number(std::string& out, double v) {
  std::string s = common::fixed_text(std::isfinite(v) ? v : 0.0, 4);
  // "12.5000" -> "12.5", "3.0000" -> "3.0".
  while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  if (s == "-0.0") s = "0.0";
  out += s;
}

// The most characters of line 1 in a title: zeniloft writes a file name and a comment
// of 80.
constexpr int kTitleChars = 120;

// The file's line 1 as text: UTF-16 after its byte-order mark, otherwise the project's
// rule for file text (UTF-8 when it is that, Latin-1 else).
QString decode_line(const std::string& line) {
  const QByteArrayView bytes(line.data(), static_cast<qsizetype>(line.size()));
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF") ? QStringDecoder::Utf16LE
                                                  : QStringDecoder::Utf16BE);
    return utf16.decode(bytes.sliced(2));
  }
  return common::qtview::to_qstring(line);
}

// What of line 1 a title can show: printable characters only (no control, format or
// unassigned ones, which would garble the title or turn its text around), each run of
// blanks one space, at most kTitleChars characters. A file's line 1 can hold anything.
QString printable_line(const std::string& line) {
  QString out;
  bool blank = false;
  int count = 0;
  for (const char32_t c : decode_line(line).toUcs4()) {
    if (QChar::isSpace(c)) {
      blank = true;
      continue;
    }
    if (!QChar::isPrint(c)) continue;
    if (count == kTitleChars) {
      out += "...";
      break;
    }
    if (blank && !out.isEmpty()) out += ' ';
    blank = false;
    out += QStringView(QChar::fromUcs4(c));
    ++count;
  }
  return out;
}

}  // namespace

QString flight_title(const std::string& line) {
  QString t = printable_line(line);
  if (t == "-") return {};
  if (t.startsWith("- ")) t = t.mid(2).trimmed();
  if (t.endsWith(" -")) t.chop(2);
  return t.trimmed();
}

QString simulation_name(const std::string& title_line, const QString& file_name) {
  const QString title = flight_title(title_line);
  return title.isEmpty() ? file_name : title;
}

// A kept flight as the data-point file it came from: title, step and measurement
// system, then a line per point.
std::string data_point_text(const FlightData& d) {
  std::string out = d.title + "\r\n";
  out += common::significant_text(d.step > 0 ? d.step : 0.01, 6) + "," +
         std::to_string(d.units >= 0 ? d.units : 3);
  out += "\r\n";
  for (std::size_t i = 0; i < d.size(); ++i) {
    for (const std::vector<double>* col : {&d.t, &d.h, &d.v, &d.a, &d.m}) {
      if (col != &d.t) out += ',';
      append_number(out, (*col)[i]);
    }
    out += "\r\n";
  }
  return out;
}

Qt::PenStyle flight_line_style(std::size_t position) {
  static constexpr std::array<Qt::PenStyle, 5> kStyles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                          Qt::DashDotLine, Qt::DashDotDotLine};
  return kStyles[position % kStyles.size()];
}

std::size_t nearest_line(const FlightData& data, double t) {
  const std::size_t n = data.size();
  if (n == 0 || !std::isfinite(t)) return n;
  const double slack = data.step > 0 ? data.step / 2 : 0.0;
  if (t < data.t.front() - slack || t > data.t.back() + slack) return n;
  auto it = std::lower_bound(data.t.begin(), data.t.end(), t);
  std::size_t i = static_cast<std::size_t>(it - data.t.begin());
  if (i >= n) i = n - 1;
  if (i > 0 && std::fabs(data.t[i - 1] - t) <= std::fabs(data.t[i] - t)) --i;
  return i;
}

}  // namespace orvplot
