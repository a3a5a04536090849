#include "common/qtview/qt_convert.h"

#include <cmath>

#include <QStringConverter>

namespace common::qtview {

QColor to_qcolor(Color c) {
  Color r = resolve_color(c);
  return QColor(red_of(r), green_of(r), blue_of(r));
}

Color from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

QString to_qstring(const std::string& text) {
  bool ascii = true;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!decoder.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_model_text(const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() > 0xFF) return text.toStdString();
  }
  QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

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
