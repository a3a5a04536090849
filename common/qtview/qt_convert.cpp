// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/qt_convert.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>

namespace common::qtview {

Color from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

int to_px(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect to_px(const Rect& r) {
  return QRect(to_px(r.left), to_px(r.top), to_px(r.width), to_px(r.height));
}

namespace {

// The first of `wanted` that is installed, else the last (a generic name fontconfig
// always maps to something). Naming only a family that exists spares every new font of
// the window a search through the system's fallbacks for the missing ones, a good part
// of a window's start-up.
QStringList installed_family(const QStringList& wanted) {
  for (const QString& family : wanted) {
    if (QFontDatabase::hasFamily(family)) return {family};
  }
  return {wanted.back()};
}

// The families of a font, resolved to the installed one once an application exists (the
// font database needs one); before that, the whole list.
QStringList families(bool fixed) {
  // Condensed first: the classic bitmap sans is narrow, and the layouts were made for it.
  const QStringList sans = {QStringLiteral("Liberation Sans Narrow"),
                            QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                            QStringLiteral("Sans Serif")};
  const QStringList mono = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")};
  if (QGuiApplication::instance() == nullptr) return fixed ? mono : sans;
  static const QStringList installed_sans = installed_family(sans);
  static const QStringList installed_mono = installed_family(mono);
  return fixed ? installed_mono : installed_sans;
}

}  // namespace

QFont to_qfont(const Font& font) {
  QFont q;
  q.setFamilies(families(font.name.find("Courier") != std::string::npos ||
                         font.name.find("Fixed") != std::string::npos));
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
