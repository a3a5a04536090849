#include "common/qtview/qt_convert.h"

#include <cmath>

namespace common::qtview {

Color from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

int to_px(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect to_px(const Rect& r) { return QRect(to_px(r.left), to_px(r.top), to_px(r.width), to_px(r.height)); }

QFont to_qfont(const Font& font) {
  QFont q;
  // Condensed first: the classic bitmap sans is narrow, and the layouts were made for it.
  q.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                 QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  if (font.name.find("Courier") != std::string::npos || font.name.find("Fixed") != std::string::npos) {
    q.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
  }
  double size = font.size > 0 ? font.size : 8.25;
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))));
  q.setBold(font.bold);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

QString label_text(const std::string& caption) {
  QString in = to_qstring(caption);
  QString out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == QLatin1Char('&')) {
      if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += in[i];
  }
  return out;
}

}  // namespace common::qtview
