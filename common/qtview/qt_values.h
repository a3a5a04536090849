// SPDX-License-Identifier: GPL-3.0-or-later
// Model texts and colours as Qt's, in one place for every Qt window of the project
// (the form windows and the companions' own). Header-only, so a window that does not
// show a form model needs no more than this header to share the rules.
#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QStringDecoder>
#include <QTextDocument>
#include <string>

#include "common/color.h"

namespace common::qtview {

// A colour, system colours resolved to the classic scheme.
inline QColor to_qcolor(Color c) {
  const Color r = resolve_color(c);
  return QColor(red_of(r), green_of(r), blue_of(r));
}

// 8-bit text of the model or a file (a motor name, a comment, a caption) as Qt text:
// UTF-8 when it is valid UTF-8, else 8-bit Latin-1 (files written by older versions
// hold the 8-bit code page).
inline QString to_qstring(const std::string& text) {
  bool ascii = true;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString decoded =
      decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!decoder.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt text back as model text: Latin-1 when every character fits (what a typed key
// would have stored), else UTF-8.
inline std::string to_model_text(const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() > 0xFF) return text.toStdString();
  }
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Text from a file, a file name or a setting for a place that reads markup only (a
// chart's title and legend, which take rich text; an SVG's title, which is XML): every
// character shows as itself, and markup in it never draws, loads an image or links
// anywhere. The one escaping of such text.
inline QString markup_escaped(const QString& plain) { return plain.toHtmlEscaped(); }

// A tool tip that shows `text` as itself. Qt takes a tip that looks like markup for
// rich text (and has no plain-text switch for tips): such a text goes escaped, inside
// a paragraph that keeps its line breaks and blanks.
inline QString plain_tool_tip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + markup_escaped(text) +
         QStringLiteral("</p>");
}

}  // namespace common::qtview
