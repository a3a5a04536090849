// SPDX-License-Identifier: GPL-3.0-or-later
// Model texts and colours as Qt's, in one place for every Qt window of the project
// (the form windows and the companions' own). Header-only, so a window that does not
// show a form model needs no more than this header to share the rules.
#pragma once

#include <QColor>
#include <QString>
#include <QTextDocument>
#include <string>

#include "common/color.h"
#include "common/text.h"

namespace common::qtview {

// A colour, system colours resolved to the classic scheme.
inline QColor to_qcolor(Color c) {
  const Color r = resolve_color(c);
  return QColor(red_of(r), green_of(r), blue_of(r));
}

// 8-bit text of the model or a file (a motor name, a comment, a caption) as Qt text, by
// the one rule of common/text.h: UTF-8 when it is well-formed UTF-8, else Windows-1252
// (files written by older versions hold that code page).
inline QString to_qstring(const std::string& text) {
  const std::string utf8 = to_utf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Qt text back as model text: Windows-1252 when every character has a byte there
// (what a typed key would have stored), else UTF-8 (common::from_utf8).
inline std::string to_model_text(const QString& text) { return from_utf8(text.toStdString()); }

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
